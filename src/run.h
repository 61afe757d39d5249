// The run: start-up, the pass sequence, when the page opens and closes, and the end.
#pragma once
#include "state.h"

// The whole run, from the dialogue to the end; returns when the tool ends.
void run_tool(RunState& st);

void finish_pass(RunState& st);
void start_comparison_pass(RunState& st);
// Runs steps 1 to 11 of one pass.
void run_pass(RunState& st);
