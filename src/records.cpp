// Sector, wall and sprite records.
#include "records.h"

void read_sector_records(RunState&) {}
void read_wall_records(RunState&) {}
void read_sprite_records(RunState&) {}
