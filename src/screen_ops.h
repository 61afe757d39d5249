// Print and place-cursor on the text screen, each as one operation of the
// tool with its own number: every step shows what it does through these.
#pragma once

#include <string_view>

#include "errors.h"
#include "operations.h"
#include "platform/platform.h"

// Inline: the record readers and the renderers print a few rows per record,
// millions of times over a large map.

// Prints `text` at the cursor as operation `line`; the cursor stays after it.
inline void print_op(Op line, std::string_view text) {
  err::op(line, [&] { platform::print(text, false); });
}

// Prints `text` at the cursor as operation `line`, then moves to the next row.
inline void print_line_op(Op line, std::string_view text) {
  err::op(line, [&] { platform::print(text, true); });
}

// Places the cursor at `row`, `column` as operation `line`.
inline void locate_op(Op line, int row, int column) {
  err::op(line, [&] { platform::locate(row, column); });
}
