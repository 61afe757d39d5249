// The extra-parameters screen on the scripted platform: its layout, the choice,
// the offsets by arrows and by number entry, and keys typed before it opened.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "errors.h"
#include "extra_parameters.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "platform/shared.h"
#include "tool_run.h"

using platform::Key;
using platform::Scripted;
using testing_support::ToolRun;

namespace {

constexpr int32_t kLeft = 19200;
constexpr int32_t kRight = 19712;
constexpr int32_t kUp = 18432;
constexpr int32_t kDown = 20480;

// The items as the user sees them, chosen and not.
const char* const kItems[7][2] = {
    {"Attempt auto offset based on player X Y Z [x]", "Attempt auto offset based on player X Y Z [ ]"},
    {"Attempt to auot-scale the map             [x]", "Attempt to auot-scale the map             [ ]"},
    {"Auto offset and apply manual tuning       [x]", "Auto offset and apply manual tuning       [ ]"},
    {"No auto-sizing, just offset it !          [x]", "No auto-sizing, just offset it !          [ ]"},
    {"Black on white - NEW! -                   [x]", "Black on white - NEW! -                   [ ]"},
    {"Black on white WITH autosize - NEW! -     [x]", "Black on white WITH autosize - NEW! -     [ ]"},
    {"Actually, just ignore this screen !       [x]", "Actually, just ignore this screen !       [ ]"},
};

std::string row_of(const std::string& text) { return text + std::string(62 - text.size(), ' '); }

// The whole grid of a cycle drawn on a cleared screen.
std::vector<std::string> layout(int choice, const std::string& x_text, const std::string& y_text) {
  std::vector<std::string> rows(31, row_of(""));
  rows[1] = row_of("        -= EXTRA PARAMETERS =-");
  rows[6] = row_of("  Offset X on 2nd map  - <left> <right>");
  rows[7] = row_of(x_text);
  rows[9] = row_of("  Offset Y on 2nd map  -  <up>  <down>");
  rows[10] = row_of(y_text);
  for (int c = 1; c <= 7; ++c) rows[12 + c] = row_of(kItems[c - 1][c == choice ? 0 : 1]);
  rows[21] = row_of("    <space> move around     <enter> select item");
  rows[25] = row_of("  Press <x> or <y> for manual offset input !");
  return rows;
}

std::vector<std::string> screen_rows() {
  std::vector<std::string> rows(31, row_of(""));
  for (int r = 1; r <= 30; ++r) rows[r] = Scripted::screen_row(r);
  return rows;
}

// One cycle of the screen: the key text it reads ("" for an ordinary key that
// does nothing), the key-event code it reads, and what is typed into the number
// entry that the code may open.
struct Cycle {
  std::string text;
  int32_t code = 0;
  std::string entry = "";
};

struct Screen {
  Scripted p;
  std::unique_ptr<RunState> st = std::make_unique<RunState>();

  Screen() { st->settings.choice = 1; }

