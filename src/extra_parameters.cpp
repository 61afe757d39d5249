// The extra-parameters screen.
#include "extra_parameters.h"

void run_extra_parameters_screen(RunState&) {}
