// The sprite lines of the page: turned triangles in the colours of their kinds.
#pragma once
#include "state.h"

void draw_sprites(RunState& st);
