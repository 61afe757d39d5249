// The start-up dialogue: the map names, the copy of the main map, and the short
// wait in which a space opens the extra-parameters screen.
#include "dialogue.h"

#include <string>

#include "errors.h"
#include "extra_parameters.h"
#include "map_file.h"
#include "platform/platform.h"
#include "screen_ops.h"

namespace {

constexpr int kWaitReadings = 50;      // 50 readings of 0.05 seconds: 2.5 seconds
constexpr double kWaitPause = 0.05;

// Reads one key and pauses after it, up to 50 times; the key that ended the
// wait, or "" when none came.
std::string wait_for_key() {
  for (int reading = 0; reading < kWaitReadings; ++reading) {
    std::string key = err::op(Op::kReadWaitKey, [] { return platform::inkey(); });
    err::op(Op::kPauseInWait, [] { platform::pause(kWaitPause); });
    if (!key.empty()) return key;
  }
  return {};
}

}  // namespace

void run_start_up_dialogue(RunState& st) {
  err::op(Op::kSetStartChoice, [&] { st.settings.choice = 1; });

  print_op(Op::kPrintMapPrompt, "Map name: ");
  st.settings.map_name = err::op(Op::kInputMapName, [] { return platform::input_text(); });
  open_map_copy(st, st.settings.map_name);
  print_line_op(Op::kPrintEmptyRow, "");

  print_line_op(Op::kPrintCompareQuestion, "Compare with map?  (leave blank for no comparison)");
  print_op(Op::kPrintComparePrompt, "Map to comapre with:");
  st.settings.compare_map_name = err::op(Op::kInputCompareName, [] { return platform::input_text(); });
  err::op(Op::kSetCompareFlag, [&] { st.settings.compare = st.settings.compare_map_name.empty() ? 0 : 1; });

  err::op(Op::kClearForWait, [] { platform::cls(); });
  print_line_op(Op::kPrintSpacePrompt, "Press <space> for extra parameters !");
  st.wait_key = wait_for_key();
  if (st.wait_key == " ") run_extra_parameters_screen(st);

  err::op(Op::kClearAfterDialogue, [] { platform::cls(); });
  err::op(Op::kJoinSettings, [&] {
    // Choice 6 is choice 5 with the drawing fitted to the walls.
    if (st.settings.choice == 6) {
      st.settings.auto_fit = 1;
      st.settings.choice = 5;
    }
    st.settings.pass = 0;
  });
}
