// The run: the one procedure from start-up to the end. It opens the page once
// pass 0's frame is settled and closes it after the last pass.
#include "run.h"

#include "dialogue.h"
#include "drawing_frame.h"
#include "errors.h"
#include "map_file.h"
#include "page.h"
#include "platform/platform.h"
#include "records.h"
#include "screen_ops.h"
#include "sprites.h"
#include "walls.h"

using platform::File;

void run_tool(RunState& st) {
  err::reset();
  try {
    err::op(Op::kOpenScreen, [] { platform::cls(); });
    run_start_up_dialogue(st);
    err::op(Op::kSetDefaults, [&] { reset_byte_position(st); });
    init_drawing_frame(st);
    set_wall_colours(st);
    reset_map_header(st);
    run_pass(st);
  } catch (const err::StopRun&) {
    // No in a report, or the window closed: the files keep what they hold.
  }
  platform::close_all_files();
}

void run_pass(RunState& st) {
  err::op(Op::kAutoDisplayOn, [] { platform::auto_display(); });
  read_map_header(st);
  read_sector_records(st);
  read_wall_records(st);
  read_sprite_records(st);
  settle_drawing_frame(st);
  if (st.settings.pass == 0) create_page(st);
  err::op(Op::kSetWallOrdinal, [&] { st.wall_ordinal = 1; });
  render_walls(st);
  draw_sprites(st);
  finish_pass(st);
}

void finish_pass(RunState& st) {
  err::op(Op::kCloseMapCopy, [] { platform::close_file(File::MapCopy); });
  locate_op(Op::kLocateEndTexts, 25, 1);
  print_line_op(Op::kPrintDone, "DONE!");
  print_line_op(Op::kPrintWrote, "Wrote: " + st.settings.page_name);
  if (st.settings.pass == 0) {
    for (int i = 0; i < 3; ++i) print_line_op(Op::kPrintEmptyLine, "");
    if (st.settings.compare == 1) {
      start_comparison_pass(st);
      run_pass(st);
    } else {
      err::op(Op::kDisplayAtEnd, [] { platform::display(); });
      close_page(st);
    }
    return;
  }
  close_page(st);
  err::op(Op::kWaitAtEnd, [] { platform::wait_or_key(1.0); });
}

void start_comparison_pass(RunState& st) {
  err::op(Op::kClearForComparison, [] { platform::cls(); });
  err::op(Op::kAutoDisplayForComparison, [] { platform::auto_display(); });
  err::op(Op::kTakeComparisonName, [&] { st.settings.map_name = st.settings.compare_map_name; });
  open_map_copy(st, st.settings.map_name);
  err::op(Op::kSetPassOne, [&] { st.settings.pass = 1; });
}
