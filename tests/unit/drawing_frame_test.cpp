// The drawing frame driven step by step on a run state: defaults, the wall
// bounding box, the automatic fit and the comparison map's placement.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "drawing_frame.h"
#include "errors.h"
#include "number_text.h"
#include "platform/scripted.h"
#include "state.h"
#include "tool_run.h"

namespace {

using testing_support::ToolRun;

// The walls are stored as table rows from 1, with column 1 holding x and column 2 holding y. The
// start position is used only by the choice that aligns the two maps' starts.
struct MapInput {
  std::vector<std::pair<int32_t, int32_t>> walls;  // x, y of rows 1, 2, ...
  float start_x = 0;
  float start_y = 0;
};

struct Shifts {
  int32_t x, y;
};

// One scenario: pass 0 is checked against the main map, and pass 1 only when compare is set.
struct FrameCase {
  const char* name;
  MapInput main;
  std::optional<MapInput> compare;
  int choice;
  int auto_fit;
  float offset_x, offset_y;
  Shifts pass0;
  const char* width;   // as the page writes it
  const char* height;
  Shifts pass1;        // only when there is a comparison map
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// Formats a value as the page writes it, with leading blanks removed, so the expected strings have
// none.
std::string page_text(float v) { return string_ltrim(float_text(v)); }

// What the pass sequence does with the frame in one pass: the walls read, the
// box under automatic fit, then the settling.
void frame_pass(RunState& st, const MapInput& m, int pass) {
  // The table is cleared first so that no walls from the main pass remain when the comparison map
  // is loaded.
  st.tables.walls.clear();
  for (std::size_t i = 0; i < m.walls.size(); ++i) {
    st.tables.walls.set(static_cast<int>(i + 1), 1, m.walls[i].first);
    st.tables.walls.set(static_cast<int>(i + 1), 2, m.walls[i].second);
  }
  st.header.numwalls = static_cast<float>(m.walls.size());
  st.header.start_x = m.start_x;
  st.header.start_y = m.start_y;
  st.settings.pass = pass;
  // The box is measured only under automatic fit; otherwise the settling works from the defaults
  // set by init_drawing_frame.
  if (st.settings.auto_fit == 1) measure_wall_bounds(st);
  settle_drawing_frame(st);
}

class FrameCases : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameCases, ShiftsAndDrawingSize) {
  const FrameCase& c = GetParam();
  platform::Scripted p;
  auto st = std::make_unique<RunState>();
  st->settings.choice = c.choice;
  st->settings.auto_fit = c.auto_fit;
  st->settings.offset_x = c.offset_x;
  st->settings.offset_y = c.offset_y;
  // Must run before the first pass so that the frame starts from its defaults.
  init_drawing_frame(*st);

