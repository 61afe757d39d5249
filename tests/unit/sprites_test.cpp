// The sprite lines of the page and the sprite rows of the screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "drawing_frame.h"
#include "errors.h"
#include "platform/scripted.h"
#include "sprites.h"
#include "state.h"
#include "map_writer.h"
#include "tool_run.h"

namespace {

using platform::File;
using platform::Scripted;

// Test-side sprite holding the four fields that sprites() writes into the sprite table: x and y go
// to columns 1 and 2, cstat to column 4 and ang to column 16. The others stay zero.
struct Sprite {
  int32_t x = 0, y = 0, ang = 0, cstat = 0;
};

// The page's lines without their CR LF.
std::vector<std::string> lines_of(const std::string& page) {
  // The text after the last CR LF is dropped, so a page without a final CR LF would lose its last
  // line; draw() checks for that. An empty page gives no lines.
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = page.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(page.substr(from, end - from));
  return lines;
}

// A run state with the default frame and a page open for writing.
struct SpriteDrawing : ::testing::Test {
  testing_support::TempFolder folder;
  Scripted platform;
  std::unique_ptr<RunState> st = std::make_unique<RunState>();

  // The expected numbers below follow this default frame: a point's drawn coordinate is (raw +
  // 65535) / 50, rounded once, so raw 1000 gives 66535 / 50 = 1330.7 and then 1331.
  SpriteDrawing() {
    err::reset();
    init_drawing_frame(*st);
  }

  // Fills table rows from 1 upward and sets the count. Rows left by an earlier, longer call are
  // not cleared, so only numsprites limits what is drawn.
  void sprites(const std::vector<Sprite>& list) {
    int row = 1;
    for (const Sprite& s : list) {
      st->tables.sprites.set(row, 1, s.x);
      st->tables.sprites.set(row, 2, s.y);
      st->tables.sprites.set(row, 4, s.cstat);
      st->tables.sprites.set(row, 16, s.ang);
      ++row;
    }
    st->header.numsprites = static_cast<float>(list.size());
  }

