// The wall renderer on tables filled by hand: the wall lines, the progress
// rows, the colours by kind, the comparison of a second pass with the first,
// and the reports of out-of-range rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scripted.h"
#include "run.h"
#include "state.h"
#include "tool_run.h"
#include "walls.h"

namespace {

using platform::File;
using testing_support::TempFolder;

constexpr int kNone = 65535;

// Raw map coordinate that lands at drawing coordinate k with the default shift.
int32_t at(int k) { return 50 * k - 65535; }

std::string wall_line(const std::string& colour, int width, const std::string& x1,
                      const std::string& y1, const std::string& x2, const std::string& y2) {
  return "<g style=\"stroke:" + colour + ";stroke-width: " + std::to_string(width) +
         "\"><line x1=\"" + x1 + "\" y1=\"" + y1 + "\" x2=\"" + x2 + "\" y2=\"" + y2 +
         "\" ></line></g>";
}

std::string row_text(int r) {
  std::string t = platform::Scripted::screen_row(r);
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

class Walls : public ::testing::Test {
 protected:
  TempFolder folder;
  platform::Scripted p;
  std::unique_ptr<RunState> st = std::make_unique<RunState>();
  int sectors = 0;

  Walls() {
    st->frame.scale = 50;
    st->frame.shift_x = 65535;
    st->frame.shift_y = 65535;
    st->settings.choice = 1;
    set_wall_colours(*st);
  }

  void sector(int wallptr, int wallnum) {
    ++sectors;
    st->tables.sectors.set(sectors, 1, wallptr);
    st->tables.sectors.set(sectors, 2, wallnum);
    st->header.numsectors = static_cast<float>(sectors);
  }
  // Wall number `number` of the map (table row number + 1).
  void wall(int number, int32_t x, int32_t y, int point2, int nextsector = kNone, int cstat = 0) {
    auto& w = st->tables.walls;
    w.set(number + 1, 1, x);
    w.set(number + 1, 2, y);
    w.set(number + 1, 3, point2);
    w.set(number + 1, 5, nextsector);
    w.set(number + 1, 6, cstat);
  }
  // A sector whose run is a closed loop through the points (drawing coordinates).
  void loop_sector(int first, const std::vector<std::pair<int, int>>& points) {
    const int n = static_cast<int>(points.size());
    for (int k = 0; k < n; ++k)
      wall(first + k, at(points[k].first), at(points[k].second), first + (k + 1) % n);
    sector(first, n);
  }

  // One call of the renderer as the pass sequence makes it; the wall lines it wrote.
  std::vector<std::string> render(int pass) {
    st->settings.pass = pass;
    st->wall_ordinal = 1;
    platform::open_output(File::Page, "walls.html");
    render_walls(*st);
    platform::close_file(File::Page);
    sectors = 0;
    const std::string page = folder.read("walls.html");
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < page.size();) {
      const std::size_t end = page.find("\r\n", from);
      EXPECT_NE(end, std::string::npos) << "a line without its CR LF";
      if (end == std::string::npos) break;
      lines.push_back(page.substr(from, end - from));
      from = end + 2;
    }
    return lines;
  }

  std::vector<std::string> box_lines() const {
    std::vector<std::string> out;
    for (const auto& b : p.boxes) out.push_back(b.caption + " " + b.text.substr(0, b.text.find('\n')));
    return out;
  }
};

std::string report(int code, Op line) {
  return "Unhandled Error #" + std::to_string(code) + " Line:" + std::to_string(static_cast<int>(line));
}

TEST_F(Walls, ExampleWallLineAndItsProgressRows) {
  wall(0, 1024, -512, 1);
  wall(1, 2048, -512, 0);  // named by point2, in no run
  sector(0, 1);
  const auto lines = render(0);
  EXPECT_EQ(lines, std::vector<std::string>{
                       "<g style=\"stroke:rgb(200,200,200);stroke-width: 1\"><line x1=\"1331.18\" "
                       "y1=\"1300.46\" x2=\"1351.66\" y2=\"1300.46\" ></line></g>"});
  const std::vector<std::string> rows = {"--- SORTING WALLS ---", "X:  1024", "Y: -512",
                                         "S:  65535", "P:  1", "x:  2048", "y: -512", " 1",
                                         " 64", " 0"};
  for (int r = 7; r <= 16; ++r) EXPECT_EQ(row_text(r), rows[r - 7]) << "row " << r;
  EXPECT_TRUE(p.boxes.empty());
  EXPECT_TRUE(p.displays.empty());
}

TEST_F(Walls, ShortTextLeavesTheTailOfTheLongerOneOnItsRow) {
  wall(0, 0, 0, 1, kNone);
  wall(1, 0, 0, 0, 3);
  sector(0, 2);
  render(0);
  EXPECT_EQ(row_text(10), "S:  35535");
}

// Every wall of a run is shown before the first of its lines is written: with
// no page open each line raises 52, and at the first report row 8 already
// shows the run's last wall.
TEST_F(Walls, RunIsShownBeforeItsLinesAndEveryLineOfAClosedPageRaises52) {
  wall(0, 111, 0, 1);
  wall(1, 222, 0, 0);
  sector(0, 2);
  wall(2, 333, 0, 2);
  sector(2, 1);
  platform::close_file(File::Page);
  std::vector<std::string> row8;
  p.on_box = [&](const platform::Scripted::Box&) { row8.push_back(row_text(8)); };
  st->settings.pass = 0;
  st->wall_ordinal = 1;
  render_walls(*st);
  EXPECT_EQ(box_lines(), std::vector<std::string>(3, report(52, Op::kWriteWallLine)));
  EXPECT_EQ(row8, (std::vector<std::string>{"X:  222", "X:  222", "X:  333"}));
}

TEST_F(Walls, FailedWriteLosesThatLineOnly) {
  loop_sector(0, {{1, 1}, {2, 1}, {2, 2}});
  int writes = 0;
  p.faults.write = [&](File f, std::size_t* count) {
    if (f == File::Page && ++writes == 3) *count = 5;  // the text of the second line
    return 0;
  };
  const auto lines = render(0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], wall_line("rgb(200,200,200)", 1, "1", "1", "2", "1"));
  EXPECT_EQ(lines[1], "<g st" + wall_line("rgb(200,200,200)", 1, "2", "2", "1", "1"));
  EXPECT_EQ(box_lines(), std::vector<std::string>{report(75, Op::kWriteWallLine)});
}

