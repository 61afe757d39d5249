// The page's opening and closing lines, each an operation of its own, and
// the page file's creation and closing around them.
#include "page.h"

#include <string>

#include "number_text.h"

using platform::File;

void create_page(RunState& st) {
  err::op(Op::kSetPageName, [&] { st.settings.page_name = st.settings.map_name + ".html"; });
  err::op(Op::kCreatePage, [&] {
    if (int code = platform::open_output(File::Page, st.settings.page_name)) err::raise(code);
  });
  const char* background = st.settings.choice == 5 ? "#FFFFFF" : "#000000";
  write_page_line(Op::kWriteBodyLine, std::string("<body bgcolor=\"") + background + "\">");
  write_page_line(Op::kWriteSvgLine, "<svg height=\"" + string_ltrim(float_text(st.frame.height)) +
                                         "\" width=\"" + string_ltrim(float_text(st.frame.width)) +
                                         "\" > ");
}

void close_page(RunState&) {
  write_page_line(Op::kWriteClosingSvg, "</svg>");
  write_page_line(Op::kWriteClosingEmpty, "");
  write_page_line(Op::kWriteClosingBody, "</body>");
  err::op(Op::kClosePage, [] { platform::close_file(File::Page); });
}
