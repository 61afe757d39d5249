// The run: start-up, the pass sequence, the page's framing and the end.
#pragma once
#include <string_view>
#include "operations.h"
#include "state.h"

// The whole run, from the dialogue to the end; returns when the tool ends.
void run_tool(RunState& st);

void create_page(RunState& st);
void finish_pass(RunState& st);
void close_page(RunState& st);
void start_comparison_pass(RunState& st);
// Runs steps 1 to 11 of one pass.
void run_pass(RunState& st);

// Writes one page line (its bytes, then CR LF) as operation `line`: a page
// that is not open raises 52, a failed write 70 or 75, and a failed text
// leaves its CR LF unwritten.
void write_page_line(Op line, std::string_view text);