  // Draws with the page open and gives back its lines, CR LF removed.
  std::vector<std::string> draw() {
    // EXPECT rather than ASSERT, so a failed open still draws. Each call opens p.html again, and
    // the count checks in the tests assume it holds only this draw's lines.
    EXPECT_EQ(platform::open_output(File::Page, "p.html"), 0);
    draw_sprites(*st);
    platform::close_file(File::Page);
    const std::string page = folder.read("p.html");
    EXPECT_TRUE(page.empty() || page.ends_with("\r\n"));
    return lines_of(page);
  }
};

std::string between(const std::string& line, const std::string& open, const std::string& close) {
  const std::size_t a = line.find(open);
  if (a == std::string::npos) return "<none>";
  const std::size_t b = line.find(close, a + open.size());
  return line.substr(a + open.size(), b - a - open.size());
}

// Takes the first rotate argument, the angle, so "rotate(-90,1311,1311)" gives "-90".
std::string rotation(const std::string& line) {
  const std::string inside = between(line, "rotate(", ")");
  return inside.substr(0, inside.find(','));
}

// Keeps the parentheses: "fill:rgb(128,168,192);" gives "(128,168,192)".
std::string colour(const std::string& line) { return between(line, "fill:rgb", ";"); }

// Screen rows come back 62 characters wide, padded with spaces, so text must be at most 62
// characters.
std::string padded(const std::string& text) { return text + std::string(62 - text.size(), ' '); }

// x 1000 and y 2000 give the centre 1331,1351. The triangle's points sit at offsets (-2,-2),
// (+2,-2) and (0,+4) from it. Progress goes to rows 20 and 21, and the line break after row 21
// leaves the cursor at row 22, column 1.
TEST_F(SpriteDrawing, DrawsTheTurnedTriangleByteForByte) {
  sprites({{1000, 2000, 512, 0}});
  ASSERT_EQ(platform::open_output(File::Page, "p.html"), 0);
  draw_sprites(*st);
  platform::close_file(File::Page);

  EXPECT_EQ(folder.read("p.html"),
            "<polygon points=\"1329,1349 1333,1349 1331,1355\" "
            "style=\"fill:rgb(128,168,192);fill-opacity:0.8;\" "
            "transform=\"rotate(-6.408691E-04,1331,1351)\"/>\r\n");
  EXPECT_EQ(Scripted::screen_row(20), padded("Juggling sprites . . ."));
  EXPECT_EQ(Scripted::screen_row(21), padded("X: 1000 Y: 2000 A:-6.408691E-04"));
  EXPECT_EQ(platform::cursor_row(), 22);
  EXPECT_EQ(platform::cursor_column(), 1);
  EXPECT_TRUE(platform.boxes.empty());
}

// The stored angle is not wrapped into 0..2047: 65535 gives 11429.74. Small results print in E
// notation, so 512 gives -6.408691E-04, not 0.
TEST_F(SpriteDrawing, StoredAnglesTurnIntoRotations) {
  struct Case { int32_t ang; const char* rotation; };
  const Case cases[] = {
      {0, "-90"},        {1, "-89.82422"},   {256, "-45.00032"}, {512, "-6.408691E-04"},
      {1024, "89.99872"}, {1536, "179.9981"}, {2047, "269.8217"}, {65535, "11429.74"},
  };
  std::vector<Sprite> list;
  for (const Case& c : cases) list.push_back({0, 0, c.ang, 0});
  sprites(list);
  const auto lines = draw();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(rotation(lines[i]), cases[i].rotation) << "stored angle " << cases[i].ang;
}

// Each cell is sum - 65535, so the raw value plus 65535 equals sum exactly. 25/50 = 0.5 gives 0,
// 125/50 = 2.5 gives 2, and -175/50 = -3.5 gives -4. The sum is taken in 32 bits, which the last
// case shows by wrapping.
TEST_F(SpriteDrawing, CentreIsTheWrappedSumOverTheScaleRoundedOnce) {
  struct Case { int64_t sum; const char* points; const char* centre; };
  const Case cases[] = {
      {25, "-2,-2 2,-2 0,4", "0,0"},  // halves go to the even neighbour
      {75, "0,0 4,0 2,6", "2,2"},
      {125, "0,0 4,0 2,6", "2,2"},
      {-25, "-2,-2 2,-2 0,4", "0,0"},
      {-75, "-4,-4 0,-4 -2,2", "-2,-2"},
      {-175, "-6,-6 -2,-6 -4,0", "-4,-4"},
      {66535, "1329,1329 1333,1329 1331,1335", "1331,1331"},
      // 2097153.48 exactly; through a 32-bit float it would be 2097153.5 and give 2097154.
      {104857674, "2097151,2097151 2097155,2097151 2097153,2097157", "2097153,2097153"},
      // 2147483647 + 65535 wraps to -2147418114.
      {int64_t{2147483647} + 65535, "-42948364,-42948364 -42948360,-42948364 -42948362,-42948358",
       "-42948362,-42948362"},
  };
  std::vector<Sprite> list;
  for (const Case& c : cases) {
    // Every sum minus 65535 fits in int32; the largest is 2147483647.
    const auto cell = static_cast<int32_t>(c.sum - 65535);
    list.push_back({cell, cell, 0, 0});
  }
  sprites(list);
  const auto lines = draw();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(between(lines[i], "points=\"", "\""), cases[i].points) << "sum " << cases[i].sum;
    EXPECT_EQ(between(lines[i], "rotate(-90,", ")"), cases[i].centre) << "sum " << cases[i].sum;
  }
}

// Only cstat bits 0 and 7 (values 1 and 128) pick the colour: 256 draws like 0, and 65535 like
// 129. Pass 1 uses its own set of colours, and choice 5 changes nothing here.
TEST_F(SpriteDrawing, ColourFollowsKindAndPassAndNotTheScheme) {
  struct Case { int32_t cstat; const char* main_map; const char* comparison_map; };
  const Case cases[] = {
      {0, "(128,168,192)", "(192,168,128)"},   {1, "(192,128,255)", "(255,128,192)"},
      {128, "(192,200,255)", "(255,200,192)"}, {129, "(255,200,255)", "(255,255,200)"},
      {256, "(128,168,192)", "(192,168,128)"}, {65535, "(255,200,255)", "(255,255,200)"},
  };
  std::vector<Sprite> list;
  for (const Case& c : cases) list.push_back({0, 0, 0, c.cstat});
  sprites(list);
  // One fill of the table serves all four draws; only the settings change between them.
  for (int choice : {1, 5}) {  // 5: black on white
    for (int pass : {0, 1}) {
      st->settings.choice = choice;
      st->settings.pass = pass;
      const auto lines = draw();
      ASSERT_EQ(lines.size(), std::size(cases));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(colour(lines[i]), pass == 1 ? cases[i].comparison_map : cases[i].main_map)
            << "cstat " << cases[i].cstat << ", pass " << pass << ", choice " << choice;
        EXPECT_NE(lines[i].find(";fill-opacity:0.8;"), std::string::npos);
      }
    }
  }
}

