// Where the map lands: scale, shifts, drawing size, automatic fit and the
// placement of the comparison map.
#pragma once
#include "state.h"

void init_drawing_frame(RunState& st);
void measure_wall_bounds(RunState& st);
void settle_drawing_frame(RunState& st);
