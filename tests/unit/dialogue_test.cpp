// The start-up dialogue: the prompts on their rows, the names and the
// comparison flag, and the wait in which a space opens the extra parameters.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "tool_run.h"

using platform::Scripted;
using testing_support::ToolRun;

namespace {

// Reads a row of the scripted screen and strips its trailing blanks, so a test can compare the
// printed text alone and an untouched row comes back as "".
std::string row(int r) {
  std::string s = Scripted::screen_row(r);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The settings the dialogue must leave as they start when no extra-parameters screen changes them:
// choice 1, no automatic fit, zero offsets and pass 0.
void expect_start_settings(const RunSettings& s) {
  EXPECT_EQ(s.choice, 1);
  EXPECT_EQ(s.auto_fit, 0);
  EXPECT_EQ(s.offset_x, 0.0f);
  EXPECT_EQ(s.offset_y, 0.0f);
  EXPECT_EQ(s.pass, 0);
}

// The name and "\r" come at the first poll and "ot" at the next, but the rest of the comparison
// name waits until 5.0 s while the window closes at 1.0 s. The run therefore ends inside the
// second entry, with "ot" still on row 4, the comparison flag still 0, no page and no message box.
TEST(Dialogue, WindowClosedDuringAnEntryEndsTheToolThere) {
  ToolRun r;
  r.platform.per_poll("e1m1\rot");
  r.platform.at(5.0, "her\r");
  r.platform.stop_at = 1.0;
  r.run();

  EXPECT_EQ(row(1), "Map name: e1m1");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Compare with map?  (leave blank for no comparison)");
  EXPECT_EQ(row(4), "Map to comapre with:ot");
  EXPECT_DOUBLE_EQ(r.platform.clock, 1.0);
  EXPECT_EQ(r.state->settings.map_name, "e1m1");
  EXPECT_EQ(r.state->settings.compare, 0);
  EXPECT_FALSE(r.folder.exists("e1m1.html"));
  EXPECT_TRUE(r.platform.boxes.empty());
}

// Only the name is answered, so the run reaches the 2.5-second wait, and the close at 1.0 s ends
// it there with the wait's prompt on row 1.
TEST(Dialogue, WindowClosedDuringTheWaitEndsTheToolThere) {
  ToolRun r;
  r.answer_dialogue("e1m1");
  r.platform.stop_at = 1.0;
  r.run();
  EXPECT_EQ(row(1), "Press <space> for extra parameters !");
  EXPECT_EQ(row(2), "");
  EXPECT_NEAR(r.platform.clock, 1.0, 1e-9);
  EXPECT_FALSE(r.folder.exists("e1m1.html"));
}

TEST(Dialogue, CopiesTheMapRightAfterTheNameEntry) {
  ToolRun r;
  std::vector<std::string> copies;
  // Records the copy's source, its target, the cursor row and row 3 at the moment of copying. The
  // cursor on row 2 with row 3 still empty shows that the copy comes after the name entry and
  // before the comparison prompt is printed.
  r.platform.faults.copy = [&](const std::string& from, const std::string& to) {
    copies.push_back(from + " to " + to + " at row " + std::to_string(platform::cursor_row()) + ", row 3: '" +
                     row(3) + "'");
    return true;
  };
  r.answer_dialogue("e1m1", "e1m2", "x");
  run_start_up_dialogue(*r.state);
  EXPECT_EQ(copies, std::vector<std::string>{"e1m1.map to vorntemp.map at row 2, row 3: ''"});
  EXPECT_TRUE(platform::is_open(platform::File::MapCopy));
}

struct NamesCase {
  const char* name;
  std::string typed_map;
  std::string typed_compare;
  std::string map_name;
  int compare;
};
// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class DialogueNames : public ::testing::TestWithParam<NamesCase> {};

// The map name is checked against the trimmed expectation, but the comparison name is checked
// against exactly what was typed.
TEST_P(DialogueNames, AreKeptAsTypedAndOnlyAnEmptyComparisonLeavesItOff) {
  const NamesCase& c = GetParam();
  ToolRun r;
  r.answer_dialogue(c.typed_map, c.typed_compare, "x");
  run_start_up_dialogue(*r.state);
  EXPECT_EQ(r.state->settings.map_name, c.map_name);
  EXPECT_EQ(r.state->settings.compare_map_name, c.typed_compare);
  EXPECT_EQ(r.state->settings.compare, c.compare);
  expect_start_settings(r.state->settings);
}

// A single blank counts as a comparison name and turns the flag on, blanks around the map name are
// kept, and 300 typed characters keep only the first 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueNames,
    ::testing::Values(NamesCase{"enter_alone", "e1m1", "", "e1m1", 0},
                      NamesCase{"one_blank_compares", "e1m1", " ", "e1m1", 1},
                      NamesCase{"a_comparison_map", "e1m1", "e1m2", "e1m1", 1},
                      NamesCase{"blanks_kept", "  e1 m1 ", "", "  e1 m1 ", 0},
                      NamesCase{"empty_name_accepted", "", "", "", 0},
                      NamesCase{"first_255_characters", std::string(300, 'm'), "", std::string(255, 'm'), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The wait: one reading, then a pause of 0.05 seconds, at most 50 times.
struct WaitCase {
  const char* name;
  std::optional<Scripted::Stroke> key;
  // For example, -1 means the key is queued before the wait starts.
  double key_at;   // negative: typed ahead, before the wait began
  std::string wait_key;
  // The scripted clock expected when the wait has ended.
  double ends_at;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class DialogueWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(DialogueWait, EndsOnTheKeyAfterThePauseThatFollowsItsReading) {
  const WaitCase& c = GetParam();
  ToolRun r;
  r.answer_dialogue("e1m1");
  // A negative time queues the key before any reading, while a time of zero or more schedules it
  // on the scripted clock.
  if (c.key && c.key_at < 0) r.platform.per_poll(*c.key);
  if (c.key && c.key_at >= 0) r.platform.at(c.key_at, *c.key);
  // Leaves the extra-parameters screen that the space opens.
  if (c.wait_key == " ") r.platform.per_poll('\r');
  run_start_up_dialogue(*r.state);

  EXPECT_EQ(r.state->wait_key, c.wait_key);
  EXPECT_NEAR(r.platform.clock, c.ends_at, 1e-9);
  expect_start_settings(r.state->settings);
  // Whatever key ends the wait, the dialogue leaves a cleared screen with the cursor at row 1,
  // column 1.
  for (int i = 1; i <= platform::kRows; ++i) EXPECT_EQ(row(i), "") << i;
  EXPECT_EQ(platform::cursor_row(), 1);
  EXPECT_EQ(platform::cursor_column(), 1);
}

// Readings fall at 0, 0.05, 0.1 and so on, and each is followed by a pause. A key at 0.12 is read
// at 0.15 and the run ends after that pause, at 0.2. A key at exactly 0.1 ends the run at 0.15. A
// key at 2.47 falls in the pause after the last reading, at 2.45, so no key is read and the clock
// reaches 2.5. An arrow key arrives as the two-character code starting with "\0".
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueWait,
    ::testing::Values(
        WaitCase{"no_key_fifty_pauses", std::nullopt, 0, "", 2.5},
        WaitCase{"letter", 'x', 0.12, "x", 0.2},
        WaitCase{"digit", '7', 0.12, "7", 0.2},
        WaitCase{"enter", '\r', 0.12, "\r", 0.2},
        WaitCase{"arrow", platform::Key::Left, 0.12, std::string("\0K", 2), 0.2},
        WaitCase{"letter_at_a_reading", 'x', 0.1, "x", 0.15},
        WaitCase{"letter_typed_ahead", 'x', -1, "x", 0.05},
        WaitCase{"letter_in_the_last_pause_comes_too_late", 'x', 2.47, "", 2.5},
        WaitCase{"space_typed_ahead_opens_the_screen", ' ', -1, " ", 0.05}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