// Each display is taken before the sprite's rows are printed. So display 0 still shows the earlier
// text, and display k shows sprite k-1. Row 21 is only overwritten, never cleared: the 15
// characters of "X: 1 Y: 2 A:-90" replace the start of the 33-character line before them, leaving
// "000000 A: 89.99872" after them. Positive numbers take a leading space and negative ones do not.
TEST_F(SpriteDrawing, EachDisplayShowsThePreviousSpriteAndRowsAreNotCleared) {
  platform::locate(20, 1);
  platform::print("what was there before", true);
  sprites({{-1000000, -2000000, 1024, 0}, {1, 2, 0, 0}, {3, 4, 0, 0}});
  draw();

  ASSERT_EQ(platform.displays.size(), 3u);
  EXPECT_EQ(platform.displays[0].row(20), padded("what was there before"));
  EXPECT_EQ(platform.displays[1].row(21), padded("X:-1000000 Y:-2000000 A: 89.99872"));
  EXPECT_EQ(platform.displays[2].row(20), padded("Juggling sprites . . ."));
  // The shorter text leaves the end of the longer one standing.
  EXPECT_EQ(platform.displays[2].row(21), padded("X: 1 Y: 2 A:-90000000 A: 89.99872"));
  // No display follows the last sprite, so only the screen shows sprite 3.
  EXPECT_EQ(Scripted::screen_row(21), padded("X: 3 Y: 4 A:-90000000 A: 89.99872"));
}

// With no sprites, nothing is shown and nothing is printed, and the auto-display setting is not
// touched.
TEST_F(SpriteDrawing, NoSpriteDrawsAndShowsNothing) {
  platform::auto_display();
  const auto changes = platform.auto_display_changes.size();
  sprites({});
  EXPECT_TRUE(draw().empty());
  EXPECT_TRUE(platform.displays.empty());
  EXPECT_EQ(platform.auto_display_changes.size(), changes);
  EXPECT_EQ(Scripted::screen_row(20), padded(""));
  EXPECT_EQ(platform::cursor_row(), 1);
}

// A third row is filled, but numsprites 2 stops the loop, so the row with cstat 128 never appears.
TEST_F(SpriteDrawing, OnlyTheCurrentCountIsDrawn) {
  sprites({{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 128}});
  st->header.numsprites = 2;  // a comparison map with fewer sprites than the main map
  const auto lines = draw();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(colour(lines[1]), "(192,128,255)");
}

// Row 16385 lies beyond the table. Each of its four reads raises error 9 and, with the default
// answer, goes on with zero. The sprite is then drawn at raw (0, 0): 65535 / 50 = 1310.7, giving a
// centre of 1311, angle -90 and the cstat 0 colour. keep_displays is false, so the 16385 displays
// are only counted.
TEST_F(SpriteDrawing, SpriteBeyondTheTableIsReportedFourTimesThenDrawnAtTheShifts) {
  platform.keep_displays = false;
  std::vector<Sprite> list(16384, Sprite{0, 0, 0, 129});
  sprites(list);
  st->header.numsprites = 16385;
  const auto lines = draw();
  EXPECT_EQ(platform.display_count, 16385);

  ASSERT_EQ(platform.boxes.size(), 4u);
  const char* reads[] = {"Line:1001", "Line:1002", "Line:1003", "Line:1004"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(platform.boxes[i].caption, "Unhandled Error #9");
    EXPECT_EQ(platform.boxes[i].text, std::string(reads[i]) + "\nSubscript out of range\nContinue?");
  }
  ASSERT_EQ(lines.size(), 16385u);
  EXPECT_EQ(colour(lines[16383]), "(255,200,255)");
  EXPECT_EQ(lines[16384],
            "<polygon points=\"1309,1309 1313,1309 1311,1315\" "
            "style=\"fill:rgb(128,168,192);fill-opacity:0.8;\" "
            "transform=\"rotate(-90,1311,1311)\"/>");
  EXPECT_EQ(Scripted::screen_row(21), padded("X: 0 Y: 0 A:-90"));
}

// With no page open, each sprite's write raises 52 and the sprite is still shown. Answering no
// makes the first report throw StopRun. That call's display came before its write, so there are
// three displays in all.
TEST_F(SpriteDrawing, PageNotOpenGivesOneReportPerSpriteAndNoEndsTheRun) {
  sprites({{0, 0, 0, 0}, {5, 6, 0, 0}});
  draw_sprites(*st);
  ASSERT_EQ(platform.boxes.size(), 2u);
  for (const auto& box : platform.boxes) {
    EXPECT_EQ(box.caption, "Unhandled Error #52");
    EXPECT_EQ(box.text, "Line:1009\nBad file name or number\nContinue?");
  }
  EXPECT_EQ(Scripted::screen_row(21), padded("X: 5 Y: 6 A:-90"));

  platform.answer(false);
  EXPECT_THROW(draw_sprites(*st), err::StopRun);
  EXPECT_EQ(platform.boxes.size(), 3u);
  EXPECT_EQ(platform.displays.size(), 3u);  // the second sprite was never reached
}

