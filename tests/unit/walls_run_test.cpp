// Whole runs over map files: the wall lines of both passes as they land in the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_writer.h"
#include "tool_run.h"

namespace {

using testing_support::ToolRun;

const std::string kTop = "<body bgcolor=\"#000000\">\r\n<svg height=\"3072\" width=\"3072\" > \r\n";
const std::string kClosing = "</svg>\r\n\r\n</body>\r\n";

std::string lines(const std::vector<std::string>& l) {
  std::string out;
  for (const auto& s : l) out += s + "\r\n";
  return out;
}

// A square around the example wall; its second wall is two-sided with cstat 65.
std::vector<mapwriter::Wall> square(uint16_t first) {
  auto walls = mapwriter::loop({{1024, -512}, {2048, -512}, {2048, 512}, {1024, 512}}, first);
  walls[1].nextsector = 4;
  walls[1].cstat = 65;
  return walls;
}

mapwriter::Map square_map() {
  mapwriter::Map m;
  m.sectors.push_back({.wallptr = 0, .wallnum = 4});
  m.walls = square(0);
  return m;
}

const std::string kW0 =
    "<g style=\"stroke:rgb(200,200,200);stroke-width: 1\"><line x1=\"1331.18\" y1=\"1300.46\" "
    "x2=\"1351.66\" y2=\"1300.46\" ></line></g>";
const std::string kW1 =
    "<g style=\"stroke:rgb(200,0,200);stroke-width: 2\"><line x1=\"1351.66\" y1=\"1300.46\" "
    "x2=\"1351.66\" y2=\"1320.94\" ></line></g>";
const std::string kW2 =
    "<g style=\"stroke:rgb(200,200,200);stroke-width: 1\"><line x1=\"1351.66\" y1=\"1320.94\" "
    "x2=\"1331.18\" y2=\"1320.94\" ></line></g>";
const std::string kW3 =
    "<g style=\"stroke:rgb(200,200,200);stroke-width: 1\"><line x1=\"1331.18\" y1=\"1320.94\" "
    "x2=\"1331.18\" y2=\"1300.46\" ></line></g>";

TEST(WallRuns, IdenticalComparisonMapAddsNoWallLine) {
  ToolRun r;
  r.map("main", square_map());
  r.map("same", square_map());
  r.answer_dialogue("main", "same", "x");
  r.run();
  EXPECT_EQ(r.page(), kTop + lines({kW0, kW1, kW2, kW3}) + kClosing);
  EXPECT_TRUE(r.platform.boxes.empty());
}

// One wall more at the front of the comparison map: each later wall meets the
// first map's next wall, and the last one meets the empty record.
TEST(WallRuns, WallInsertedEarlyShiftsEveryLaterComparison) {
  mapwriter::Map other;
  other.sectors.push_back({.wallptr = 0, .wallnum = 1});
  other.sectors.push_back({.wallptr = 1, .wallnum = 4});
  other.walls = mapwriter::loop({{0, 0}}, 0);
  for (const auto& w : square(1)) other.walls.push_back(w);

  ToolRun r;
  r.map("main", square_map());
  r.map("other", other);
  r.answer_dialogue("main", "other", "x");
  r.run();
  const std::string unmatched_w3 =
      "<g style=\"stroke:rgb(200,200,64);stroke-width: 1\"><line x1=\"1331.18\" y1=\"1320.94\" "
      "x2=\"1331.18\" y2=\"1300.46\" ></line></g>";
  EXPECT_EQ(r.page(),
            kTop + lines({kW0, kW1, kW2, kW3,
                          "<g style=\"stroke:rgb(200,200,64);stroke-width: 1\"><line x1=\"1310.7\" "
                          "y1=\"1310.7\" x2=\"1310.7\" y2=\"1310.7\" ></line></g>",
                          kW0, kW1, kW2, unmatched_w3}) +
                kClosing);
  EXPECT_TRUE(r.platform.boxes.empty());
}

// A point2 stored as -1: four reports, and the line ends at the shifts.
TEST(WallRuns, StoredPoint2OfMinusOne) {
  mapwriter::Map m = square_map();
  m.walls[3].point2 = 0xFFFF;
  ToolRun r;
  r.map("main", m);
  r.answer_dialogue("main", "", "x");
  r.run();
  EXPECT_EQ(r.page(), kTop +
                          lines({kW0, kW1, kW2,
                                 "<g style=\"stroke:rgb(200,200,200);stroke-width: 1\"><line "
                                 "x1=\"1331.18\" y1=\"1320.94\" x2=\"1310.7\" y2=\"1310.7\" "
                                 "></line></g>"}) +
                          kClosing);
  ASSERT_EQ(r.platform.boxes.size(), 4u);
  for (const auto& b : r.platform.boxes) EXPECT_EQ(b.caption, "Unhandled Error #9");
}

}  // namespace
