// The extra-parameters screen: the seven choices and the comparison offsets.
#pragma once
#include "state.h"

// Loops until Enter; leaves the choice and the offsets in the settings.
void run_extra_parameters_screen(RunState& st);