  frame_pass(*st, c.main, 0);
  EXPECT_EQ(st->frame.shift_x, c.pass0.x);
  EXPECT_EQ(st->frame.shift_y, c.pass0.y);
  EXPECT_EQ(page_text(st->frame.width), c.width);
  EXPECT_EQ(page_text(st->frame.height), c.height);
  if (c.compare) {
    frame_pass(*st, *c.compare, 1);
    EXPECT_EQ(st->frame.shift_x, c.pass1.x);
    EXPECT_EQ(st->frame.shift_y, c.pass1.y);
  }
  // Every scenario keeps the scale at 50, so a page coordinate is the shifted value divided by 50.
  EXPECT_EQ(st->frame.scale, 50.0f);
  EXPECT_TRUE(p.boxes.empty());
}

// The walls span x from -400 to 800 and y from -200 to 100.
const MapInput kSquare{{{-400, -200}, {800, -200}, {800, 100}, {-400, 100}}};
const MapInput kStarts{{{0, 0}}, 1000, 200};
const MapInput kOtherStarts{{{0, 0}}, 1500, -300};

// Under fit, each shift is 10 plus the magnitude of the minimum, and the size is (max + shift +
// 500) / 50. In FitMixedSigns, for instance, x gets 10 + 400 = 410 and width (800 + 410 + 500) /
// 50 = 34.2. The minimum starts at 131070 and the maximum at 0, which is why a map without walls
// gets a shift of 131080. Without fit the shift is 65535 and the size 3072. Choice 4 adds the
// offsets and rounds the sum half to even (65535 + 0.5 gives 65536). Choice 3 adds main start
// minus comparison start (1000 - 1500 = -500).
INSTANTIATE_TEST_SUITE_P(
    DrawingFrame, FrameCases,
    testing::Values(
        FrameCase{"FitMixedSigns", kSquare, {}, 5, 1, 0, 0, {410, 210}, "34.2", "16.2", {}},
        FrameCase{"FitPositiveMinimumMovesRightByItsValue", {{{100, 0}, {500, 0}, {300, 0}}}, {},
                  5, 1, 0, 0, {110, 10}, "22.2", "10.2", {}},
        FrameCase{"FitAllBelowZeroKeepsMaxAtZero", {{{-500, 7}, {-100, 7}}}, {}, 5, 1, 0, 0,
                  {510, 17}, "20.2", "10.48", {}},
        FrameCase{"FitWithoutWalls", {}, {}, 5, 1, 0, 0, {131080, 131080}, "2631.6", "2631.6", {}},
        FrameCase{"FitAllAbove131070KeepsMinThere", {{{200000, 0}, {300000, 0}}}, {}, 5, 1, 0, 0,
                  {131080, 10}, "8631.6", "10.2", {}},
        // |INT_MIN| stays INT_MIN, and the shifted extent wraps to -11.
        FrameCase{"FitWrapsAt32Bits", {{{INT_MIN, 0}, {INT_MAX, 0}}}, {}, 5, 1, 0, 0,
                  {INT_MIN + 10, 10}, "9.78", "10.2", {}},
        FrameCase{"DefaultsWithoutFit", kSquare, kSquare, 1, 0, 0, 0, {65535, 65535}, "3072",
                  "3072", {65535, 65535}},
        FrameCase{"OffsetsMoveOnlyTheComparisonMap", kSquare, kSquare, 4, 0, 100, -50,
                  {65535, 65535}, "3072", "3072", {65635, 65485}},
        FrameCase{"OffsetHalfGoesToEven", kSquare, kSquare, 4, 0, 0.5f, -0.5f, {65535, 65535},
                  "3072", "3072", {65536, 65534}},
        FrameCase{"OffsetOneAndAHalfGoesToEven", kSquare, kSquare, 4, 0, 1.5f, -1.5f,
                  {65535, 65535}, "3072", "3072", {65536, 65534}},
        FrameCase{"OffsetTwoAndAHalfGoesToEven", kSquare, kSquare, 4, 0, 2.5f, -2.5f,
                  {65535, 65535}, "3072", "3072", {65538, 65532}},
        FrameCase{"StartsAligned", kStarts, kOtherStarts, 3, 0, 0, 0, {65535, 65535}, "3072",
                  "3072", {65535 - 500, 65535 + 500}},
        FrameCase{"StartsAlignedThenOffsets", kStarts, kOtherStarts, 3, 0, 7, -0.5f,
                  {65535, 65535}, "3072", "3072", {65535 - 500 + 7, 65535 + 500 - 1}},
        // Beyond a float's precision: the starts' difference 16777217 in Y,
        // and 65535 + 2^32 + 100.5 in X, which goes to the even neighbour and
        // keeps the low 32 bits.
        FrameCase{"StartsAlignedExactlyFarApart", {{}, 2147483648.0f, -1}, {{{}, -2147483648.0f, 16777216}},
                  3, 0, 100.5f, 0, {65535, 65535}, "3072", "3072", {65636, 65535 - 16777217}},
        FrameCase{"Choice1IgnoresOffsets", kSquare, kSquare, 1, 0, 100, -50, {65535, 65535},
                  "3072", "3072", {65535, 65535}},
        FrameCase{"Choice2IgnoresOffsets", kStarts, kOtherStarts, 2, 0, 100, -50, {65535, 65535},
                  "3072", "3072", {65535, 65535}},
        FrameCase{"Choice5IgnoresOffsets", kStarts, kOtherStarts, 5, 0, 100, -50, {65535, 65535},
                  "3072", "3072", {65535, 65535}},
        FrameCase{"Choice7IgnoresOffsets", kStarts, kOtherStarts, 7, 0, 100, -50, {65535, 65535},
                  "3072", "3072", {65535, 65535}},
        // Choice 6 arrives as 5 with automatic fit: each map by its own box.
        FrameCase{"FitEachMapByItsOwnWalls", kSquare, {{{{100, -30}, {500, 40}}}}, 5, 1, 100, -50,
                  {410, 210}, "34.2", "16.2", {110, 40}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// Wall w is stored at (w, -w) for rows up to the table's 16384, while numwalls may claim more rows
// than were stored.
struct BoundsRun {
  platform::Scripted p;
  std::unique_ptr<RunState> st = std::make_unique<RunState>();
  explicit BoundsRun(int walls) {
    for (int w = 1; w <= walls && w <= 16384; ++w) {
      st->tables.walls.set(w, 1, w);
      st->tables.walls.set(w, 2, -w);
    }
    st->header.numwalls = static_cast<float>(walls);
    st->settings.auto_fit = 1;
    st->settings.choice = 5;
    init_drawing_frame(*st);
  }
};

// Each wall read is followed by one display of the progress line on row 4, and one more follows
// the last wall. After that, automatic display is left off, row 4 is blank and the cursor is back
// at 1, 1.
TEST(WallBounds, OneDisplayPerWallAndOneAfterTheLastThenACleanScreen) {
  for (int walls : {0, 3}) {
    BoundsRun r(walls);
    platform::locate(4, 1);
    platform::print("=== READING WALLS: 3 / 3===", true);
    measure_wall_bounds(*r.st);

    ASSERT_EQ(r.p.displays.size(), static_cast<std::size_t>(walls + 1)) << walls;
    for (const auto& shot : r.p.displays) EXPECT_EQ(shot.row(4).rfind("=== READING WALLS:", 0), 0u);
    ASSERT_FALSE(r.p.auto_display_changes.empty());
    EXPECT_FALSE(r.p.auto_display_changes.back().second);
    EXPECT_EQ(platform::Scripted::screen_row(4).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(platform::cursor_row(), 1);
    EXPECT_EQ(platform::cursor_column(), 1);
    EXPECT_TRUE(r.p.boxes.empty());
  }
}

TEST(WallBounds, BoxStartsAfreshForEachMeasurement) {
  BoundsRun r(3);
  measure_wall_bounds(*r.st);
  // With walls at (1,-1), (2,-2) and (3,-3), the y maximum stays at its starting 0 because every y
  // is below it.
  EXPECT_EQ(r.st->wall_max.get(1), 3);
  EXPECT_EQ(r.st->wall_max.get(2), 0);
  EXPECT_EQ(r.st->wall_min.get(1), 1);
  EXPECT_EQ(r.st->wall_min.get(2), -3);
  r.st->header.numwalls = 0;
  // A second measurement with no walls resets the box to a maximum of 0 and a minimum of 131070,
  // so nothing carries over from the first.
  measure_wall_bounds(*r.st);
  EXPECT_EQ(r.st->wall_max.get(1), 0);
  EXPECT_EQ(r.st->wall_min.get(1), 131070);
  EXPECT_EQ(r.st->wall_min.get(2), 131070);
}

// The two walls past row 16384 each raise eight subscript reports, one per source line from 820 to
// 827, giving 16 boxes. The displays number 16387, one per wall plus one. Each box is answered
// with Yes, and the box ends at 0 on both axes, so settling gives a shift of 10 and a size of (0 +
// 10 + 500) / 50 = 10.2.
TEST(WallBounds, WallsBeyondTheTableCostEightReportsEachAndEndTheBoxAtZero) {
  BoundsRun r(16386);
  r.p.keep_displays = false;
  measure_wall_bounds(*r.st);

  ASSERT_EQ(r.p.boxes.size(), 16u);
  const char* lines[] = {"820", "821", "822", "823", "824", "825", "826", "827"};
  for (std::size_t i = 0; i < r.p.boxes.size(); ++i) {
    EXPECT_EQ(r.p.boxes[i].caption, "Unhandled Error #9");
    EXPECT_EQ(r.p.boxes[i].text, std::string("Line:") + lines[i % 8] + "\nSubscript out of range\nContinue?");
  }
  EXPECT_EQ(r.p.display_count, 16387);
  for (int axis : {1, 2}) {
    EXPECT_EQ(r.st->wall_max.get(axis), 0);
    EXPECT_EQ(r.st->wall_min.get(axis), 0);
  }
  settle_drawing_frame(*r.st);
  EXPECT_EQ(r.st->frame.shift_x, 10);
  EXPECT_EQ(r.st->frame.shift_y, 10);
  EXPECT_EQ(page_text(r.st->frame.width), "10.2");
  EXPECT_EQ(page_text(r.st->frame.height), "10.2");
}

// Answering No to the first report stops the run at once, so no second box appears.
TEST(WallBounds, NoToAReportEndsTheRun) {
  BoundsRun r(16385);
  r.p.answer(false);
  EXPECT_THROW(measure_wall_bounds(*r.st), err::StopRun);
  EXPECT_EQ(r.p.boxes.size(), 1u);
}

// Whole runs: the frame as the page shows it.

mapwriter::Map one_sector(const std::vector<std::pair<int32_t, int32_t>>& points, int32_t start_x = 0) {
  mapwriter::Map m;
  m.start_x = start_x;
  // A single sector whose walls start at index 0 and cover every point given.
  m.sectors.push_back(mapwriter::Sector{.wallptr = 0, .wallnum = static_cast<uint16_t>(points.size())});
  m.walls = mapwriter::loop(points, 0);
  return m;
}

// Splits the page on CRLF; any text after the last CRLF is dropped.
std::vector<std::string> page_lines(const std::string& page) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = page.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(page.substr(at, end - at));
  return lines;
}

// "x1 y1 x2 y2" of each wall line of the page, in page order.
std::vector<std::string> wall_ends(const std::string& page) {
  // Static, so the pattern is compiled only once across calls.
  static const std::regex ends(R"re(x1="([^"]*)" y1="([^"]*)" x2="([^"]*)" y2="([^"]*)")re");
  std::vector<std::string> found;
  for (const std::string& line : page_lines(page)) {
    std::smatch m;
    if (std::regex_search(line, m, ends)) found.push_back(m.str(1) + " " + m.str(2) + " " + m.str(3) + " " + m.str(4));
  }
  return found;
}

// Five spaces move the choice from 1 to 6, which becomes 5 with automatic fit. The page size comes
// from the main map (34.2 by 16.2). Each map is drawn with its own shifts: main (-400, -200) plus
// (410, 210) gives (10, 10), or .2 on the page, and comparison (100, -30) plus (110, 40) gives
// (210, 10), or 4.2 and .2.
TEST(DrawingFrameRun, AutomaticFitPlacesEachMapByItsOwnWallsAndThePageKeepsTheMainSize) {
  ToolRun r;
  r.map("main", one_sector({{-400, -200}, {800, -200}, {800, 100}, {-400, 100}}));
  r.map("other", one_sector({{100, -30}, {500, -30}, {500, 40}, {100, 40}}));
  r.answer_dialogue("main", "other", " ");
  r.platform.per_poll("     \r");  // choice 6
  r.run();

  ASSERT_EQ(r.state->settings.auto_fit, 1);
  const std::vector<std::string> lines = page_lines(r.page());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "<svg height=\"16.2\" width=\"34.2\" > ");
  EXPECT_EQ(wall_ends(r.page()), (std::vector<std::string>{
                                     // the main map, shifted by 410 and 210
                                     ".2 .2 24.2 .2", "24.2 .2 24.2 6.2", "24.2 6.2 .2 6.2", ".2 6.2 .2 .2",
                                     // the comparison map, shifted by 110 and 40
                                     "4.2 .2 12.2 .2", "12.2 .2 12.2 1.6", "12.2 1.6 4.2 1.6", "4.2 1.6 4.2 .2"}));
  EXPECT_TRUE(r.platform.boxes.empty());
}

// Two spaces give choice 3, where the comparison map's shift is 65535 + (1000 - 1500). The main
// map's first x, 1000 + 65535 = 66535, and the comparison map's first x, 1500 + 65035 = 66535,
// both come out at 66535 / 50 = 1330.7. Entry 3 is the comparison map's first wall because the
// main map has three.
TEST(DrawingFrameRun, AlignedStartsLandOnTheSameX) {
  ToolRun r;
  r.map("main", one_sector({{1000, 0}, {2000, 0}, {2000, 500}}, 1000));
  r.map("other", one_sector({{1500, 0}, {1700, 0}, {1700, 500}}, 1500));
  r.answer_dialogue("main", "other", " ");
  r.platform.per_poll("  \r");  // choice 3
  r.run();

  ASSERT_EQ(r.state->settings.choice, 3);
  EXPECT_EQ(r.state->frame.shift_x, 65535 - 500);
  const std::vector<std::string> ends = wall_ends(r.page());
  ASSERT_EQ(ends.size(), 6u);
  EXPECT_EQ(ends[0].substr(0, ends[0].find(' ')), "1330.7");
  EXPECT_EQ(ends[3].substr(0, ends[3].find(' ')), "1330.7");
  EXPECT_EQ(page_lines(r.page())[1], "<svg height=\"3072\" width=\"3072\" > ");
}

}  // namespace
