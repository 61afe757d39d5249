// What the user is asked before a map is read.
#pragma once
#include "state.h"

// The map name (and its copy), the comparison map, the wait for the extra parameters.
void run_start_up_dialogue(RunState& st);