TEST_F(Walls, ChoiceFiveGivesBlackOnWhiteEveryOtherTheNormalColours) {
  const std::vector<std::string> normal = {"rgb(200,200,200)", "rgb(200,0,0)",
                                           "rgb(200,0,200)", "rgb(200,128,128)",
                                           "rgb(128,0,255)", "rgb(200,200,64)"};
  const std::vector<std::string> black_on_white = {"rgb(0,0,0)", "rgb(144,144,144)",
                                                   "rgb(220,130,50)", "rgb(255,106,0)",
                                                   "rgb(128,0,255)", "rgb(0,148,255)"};
  for (int choice : {1, 2, 3, 4, 5, 7}) {
    RunState s;
    s.settings.choice = choice;
    set_wall_colours(s);
    const std::vector<std::string> got(s.colours.wall + 1, s.colours.wall + 7);
    EXPECT_EQ(got, choice == 5 ? black_on_white : normal) << "choice " << choice;
    EXPECT_EQ(s.mask_bit0, 1);
    EXPECT_EQ(s.mask_bit6, 64);
  }
}

// kind, normal colour and width, black-on-white colour and width
struct KindCase {
  int kind;
  const char* normal;
  int normal_width;
  const char* black_on_white;
  int black_on_white_width;
};

const KindCase kKinds[] = {
    {0, "rgb(200,200,200)", 1, "rgb(0,0,0)", 1},
    {1, "rgb(200,200,200)", 1, "rgb(0,0,0)", 1},
    {2, "rgb(200,200,200)", 1, "rgb(0,0,0)", 1},
    {3, "rgb(200,200,200)", 1, "rgb(0,0,0)", 1},
    {10, "rgb(200,0,0)", 1, "rgb(144,144,144)", 1},
    {11, "rgb(200,0,200)", 1, "rgb(220,130,50)", 1},
    {12, "rgb(200,0,0)", 2, "rgb(144,144,144)", 2},
    {13, "rgb(200,0,200)", 2, "rgb(220,130,50)", 2},
    {100, "rgb(200,200,64)", 1, "rgb(0,148,255)", 1},
    {101, "rgb(200,200,200)", 1, "rgb(0,0,0)", 1},
    {102, "rgb(200,200,200)", 1, "rgb(0,0,0)", 1},
    {103, "rgb(200,200,200)", 1, "rgb(0,0,0)", 1},
    {110, "rgb(200,128,128)", 1, "rgb(255,106,0)", 1},
    {111, "rgb(128,0,255)", 1, "rgb(128,0,255)", 1},
    {112, "rgb(200,200,64)", 2, "rgb(0,148,255)", 2},
    {113, "rgb(128,0,255)", 2, "rgb(128,0,255)", 2},
};

