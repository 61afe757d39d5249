// Whole runs: the page's framing, the end texts, the waits at the end, and the
// page that cannot be created or written.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drawing_frame.h"
#include "page.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "run.h"
#include "tool_run.h"

using platform::File;
using platform::Scripted;
using testing_support::ToolRun;

namespace {

const std::string kBody = "<body bgcolor=\"#000000\">";
const std::string kSvg = "<svg height=\"3072\" width=\"3072\" > ";
const std::string kClosing = "</svg>\r\n\r\n</body>\r\n";
const std::string kFiveLinePage = kBody + "\r\n" + kSvg + "\r\n" + kClosing;

std::string trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}
std::string row(int r) { return trimmed(Scripted::screen_row(r)); }

TEST(Run, WithoutComparisonWritesFiveLinesAndEndsAtOnce) {
  ToolRun r;
  r.answer_dialogue("e1m1", "", "x");
  r.run();

  EXPECT_EQ(kBody.size(), 24u);
  EXPECT_EQ(kSvg.size(), 34u);
  EXPECT_EQ(r.state->settings.page_name, "e1m1.html");
  EXPECT_EQ(r.page(), kFiveLinePage);
  EXPECT_TRUE(r.platform.boxes.empty());
  EXPECT_NEAR(r.platform.clock, 0.05, 1e-9);  // no wait after the page

  // The three empty lines scroll once: the one display request shows the
  // end texts on rows 24 and 25.
  ASSERT_EQ(r.platform.displays.size(), 1u);
  const Scripted::Shot& shot = r.platform.displays[0];
  EXPECT_EQ(trimmed(shot.row(24)), "DONE!");
  EXPECT_EQ(trimmed(shot.row(25)), "Wrote: e1m1.html");
  for (int i = 26; i <= 30; ++i) EXPECT_EQ(trimmed(shot.row(i)), "") << i;
  EXPECT_EQ(r.platform.auto_display_changes,
            (std::vector<std::pair<double, bool>>{{shot.at, true}, {shot.at, false}}));
}

TEST(Run, WithComparisonFramesThePageOnceAndNamesTheMainPageInBothPasses) {
  ToolRun r;
  r.answer_dialogue("main", "other", "x");
  r.run();

  EXPECT_EQ(r.page(), kFiveLinePage);
  EXPECT_EQ(r.state->settings.page_name, "main.html");
  EXPECT_EQ(r.state->settings.map_name, "other");
  EXPECT_EQ(r.state->settings.compare_map_name, "other");
  EXPECT_EQ(r.state->settings.pass, 1);
  EXPECT_FALSE(r.folder.exists("other.html"));

  // Pass 1 starts on a cleared screen; no empty lines follow its end texts.
  EXPECT_EQ(row(25), "DONE!");
  EXPECT_EQ(row(26), "Wrote: main.html");
  for (int i : {22, 23, 24, 27, 28, 29, 30}) EXPECT_EQ(row(i), "") << i;
  EXPECT_TRUE(r.platform.displays.empty());
  // On at pass 0's start, at the hand-over and at pass 1's start.
  ASSERT_EQ(r.platform.auto_display_changes.size(), 3u);
  for (const auto& change : r.platform.auto_display_changes) EXPECT_TRUE(change.second);
  EXPECT_TRUE(r.platform.boxes.empty());
}

TEST(Run, WroteLineLongerThanARowContinuesOnTheNext) {
  ToolRun r;
  const std::string name(60, 'a');
  r.answer_dialogue(name, "other", "x");
  r.run();
  EXPECT_EQ(row(25), "DONE!");
  EXPECT_EQ(row(26), "Wrote: " + name.substr(0, 55));
  EXPECT_EQ(row(27), name.substr(55) + ".html");
  EXPECT_EQ(r.page(), kFiveLinePage);
}

struct BodyCase {
  int choice;
  const char* background;
};

TEST(Run, BodyIsWhiteOnlyUnderChoiceFive) {
  for (BodyCase c : {BodyCase{1, "#000000"}, {2, "#000000"}, {3, "#000000"}, {4, "#000000"},
                     {5, "#FFFFFF"}, {7, "#000000"}}) {
    ToolRun r;
    RunState& st = *r.state;
    st.settings.map_name = "m";
    st.settings.choice = c.choice;
    init_drawing_frame(st);
    create_page(st);
    close_page(st);
    EXPECT_EQ(r.page(), std::string("<body bgcolor=\"") + c.background + "\">\r\n" + kSvg + "\r\n" + kClosing)
        << "choice " << c.choice;
  }
}

