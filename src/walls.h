// The wall lines of the page and the comparison of walls.
#pragma once
#include "state.h"

void set_wall_colours(RunState& st);
void render_walls(RunState& st);
