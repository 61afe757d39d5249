// The wall renderer.
#include "walls.h"

void set_wall_colours(RunState&) {}
void render_walls(RunState&) {}