// Each kind is built from its parts: a first-pass wall, or (from 100 on) a
// comparison wall none of whose end points is 0 against an empty record; a
// sector behind it for +10; cstat bits 0 and 6, among higher bits that do not
// count, for +1 and +2.
TEST_F(Walls, EveryKindTakesItsColourAndWidthInBothSchemes) {
  for (int choice : {1, 5}) {
    st->settings.choice = choice;
    set_wall_colours(*st);
    for (int pass : {0, 1}) {
      std::vector<const KindCase*> drawn;
      int number = 0;
      const int base = pass == 0 ? 1 : 5;  // pass 1's walls share no coordinate with pass 0's
      for (const KindCase& c : kKinds) {
        if ((c.kind >= 100) != (pass == 1)) continue;
        const int kind = c.kind % 100;
        const int cstat = 0xFF00 | 0x80 | (kind % 10 & 1 ? 1 : 0) | (kind % 10 & 2 ? 64 : 0);
        wall(number, at(base), at(base + 1), number + 1, kind >= 10 ? 4 : kNone, cstat);
        wall(number + 1, at(base + 2), at(base + 3), 0);
        sector(number, 1);
        number += 2;
        drawn.push_back(&c);
      }
      const auto lines = render(pass);
      ASSERT_EQ(lines.size(), drawn.size());
      for (std::size_t k = 0; k < drawn.size(); ++k) {
        const KindCase& c = *drawn[k];
        const bool bow = choice == 5;
        EXPECT_EQ(lines[k], wall_line(bow ? c.black_on_white : c.normal,
                                      bow ? c.black_on_white_width : c.normal_width,
                                      std::to_string(base), std::to_string(base + 1),
                                      std::to_string(base + 2), std::to_string(base + 3)))
            << "kind " << c.kind << " choice " << choice;
      }
    }
  }
}

struct CoordinateCase {
  const char* name;
  int32_t x;
  int32_t shift;
  const char* text;
};

TEST_F(Walls, CoordinateTexts) {
  const CoordinateCase cases[] = {
      {"lands on zero", -65535, 65535, "0"},
      {"one unit below zero", -65536, 65535, "-.02"},
      {"origin", 0, 65535, "1310.7"},
      {"example", 1024, 65535, "1331.18"},
      {"sum of 500000000", 499934464, 65536, "1E+07"},
      {"sum of 499999950", 0, 499999950, "9999999"},
      {"sum beyond 32 bits", 2000000000, 2000000000, "8E+07"},
      {"sum not rounded to a float first", 0, 450000020, "9000000"},
      {"negative shift", 100, -200, "-2"},
  };
  for (const auto& c : cases) {
    st->frame.shift_x = c.shift;
    st->frame.shift_y = c.shift;
    wall(0, c.x, c.x, 0);
    sector(0, 1);
    const auto lines = render(0);
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0], wall_line("rgb(200,200,200)", 1, c.text, c.text, c.text, c.text)) << c.name;
  }
}