TEST_F(SpriteDrawing, FailedWriteLosesTheLineAndGoesOn) {
  struct Case { int error; int code; };
  // The counter starts again for each case, so only the first sprite's write fails: EACCES gives
  // 70, and ENOSPC gives 75.
  for (Case c : {Case{EACCES, 70}, Case{ENOSPC, 75}}) {
    platform.boxes.clear();
    int writes = 0;
    platform.faults.write = [&](File, std::size_t*) { return ++writes == 1 ? c.error : 0; };
    sprites({{0, 0, 0, 0}, {0, 0, 0, 1}});
    const auto lines = draw();
    ASSERT_EQ(platform.boxes.size(), 1u) << c.code;
    EXPECT_EQ(platform.boxes[0].caption, "Unhandled Error #" + std::to_string(c.code));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(colour(lines[0]), "(192,128,255)");
  }
}

// Whole runs: sprites read from the map file and drawn after its walls.

mapwriter::Sprite map_sprite(int32_t x, int32_t y, uint16_t ang, uint16_t cstat) {
  // Fields other than the four set here keep the defaults of mapwriter::Sprite.
  mapwriter::Sprite s;
  s.x = x;
  s.y = y;
  s.ang = ang;
  s.cstat = cstat;
  return s;
}

// Both maps' sprites follow the three wall lines. The second main sprite, at (-200, 30), has its
// centre at 65335/50 = 1306.7, giving 1307, and 65565/50 = 1311.3, giving 1311. Its cstat of 129
// gives (255,200,255). The comparison copy of the first sprite takes its pass-1 colour.
TEST(SpriteRun, ComparisonMapSpritesFollowInTheirOwnColoursAfterTheWalls) {
  testing_support::ToolRun r;
  mapwriter::Map main_map;
  main_map.sectors.push_back({});
  main_map.sectors[0].wallnum = 3;
  main_map.walls = mapwriter::loop({{0, 0}, {500, 0}, {0, 500}}, 0);
  main_map.sprites = {map_sprite(1000, 2000, 512, 0), map_sprite(-200, 30, 1024, 129)};
  mapwriter::Map other;
  other.sprites = {map_sprite(1000, 2000, 512, 0)};  // the same sprite, drawn again
  r.map("main", main_map);
  r.map("other", other);
  r.answer_dialogue("main", "other", "x");
  r.run();

  const auto lines = lines_of(r.page());
  // Two header lines, three walls, three sprites and three closing lines: "</svg>", an empty line
  // and "</body>".
  ASSERT_EQ(lines.size(), 2u + 3u + 3u + 3u);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(lines[i].rfind("<g ", 0), 0u) << lines[i];
  EXPECT_EQ(lines[5],
            "<polygon points=\"1329,1349 1333,1349 1331,1355\" "
            "style=\"fill:rgb(128,168,192);fill-opacity:0.8;\" "
            "transform=\"rotate(-6.408691E-04,1331,1351)\"/>");
  EXPECT_EQ(lines[6],
            "<polygon points=\"1305,1309 1309,1309 1307,1315\" "
            "style=\"fill:rgb(255,200,255);fill-opacity:0.8;\" "
            "transform=\"rotate(89.99872,1307,1311)\"/>");
  EXPECT_EQ(lines[7],
            "<polygon points=\"1329,1349 1333,1349 1331,1355\" "
            "style=\"fill:rgb(192,168,128);fill-opacity:0.8;\" "
            "transform=\"rotate(-6.408691E-04,1331,1351)\"/>");
  EXPECT_EQ(lines[8], "</svg>");
  EXPECT_TRUE(r.platform.boxes.empty());

  // Two displays in pass 0, one in pass 1 showing the screen the hand-over cleared.
  ASSERT_EQ(r.platform.displays.size(), 3u);
  EXPECT_EQ(r.platform.displays[1].row(21), padded("X: 1000 Y: 2000 A:-6.408691E-04"));
  EXPECT_EQ(r.platform.displays[2].row(20), padded(""));
  EXPECT_EQ(r.platform.displays[2].row(21), padded(""));
  EXPECT_EQ(Scripted::screen_row(21), padded("X: 1000 Y: 2000 A:-6.408691E-04"));
}

}  // namespace
