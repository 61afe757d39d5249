// The sprite renderer.
#include "sprites.h"

void draw_sprites(RunState&) {}