// Pass 0 records every wall by ordinal; a pass 1 over the same walls adds no
// line but shows its walls; the tables are empty after each pass.
TEST_F(Walls, IdenticalComparisonAddsNoLine) {
  auto map = [&] {
    loop_sector(0, {{0, 0}, {10, 4}, {14, 12}});
    sector(0, 0);
    loop_sector(3, {{20, 20}, {21, 22}});
  };
  map();
  st->tables.sprites.set(1, 1, 77);
  EXPECT_EQ(render(0).size(), 5u);
  for (int n = 0; n <= 7; ++n) {
    const int32_t want[4][8] = {{0, 0, at(0), at(10), at(14), at(20), at(21), 0},
                                {0, 0, at(0), at(4), at(12), at(20), at(22), 0},
                                {0, 0, at(10), at(14), at(0), at(21), at(20), 0},
                                {0, 0, at(4), at(12), at(0), at(22), at(20), 0}};
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(st->wall_end_points.get(n, k), want[k - 1][n]) << "ordinal " << n << " cell " << k;
  }
  EXPECT_EQ(st->wall_ordinal, 6.0f);
  for (int r = 0; r <= 16384; ++r)
    for (int c = 0; c <= 5; ++c) ASSERT_EQ(st->sector_walls.get(r, c), 0);
  for (int r = 0; r <= 4; ++r) {
    EXPECT_EQ(st->tables.walls.get(r + 1, 1), 0);
    EXPECT_EQ(st->tables.sectors.get(r + 1, 2), 0);
  }
  EXPECT_EQ(st->tables.sprites.get(1, 1), 77);

  platform::cls();
  map();
  EXPECT_TRUE(render(1).empty());
  EXPECT_EQ(row_text(8), "X: -64485");  // the last wall of pass 1 was shown
  EXPECT_EQ(st->wall_ordinal, 6.0f);
  EXPECT_TRUE(p.boxes.empty());
}

// A comparison map with one more wall early in drawing order: from there on
// each wall is compared with the first map's next wall, which shares no
// coordinate with it here, so all of them are drawn as unmatched.
TEST_F(Walls, WallInsertedEarlyShiftsLaterComparisonsByOneOrdinal) {
  loop_sector(0, {{0, 0}, {10, 4}, {14, 12}, {6, 16}, {-2, 10}});
  render(0);
  loop_sector(0, {{0, 0}, {5, 2}, {10, 4}, {14, 12}, {6, 16}, {-2, 10}});
  const std::string normal = "rgb(200,200,200)", unmatched = "rgb(200,200,64)";
  EXPECT_EQ(render(1), (std::vector<std::string>{
                           wall_line(normal, 1, "0", "0", "5", "2"),  // x1 and y1 match
                           wall_line(unmatched, 1, "5", "2", "10", "4"),
                           wall_line(unmatched, 1, "10", "4", "14", "12"),
                           wall_line(unmatched, 1, "14", "12", "6", "16"),
                           wall_line(unmatched, 1, "6", "16", "-2", "10"),
                           wall_line(unmatched, 1, "-2", "10", "0", "0"),  // beyond pass 0's walls
                       }));
}

// Beyond the first map's last ordinal the record is (0, 0, 0, 0) in raw map units.
TEST_F(Walls, WallBeyondTheFirstMapsLastOrdinalMeetsZeros) {
  loop_sector(0, {{1, 1}, {2, 2}});
  render(0);
  loop_sector(0, {{1, 1}, {2, 2}});
  wall(2, 100, 200, 5);  // none of its four is 0
  wall(3, 0, 200, 5);    // x1 is 0
  wall(4, 0, 0, 6);      // (0, 0) to (0, 0)
  wall(5, 300, 400, 0);  // named by point2 only
  wall(6, 0, 0, 0);
  sector(2, 3);
  EXPECT_EQ(render(1), (std::vector<std::string>{
                           wall_line("rgb(200,200,64)", 1, "1312.7", "1314.7", "1316.7", "1318.7"),
                           wall_line("rgb(200,200,200)", 1, "1310.7", "1314.7", "1316.7", "1318.7"),
                       }));
}

