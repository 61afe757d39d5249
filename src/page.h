// The page: created with its body and svg lines, written one line at a time
// by the renderers, ended with its closing lines. The run decides when.
#pragma once

#include <string_view>

#include "errors.h"
#include "operations.h"
#include "platform/platform.h"
#include "state.h"

// Names the page after the map, creates it, and writes the body line (white
// under choice 5) and the svg line with the drawing's size.
void create_page(RunState& st);

// Writes one page line (its bytes, then CR LF) as operation `line`: a page
// that is not open raises 52, a failed write 70 or 75, and a failed text
// leaves its CR LF unwritten. Inline: one line per wall and per sprite.
inline void write_page_line(Op line, std::string_view text) {
  err::op(line, [&] {
    if (int code = platform::write_bytes(platform::File::Page, text)) {
      err::raise(code);
      return;
    }
    if (int code = platform::write_bytes(platform::File::Page, "\r\n")) err::raise(code);
  });
}

// Writes the closing lines and closes the page.
void close_page(RunState& st);
