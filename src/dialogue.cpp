// The start-up dialogue.
#include "dialogue.h"

void run_start_up_dialogue(RunState& st) { st.settings.choice = 1; }