// The comparison uses raw coordinates: other shifts move the drawn walls but
// leave the same walls matched.
TEST_F(Walls, ShiftsOfTheComparisonPassDoNotChangeWhichWallsMatch) {
  loop_sector(0, {{0, 0}, {10, 4}, {14, 12}, {6, 16}});
  render(0);
  st->frame.shift_x = 65535 + 1000000;
  st->frame.shift_y = 65535 - 50;
  loop_sector(0, {{0, 0}, {10, 4}, {14, 13}, {6, 16}});
  EXPECT_EQ(render(1), (std::vector<std::string>{
                           wall_line("rgb(200,200,200)", 1, "20010", "3", "20014", "12"),
                           wall_line("rgb(200,200,200)", 1, "20014", "12", "20006", "15"),
                       }));
}

// Sectors with no walls take no ordinal; a wall in two runs is drawn twice
// and takes two ordinals; the first wall of a pass has ordinal 2.
TEST_F(Walls, OrdinalsFollowDrawingOrderAcrossSectors) {
  wall(0, at(1), at(1), 1);
  wall(1, at(2), at(2), 0, 7);
  wall(2, at(3), at(3), 0);  // in no run
  sector(0, 0);
  sector(0, 2);
  sector(5, 0);
  sector(1, 1);
  const auto lines = render(0);
  EXPECT_EQ(lines, (std::vector<std::string>{wall_line("rgb(200,200,200)", 1, "1", "1", "2", "2"),
                                             wall_line("rgb(200,0,0)", 1, "2", "2", "1", "1"),
                                             wall_line("rgb(200,0,0)", 1, "2", "2", "1", "1")}));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(st->wall_end_points.get(1, k), 0);
  EXPECT_EQ(st->wall_end_points.get(2, 1), at(1));
  EXPECT_EQ(st->wall_end_points.get(3, 1), at(2));
  EXPECT_EQ(st->wall_end_points.get(4, 1), at(2));
  EXPECT_EQ(st->wall_end_points.get(5, 1), 0);
}

TEST_F(Walls, NoSectorsWritesNothingAndStillClearsTheTables) {
  wall(0, 5, 5, 0);
  st->tables.sectors.set(1, 1, 3);
  const auto lines = render(0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(row_text(8), "");
  EXPECT_EQ(st->tables.walls.get(1, 1), 0);
  EXPECT_EQ(st->tables.sectors.get(1, 1), 0);
}

TEST_F(Walls, SectorRowsBeyondTheTableHaveNoWalls) {
  loop_sector(0, {{1, 1}, {2, 2}});
  st->header.numsectors = 4098;
  const auto lines = render(0);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(box_lines(), (std::vector<std::string>{
                             report(9, Op::kReadWallptr), report(9, Op::kReadWallnum),
                             report(9, Op::kReadWallptr), report(9, Op::kReadWallnum)}));
}

// A stored point2 of -1 names row 65536: four reports, and the line ends at
// (0, 0) in map units.
TEST_F(Walls, Point2BeyondTheTableEndsTheLineAtTheShifts) {
  wall(0, at(1), at(1), 65535);
  sector(0, 1);
  const auto lines = render(0);
  EXPECT_EQ(lines, std::vector<std::string>{
                       wall_line("rgb(200,200,200)", 1, "1", "1", "1310.7", "1310.7")});
  EXPECT_EQ(box_lines(), (std::vector<std::string>{
                             report(9, field_op(Op::kPrintWallProgress, 6)),
                             report(9, field_op(Op::kPrintWallProgress, 7)),
                             report(9, field_op(Op::kTakeEndPoint, 3)),
                             report(9, field_op(Op::kTakeEndPoint, 4))}));
  EXPECT_EQ(row_text(12), "x:  0");
  EXPECT_EQ(row_text(13), "y:  0");
}

// A run reaching past wall row 16384: the missing wall is copied as zeros and
// drawn from (0, 0) to wall row 1 as a wall with a sector behind it.
TEST_F(Walls, WallRowBeyondTheTableIsCopiedAsZeros) {
  wall(0, at(7), at(8), 0);
  wall(16383, at(1), at(1), 0);
  sector(16383, 2);
  const auto lines = render(0);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       wall_line("rgb(200,200,200)", 1, "1", "1", "7", "8"),
                       wall_line("rgb(200,0,0)", 1, "1310.7", "1310.7", "7", "8")}));
  std::vector<std::string> want;
  for (int k : {3, 5, 1, 2, 4}) want.push_back(report(9, field_op(Op::kCopyRunField, k)));
  EXPECT_EQ(box_lines(), want);
}