  // Keys waiting in both queues when the screen opens, so that each cycle
  // reads exactly the text and the code given for it.
  void type_ahead(const std::vector<Cycle>& cycles) {
    std::size_t texts = 0;
    for (const Cycle& c : cycles) {
      p.at(0, Scripted::RawText{c.text.empty() ? "a" : c.text});
      p.at(0, Scripted::RawEvent{c.code});
      for (char k : c.entry) p.at(0, Scripted::RawText{std::string(1, k)});
      texts += 1 + c.entry.size();
    }
    ASSERT_LE(texts, platform::KeyQueues::kKeyCapacity) << "the key reader would drop keys";
  }
  // True when the screen returned; false when the run was stopped.
  bool run() {
    try {
      run_extra_parameters_screen(*st);
      return true;
    } catch (const err::StopRun&) {
      return false;
    }
  }
  const RunSettings& settings() const { return st->settings; }
};

TEST(ExtraParametersScreen, EnterFirstDrawsTheLayoutOverAClearedScreenAndChangesNothing) {
  Screen s;
  platform::print("left over from the dialogue", true);
  s.type_ahead({{"\r"}});
  ASSERT_TRUE(s.run());
  EXPECT_EQ(screen_rows(), layout(1, " 0 ", " 0 "));
  EXPECT_EQ(s.settings().choice, 1);
  EXPECT_EQ(s.settings().offset_x, 0.0f);
  EXPECT_EQ(s.settings().offset_y, 0.0f);
  // Where a number prompt would appear.
  EXPECT_EQ(platform::cursor_row(), 26);
  EXPECT_EQ(platform::cursor_column(), 1);
}

struct ChoiceCase {
  const char* name;
  int start;
  int spaces;
  int expected;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceSteps : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceSteps, OnEverySpace) {
  const ChoiceCase& c = GetParam();
  Screen s;
  s.st->settings.choice = c.start;
  std::vector<Cycle> cycles(c.spaces, Cycle{" "});
  cycles.push_back({"\r"});
  s.type_ahead(cycles);
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.settings().choice, c.expected);
  // The cycle that read Enter drew the mark where it stands.
  EXPECT_EQ(screen_rows(), layout(c.expected, " 0 ", " 0 "));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceSteps,
    ::testing::Values(ChoiceCase{"one_space", 1, 1, 2}, ChoiceCase{"six_spaces_reach_7", 1, 6, 7},
                      ChoiceCase{"seven_spaces_bring_the_mark_back", 1, 7, 1},
                      ChoiceCase{"eight_spaces", 1, 8, 2}, ChoiceCase{"from_7_a_space_gives_1", 7, 1, 1},
                      ChoiceCase{"from_6_two_spaces_give_1", 6, 2, 1},
                      ChoiceCase{"choice_6_left_as_it_is", 5, 1, 6}),
    [](const auto& info) { return std::string(info.param.name); });

struct OffsetCase {
  const char* name;
  float start_x;
  std::vector<Cycle> cycles;
  float x;
  float y;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class Offsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(Offsets, Become) {
  const OffsetCase& c = GetParam();
  Screen s;
  s.st->settings.offset_x = c.start_x;
  s.type_ahead(c.cycles);
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.settings().offset_x, c.x);
  EXPECT_EQ(s.settings().offset_y, c.y);
  EXPECT_EQ(s.settings().choice, 1);
}

const std::string kLeftText("\0K", 2);

