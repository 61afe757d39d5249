// The extra-parameters screen: a loop that redraws a fixed layout over itself,
// takes one key text and one key event per cycle, and acts on them.
#include "extra_parameters.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "errors.h"
#include "number_text.h"
#include "platform/platform.h"
#include "screen_ops.h"

namespace {

// The items of choices 1 to 7, each padded to the column of its mark.
constexpr std::array<std::string_view, 7> kItemLabels = {
    "Attempt auto offset based on player X Y Z ",
    "Attempt to auot-scale the map             ",
    "Auto offset and apply manual tuning       ",
    "No auto-sizing, just offset it !          ",
    "Black on white - NEW! -                   ",
    "Black on white WITH autosize - NEW! -     ",
    "Actually, just ignore this screen !       ",
};
static_assert([] {
  for (std::string_view label : kItemLabels)
    if (label.size() != 42) return false;
  return true;
}());

constexpr int kChoices = static_cast<int>(kItemLabels.size());

// Key-event codes that the screen acts on.
constexpr int32_t kLeft = 19200;
constexpr int32_t kRight = 19712;
constexpr int32_t kUp = 18432;
constexpr int32_t kDown = 20480;
constexpr int32_t kLowerX = 120;
constexpr int32_t kLowerY = 121;

// Built once: the loop redraws every item in every cycle, as fast as it can.
struct ItemTexts {
  std::array<std::string, kChoices + 1> chosen;  // element 0 unused
  std::array<std::string, kChoices + 1> other;
};

const ItemTexts& item_texts() {
  static const ItemTexts texts = [] {
    ItemTexts t;
    for (int c = 1; c <= kChoices; ++c) {
      t.chosen[c] = std::string(kItemLabels[c - 1]) + "[x]";
      t.other[c] = std::string(kItemLabels[c - 1]) + "[ ]";
    }
    return t;
  }();
  return texts;
}

void write_layout(const RunSettings& s) {
  locate_op(Op::kExtraLocateTitle, 1, 1);
  print_line_op(Op::kExtraPrintTitle, "        -= EXTRA PARAMETERS =-");
  locate_op(Op::kExtraLocateOffsetX, 6, 3);
  print_line_op(Op::kExtraPrintOffsetXLabel, "Offset X on 2nd map  - <left> <right>");
  // The trailing blank covers the last character of a text one shorter than before.
  print_line_op(Op::kExtraPrintOffsetX, float_text(s.offset_x) + " ");
  locate_op(Op::kExtraLocateOffsetY, 9, 3);
  print_line_op(Op::kExtraPrintOffsetYLabel, "Offset Y on 2nd map  -  <up>  <down>");
  print_line_op(Op::kExtraPrintOffsetY, float_text(s.offset_y) + " ");
  print_line_op(Op::kExtraPrintGapAbove, "");
  print_line_op(Op::kExtraPrintGapAbove2, "");
  const ItemTexts& items = item_texts();
  for (int c = 1; c <= kChoices; ++c) {
    print_line_op(field_op(Op::kExtraPrintItem, c), c == s.choice ? items.chosen[c] : items.other[c]);
  }
  print_line_op(Op::kExtraPrintGapBelow, "");
  print_line_op(Op::kExtraPrintKeysHelp, "    <space> move around     <enter> select item");
  locate_op(Op::kExtraLocateEntryHint, 25, 3);
  print_line_op(Op::kExtraPrintEntryHint, "Press <x> or <y> for manual offset input !");
}

// A number entry at the cursor (row 26 after the layout), then a clear screen.
void enter_offset(Op prompt_line, std::string_view prompt, Op input_line, Op clear_line,
                  float& offset) {
  print_op(prompt_line, prompt);
  err::op(input_line, [&] { offset = platform::input_number(); });
  err::op(clear_line, [] { platform::cls(); });
}

void hold_within_limits(Op above_line, Op below_line, float& offset) {
  err::op(above_line, [&] {
    if (offset > 32768) offset = 32768;
  });
  err::op(below_line, [&] {
    if (offset < -32768) offset = -32768;
  });
}

}  // namespace

void run_extra_parameters_screen(RunState& st) {
  RunSettings& s = st.settings;
  err::op(Op::kExtraClear, [] { platform::cls(); });
  // No pause between cycles that have a key to act on: the window is serviced
  // beside this loop.
  for (;;) {
    const std::string key = err::op(Op::kExtraReadKey, [] { return platform::inkey(); });
    const int32_t code = err::op(Op::kExtraReadKeyEvent, [] { return platform::key_hit(); });
    write_layout(s);
    err::op(Op::kExtraStepChoice, [&] {
      if (key == " ") ++s.choice;
    });
    err::op(Op::kExtraWrapChoice, [&] {
      if (s.choice == kChoices + 1) s.choice = 1;
    });
    // One float operation: the float nearest to the exact sum.
    err::op(Op::kExtraStepOffset, [&] {
      if (code == kLeft) s.offset_x -= 1.0f;
      if (code == kRight) s.offset_x += 1.0f;
      if (code == kUp) s.offset_y += 1.0f;
      if (code == kDown) s.offset_y -= 1.0f;
    });
    // Enter leaves before the entries and the limits of this cycle.
    if (key == "\r") return;
    if (code == kLowerX) {
      enter_offset(Op::kExtraPromptX, "Give me X: ", Op::kExtraInputX, Op::kExtraClearAfterX,
                   s.offset_x);
    }
    if (code == kLowerY) {
      enter_offset(Op::kExtraPromptY, "Give me Y: ", Op::kExtraInputY, Op::kExtraClearAfterY,
                   s.offset_y);
    }
    hold_within_limits(Op::kExtraHoldXAbove, Op::kExtraHoldXBelow, s.offset_x);
    hold_within_limits(Op::kExtraHoldYAbove, Op::kExtraHoldYBelow, s.offset_y);
    // A cycle that found both queues empty changed nothing and has drawn the
    // layout as it stands, and so would every cycle after it until an entry
    // comes: waiting for one instead of spinning shows, stores and asks
    // exactly the same, and the next cycle still takes each entry in order.
    if (key.empty() && code == 0) err::op(Op::kExtraWaitForKey, [] { platform::wait_for_key_entry(); });
  }
}