// A run of more than 16384 walls: the walls beyond the scratch table read as
// zeros, and the test for a sector behind them passes.
TEST_F(Walls, RunLongerThanTheScratchTable) {
  for (int w = 0; w < 16384; ++w) wall(w, at(w % 7), at(1), 0);
  sector(0, 16385);
  const auto lines = render(0);
  ASSERT_EQ(lines.size(), 16385u);
  EXPECT_EQ(lines[16383], wall_line("rgb(200,200,200)", 1, "3", "1", "0", "1"));
  EXPECT_EQ(lines[16384], wall_line("rgb(200,0,0)", 1, "1310.7", "1310.7", "0", "1"));
  ASSERT_FALSE(p.boxes.empty());
  for (const auto& b : p.boxes) EXPECT_EQ(b.caption, "Unhandled Error #9");
  const auto boxes = box_lines();
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), report(9, Op::kTestSectorBehind)), 1);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), report(9, Op::kWriteWallLine)), 0);
  EXPECT_EQ(row_text(8), "X:  05385");  // " 0" over the "-65385" of the wall before
}

// Ordinals beyond 32768: the record is not written in pass 0, and in pass 1
// each comparison counts as equal, so the wall is left out.
TEST_F(Walls, OrdinalBeyondTheRecord) {
  auto map = [&](int moved) {
    wall(0, at(1), at(1), 1);
    wall(1, at(moved), at(moved), 0);
    sector(0, 2);
  };
  map(2);
  st->settings.pass = 0;
  st->wall_ordinal = 32767;
  platform::open_output(File::Page, "walls.html");
  render_walls(*st);
  EXPECT_EQ(st->wall_end_points.get(32768, 1), at(1));
  std::vector<std::string> want;
  for (int k = 1; k <= 4; ++k) want.push_back(report(9, field_op(Op::kStoreEndPoint, k)));
  EXPECT_EQ(box_lines(), want);

  p.boxes.clear();
  map(3);  // both walls differ now
  st->settings.pass = 1;
  st->wall_ordinal = 32767;
  render_walls(*st);
  platform::close_file(File::Page);
  want.clear();
  for (int k = 1; k <= 4; ++k) want.push_back(report(9, field_op(Op::kCompareEndPoint, k)));
  EXPECT_EQ(box_lines(), want);
  const std::string page = folder.read("walls.html");
  EXPECT_EQ(page, wall_line("rgb(200,200,200)", 1, "1", "1", "2", "2") + "\r\n" +
                      wall_line("rgb(200,200,200)", 1, "2", "2", "1", "1") + "\r\n" +
                      wall_line("rgb(200,200,200)", 1, "1", "1", "3", "3") + "\r\n");
}

TEST_F(Walls, NoInAReportEndsTheRun) {
  wall(0, at(1), at(1), 65535);
  sector(0, 1);
  p.answer(false);
  st->settings.pass = 0;
  st->wall_ordinal = 1;
  EXPECT_THROW(render_walls(*st), err::StopRun);
  EXPECT_EQ(p.boxes.size(), 1u);
}

}  // namespace