INSTANTIATE_TEST_SUITE_P(
    Cases, Offsets,
    ::testing::Values(
        OffsetCase{"arrows_step_by_one",
                   0,
                   {{"", kLeft}, {"", kRight}, {"", kRight}, {"", kUp}, {"", kDown}, {"", kDown}, {"\r"}},
                   1,
                   -1},
        OffsetCase{"held_arrow_steps_once_per_press",
                   0,
                   {{"", kRight}, {"", kRight}, {"", kRight}, {"", -kRight}, {"\r"}},
                   3,
                   0},
        OffsetCase{"releases_capitals_and_other_keys_do_nothing",
                   0,
                   {{"x", -kLeft}, {"y", -kRight}, {kLeftText, -kUp}, {"X", -kDown}, {"", 88},
                    {"", 89}, {"", -120}, {"", -121}, {"", 32}, {"", 13}, {"\r"}},
                   0,
                   0},
        OffsetCase{"arrow_read_with_enter_still_steps", 0, {{"\r", kLeft}}, -1, 0},
        OffsetCase{"arrow_read_with_enter_passes_the_upper_limit",
                   0,
                   {{"", 120, "32768\r"}, {"\r", kRight}},
                   32769,
                   0},
        OffsetCase{"arrow_read_with_enter_passes_the_lower_limit",
                   0,
                   {{"", 121, "-32768\r"}, {"\r", kDown}},
                   0,
                   -32769},
        OffsetCase{"limits_hold_after_an_arrow_otherwise",
                   0,
                   {{"", 120, "32768\r"}, {"", kRight}, {"\r"}},
                   32768,
                   0},
        OffsetCase{"typed_values", 0, {{"", 120, "12.5\r"}, {"", 121, "-3\r"}, {"\r"}}, 12.5, -3},
        OffsetCase{"typed_fraction_stepped", 0, {{"", 120, ".5\r"}, {"", kRight}, {"\r"}}, 1.5, 0},
        OffsetCase{"empty_entry_sets_0", 7, {{"", 120, "\r"}, {"\r"}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
  const char* name;
  int32_t code;
  std::string typed;
  float x;
  float y;
  std::string x_text;
  std::string y_text;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class TypedBeyondTheLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TypedBeyondTheLimits, ShowsTheLimitFromTheNextCycle) {
  const LimitCase& c = GetParam();
  Screen s;
  s.type_ahead({{"", c.code, c.typed + "\r"}, {"\r"}});
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.settings().offset_x, c.x);
  EXPECT_EQ(s.settings().offset_y, c.y);
  // Drawn on the screen cleared after the entry: no prompt is left on row 26.
  EXPECT_EQ(screen_rows(), layout(1, c.x_text, c.y_text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedBeyondTheLimits,
    ::testing::Values(LimitCase{"x_above", 120, "40000", 32768, 0, " 32768 ", " 0 "},
                      LimitCase{"x_below", 120, "-40000", -32768, 0, "-32768 ", " 0 "},
                      LimitCase{"y_far_above", 121, "1e30", 0, 32768, " 0 ", " 32768 "},
                      LimitCase{"y_just_below", 121, "-32768.5", 0, -32768, " 0 ", "-32768 "},
                      LimitCase{"x_at_the_limit_stays", 120, "32768", 32768, 0, " 32768 ", " 0 "}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverCase {
  const char* name;
  std::string typed;
  int32_t arrow;
  std::string row7;
};
void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }

class OffsetTextWrittenOver : public ::testing::TestWithParam<OverCase> {};

TEST_P(OffsetTextWrittenOver, TheOldOne) {
  const OverCase& c = GetParam();
  Screen s;
  s.type_ahead({{"", 120, c.typed + "\r"}, {"", c.arrow}, {"\r"}});
  ASSERT_TRUE(s.run());
  EXPECT_EQ(Scripted::screen_row(7), row_of(c.row7));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetTextWrittenOver,
    ::testing::Values(OverCase{"one_shorter_is_covered_by_the_blank", "10", kLeft, " 9"},
                      OverCase{"much_shorter_leaves_old_digits", ".0000001", kRight, " 1 000001"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PromptCase {
  const char* name;
  int32_t code;
  std::string typed;
  std::string row26;
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class NumberPrompt : public ::testing::TestWithParam<PromptCase> {};

// The script runs out inside the entry, which ends the run there with the
// prompt still on the screen.
TEST_P(NumberPrompt, StandsBelowTheLayout) {
  const PromptCase& c = GetParam();
  Screen s;
  s.type_ahead({{"", c.code, c.typed}});
  EXPECT_FALSE(s.run());
  EXPECT_TRUE(s.p.script_ran_out);
  EXPECT_EQ(Scripted::screen_row(25), row_of("  Press <x> or <y> for manual offset input !"));
  EXPECT_EQ(Scripted::screen_row(26), row_of(c.row26));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPrompt,
    ::testing::Values(PromptCase{"x", 120, "", "Give me X: "},
                      PromptCase{"y", 121, "", "Give me Y: "},
                      PromptCase{"typed_so_far", 120, "-1.5", "Give me X: -1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialogue leaves every press and release of its entries in the key-event
// queue; the screen works through them first.
TEST(ExtraParametersScreen, LowerCaseXInTheMapNameOpensTheXEntryWithoutAKey) {
  Screen s;
  for (char c : std::string("maxmap\r\r ")) {
    s.p.at(0, Scripted::RawEvent{c});
    s.p.at(0, Scripted::RawEvent{-c});
  }
  EXPECT_FALSE(s.run());
  EXPECT_TRUE(s.p.script_ran_out);
  EXPECT_EQ(Scripted::screen_row(26), row_of("Give me X: "));
  EXPECT_EQ(s.settings().choice, 1);
}

TEST(ExtraParametersScreen, LowerCaseXRefusedByTheYEntryOpensTheXEntryNext) {
  Screen s;
  s.type_ahead({{"", 121}});
  s.p.per_poll("x\r");  // typed into "Give me Y: ": the text is refused, its press queued
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.settings().offset_y, 0.0f);
  EXPECT_EQ(Scripted::screen_row(26), row_of("Give me X: "));
}

// After a cycle that found both queues empty the screen waits for an entry:
// keys that come one at a time, each long after the last, are each handled
// in full, as a user who types slowly sees them, and the loop does not spin
// in between.
TEST(ExtraParametersScreen, KeysThatComeOneAtATimeAreEachHandledAfterAWait) {
  Screen s;
  const std::vector<Scripted::Stroke> keys = {
      ' ', ' ', Key::Right, Key::Right, Key::Up, 'x', '1', '2', '\r', Key::Down, ' ', '\r'};
  double t = 0;
  for (const auto& k : keys) s.p.at(t += 1, k);
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.settings().choice, 4);
  EXPECT_EQ(s.settings().offset_x, 12.0f);
  EXPECT_EQ(s.settings().offset_y, 0.0f);
  EXPECT_EQ(screen_rows(), layout(4, " 12 ", " 0 "));
  EXPECT_EQ(s.p.clock, t);
  EXPECT_LT(s.p.polls, 100);
}

// A backend whose waits really wait: the window's side, played by a thread of
// the test, queues a key and closes the window while the screen waits, and
// the screen sees both.
struct Threaded : Scripted {
  void wait_until(double, const std::function<bool()>& done) override {
    ++waits;
    while (!done() && !platform::shared().stop) std::this_thread::yield();
  }
  std::atomic<int> waits{0};
};

TEST(ExtraParametersScreen, WaitingLeavesTheWindowItsGridKeysAndStop) {
  Threaded p;
  auto st = std::make_unique<RunState>();
  st->settings.choice = 1;
  platform::Shared& shared = platform::shared();
  std::thread window([&] {
    while (p.waits == 0) std::this_thread::yield();
    EXPECT_EQ(shared.snapshot().row(1), row_of("        -= EXTRA PARAMETERS =-"));
    shared.keys.push_event(kRight);
    while (p.waits < 2) std::this_thread::yield();
    EXPECT_EQ(shared.snapshot().row(7), row_of(" 1 "));
    shared.stop = true;  // the window is closed
  });
  bool stopped = false;
  try {
    run_extra_parameters_screen(*st);
  } catch (const err::StopRun&) {
    stopped = true;
  }
  window.join();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(st->settings.offset_x, 1.0f);
}

// ---- whole runs: the dialogue opens the screen with the space of its wait ----

mapwriter::Map square(int32_t x, int32_t y, int32_t side) {
  mapwriter::Map m;
  m.sectors.push_back(mapwriter::Sector{.wallptr = 0, .wallnum = 4});
  m.walls = mapwriter::loop({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, 0);
  return m;
}

TEST(ExtraParametersRun, LowerCaseXInTheMapNameOpensTheXEntryWithoutAKeyOnTheScreen) {
  ToolRun r;
  r.answer_dialogue("maxmap", "", " ");
  // Reach only a waiting entry: the screen's cycles never wait.
  r.platform.at(1000, "7\r\r");
  r.run();
  EXPECT_EQ(r.state->settings.offset_x, 7.0f);
  EXPECT_EQ(r.state->settings.choice, 1);
  EXPECT_TRUE(r.platform.boxes.empty());
}

// Arrows pressed at the name prompts step the offset once the screen opens;
// on the screen three spaces give choice 4, whose comparison map the offsets move.
TEST(ExtraParametersRun, OffsetsFromThePromptsAndTheScreenMoveTheComparisonMap) {
  ToolRun r;
  r.map("main", square(1000, 1000, 200));
  r.map("other", square(0, 0, 100));
  Scripted& p = r.platform;
  p.per_poll("ma");
  p.per_poll(Key::Up);
  p.per_poll(Key::Up);
  p.per_poll("in\r");
  p.per_poll("oth");
  p.per_poll(Key::Down);
  p.per_poll("er\r");
  p.per_poll(' ');     // ends the wait
  p.per_poll("   x");  // on the screen
  p.at(1000, "500\r\r");
  r.run();

  const RunSettings& s = r.state->settings;
  EXPECT_EQ(s.map_name, "other");
  EXPECT_EQ(s.choice, 4);
  EXPECT_EQ(s.offset_x, 500.0f);
  EXPECT_EQ(s.offset_y, 1.0f);
  // The comparison map's first wall starts at (0, 0): shifted by 65535 plus the offsets.
  EXPECT_NE(r.page().find("<line x1=\"1320.7\" y1=\"1310.72\" x2=\"1322.7\""), std::string::npos)
      << r.page();
  EXPECT_TRUE(p.boxes.empty());
}

}  // namespace
