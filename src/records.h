// Sector, wall and sprite records: one reader driven by three field tables.
#pragma once
#include "state.h"

void read_sector_records(RunState& st);  // also reads numwalls
void read_wall_records(RunState& st);    // ends with the bounding box under automatic fit
void read_sprite_records(RunState& st);  // reads numsprites first