// The choice as the extra-parameters screen leaves it: the space that ends the
// wait opens it, each further space steps the choice, Enter leaves.
struct ChosenCase {
  const char* name;
  int choice_on_screen;
  int choice;
  int auto_fit;
  const char* background;
};
void PrintTo(const ChosenCase& c, std::ostream* os) { *os << c.name; }

class ChosenOnScreen : public ::testing::TestWithParam<ChosenCase> {};

TEST_P(ChosenOnScreen, SetsTheBodyColourAndTheFit) {
  const ChosenCase& c = GetParam();
  ToolRun r;
  r.answer_dialogue("m", "", " ");
  r.platform.per_poll(std::string(static_cast<std::size_t>(c.choice_on_screen - 1), ' ') + "\r");
  r.run();
  EXPECT_EQ(r.state->settings.choice, c.choice);
  EXPECT_EQ(r.state->settings.auto_fit, c.auto_fit);
  const std::string page = r.page();
  EXPECT_EQ(page.substr(0, page.find("\r\n")), std::string("<body bgcolor=\"") + c.background + "\">");
  EXPECT_TRUE(r.platform.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenOnScreen,
    ::testing::Values(ChosenCase{"choice_1", 1, 1, 0, "#000000"}, ChosenCase{"choice_2", 2, 2, 0, "#000000"},
                      ChosenCase{"choice_5", 5, 5, 0, "#FFFFFF"},
                      ChosenCase{"choice_6_is_5_with_fit", 6, 5, 1, "#FFFFFF"},
                      ChosenCase{"choice_7", 7, 7, 0, "#000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Run, SvgLineGivesBareSizesHeightFirst) {
  ToolRun r;
  RunState& st = *r.state;
  st.settings.map_name = "m.map";  // an extension typed along stays in the page name
  st.frame.height = 71.64f;
  st.frame.width = 1e7f;
  create_page(st);
  close_page(st);
  EXPECT_EQ(st.settings.page_name, "m.map.html");
  EXPECT_EQ(r.page(), kBody + "\r\n<svg height=\"71.64\" width=\"1E+07\" > \r\n" + kClosing);
}

// The one-second wait after a comparison run's page is closed. The wait key
// is read at 0 and the dialogue ends at 0.05.
struct EndWaitCase {
  const char* name;
  std::optional<double> key_at;
  std::optional<double> window_closed_at;
  double ends_at;
};
void PrintTo(const EndWaitCase& c, std::ostream* os) { *os << c.name; }

class EndWait : public ::testing::TestWithParam<EndWaitCase> {};

TEST_P(EndWait, EndsAfterOneSecondOrOnAKeyPressedDuringIt) {
  const EndWaitCase& c = GetParam();
  ToolRun r;
  r.answer_dialogue("main", "other", "x");
  if (c.key_at) r.platform.at(*c.key_at, 'k');
  if (c.window_closed_at) r.platform.stop_at = *c.window_closed_at;
  r.run();
  EXPECT_NEAR(r.platform.clock, c.ends_at, 1e-9);
  EXPECT_EQ(r.page(), kFiveLinePage);  // the page was closed before the wait
  EXPECT_TRUE(r.platform.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndWait,
    ::testing::Values(EndWaitCase{"no_key", std::nullopt, std::nullopt, 1.05},
                      EndWaitCase{"key_during_the_wait", 0.5, std::nullopt, 0.5},
                      EndWaitCase{"key_pressed_before_it_began", 0.03, std::nullopt, 1.05},
                      EndWaitCase{"window_closed_during_it", std::nullopt, 0.4, 0.4}),
    [](const auto& info) { return std::string(info.param.name); });

// A page name that cannot be created: one report for the creation, then one
// 52 for each page line, and the run goes on to its end.
struct UncreatableCase {
  const char* name;
  std::string map_name;
  int injected_errno;  // 0: a real cause in the folder
  int code;
  const char* message;
};
void PrintTo(const UncreatableCase& c, std::ostream* os) { *os << c.name; }

class UncreatablePage : public ::testing::TestWithParam<UncreatableCase> {};

TEST_P(UncreatablePage, ReportsItThenEveryLineAndLeavesTheFileAlone) {
  const UncreatableCase& c = GetParam();
  ToolRun r;
  if (c.injected_errno) {
    r.folder.write(c.map_name + ".html", "old");
    r.platform.faults.open = [&](File f, const std::string&, int) {
      return f == File::Page ? c.injected_errno : 0;
    };
  } else if (c.code == 53) {
    std::filesystem::create_directory(r.folder.path() + "/" + c.map_name + ".html");
  }
  r.answer_dialogue(c.map_name, "", "x");
  r.run();

  std::vector<std::string> seen;
  for (const Scripted::Box& b : r.platform.boxes) seen.push_back(b.caption + "|" + b.text);
  const auto bad = [](int line) {
    return "Unhandled Error #52|Line:" + std::to_string(line) + "\nBad file name or number\nContinue?";
  };
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Unhandled Error #" + std::to_string(c.code) + "|Line:110\n" + c.message + "\nContinue?",
                      bad(111), bad(112), bad(130), bad(131), bad(132)}));
  if (c.injected_errno) {
    EXPECT_EQ(r.folder.read(c.map_name + ".html"), "old");
  }
  EXPECT_EQ(r.platform.displays.size(), 1u);  // the run reached its normal end
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UncreatablePage,
    ::testing::Values(UncreatableCase{"refused", "m", EACCES, 70, "Permission denied"},
                      UncreatableCase{"device_not_ready", "m", ENXIO, 68, "Device unavailable"},
                      UncreatableCase{"folder_missing", "nowhere/m", 0, 76, "Path not found"},
                      UncreatableCase{"a_folder_of_that_name", "m", 0, 53, "File not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Run, NoToTheFirstReportEndsTheToolAtOnce) {
  ToolRun r;
  r.folder.write("m.html", "old");
  r.platform.faults.open = [](File f, const std::string&, int) { return f == File::Page ? EACCES : 0; };
  r.platform.answer(false);
  r.answer_dialogue("m", "", "x");
  r.run();  // returns: the process then ends with code 0
  ASSERT_EQ(r.platform.boxes.size(), 1u);
  EXPECT_EQ(r.platform.boxes[0].caption, "Unhandled Error #70");
  EXPECT_EQ(r.folder.read("m.html"), "old");
  EXPECT_TRUE(r.platform.displays.empty());
  EXPECT_EQ(row(25), "");  // no end texts
  EXPECT_FALSE(platform::is_open(File::Page));
  EXPECT_FALSE(platform::is_open(File::MapCopy));
}

// A failed page write: its report, and the line's CR LF left unwritten.
// Writes are counted from 0: body text, body CR LF, svg text, svg CR LF, ...
struct FailedWriteCase {
  const char* name;
  int write;
  int error;        // errno the write fails with, 0 to cut it short instead
  std::size_t cut;  // bytes the short write takes
  int code;
  int line;
  std::string page;
};
void PrintTo(const FailedWriteCase& c, std::ostream* os) { *os << c.name; }

class FailedWrite : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(FailedWrite, ReportsAndGoesOnWithTheNextLine) {
  const FailedWriteCase& c = GetParam();
  ToolRun r;
  int writes = 0;
  r.platform.faults.write = [&](File, std::size_t* count) {
    if (writes++ != c.write) return 0;
    if (c.error == 0) *count = c.cut;
    return c.error;
  };
  r.answer_dialogue("m", "", "x");
  r.run();
  ASSERT_EQ(r.platform.boxes.size(), 1u);
  EXPECT_EQ(r.platform.boxes[0].caption, "Unhandled Error #" + std::to_string(c.code));
  EXPECT_EQ(r.platform.boxes[0].text.substr(0, 9), "Line:" + std::to_string(c.line) + "\n");
  EXPECT_EQ(r.page(), c.page);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrite,
    ::testing::Values(
        FailedWriteCase{"svg_text_refused", 2, EACCES, 0, 70, 112, kBody + "\r\n" + kClosing},
        FailedWriteCase{"svg_text_cut_short", 2, 0, 5, 75, 112, kBody + "\r\n<svg " + kClosing},
        FailedWriteCase{"body_line_break_fails", 1, ENOSPC, 0, 75, 111, kBody + kSvg + "\r\n" + kClosing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Run, WindowClosedDuringAPageLineEndsAfterThatLine) {
  ToolRun r;
  int writes = 0;
  r.platform.faults.write = [&](File, std::size_t*) {
    if (writes++ == 4) platform::request_stop();  // while "</svg>" is written
    return 0;
  };
  r.answer_dialogue("m", "", "x");
  r.run();
  EXPECT_EQ(r.page(), kBody + "\r\n" + kSvg + "\r\n</svg>\r\n");
  EXPECT_TRUE(r.platform.boxes.empty());
  EXPECT_FALSE(platform::is_open(File::Page));
}

}  // namespace
