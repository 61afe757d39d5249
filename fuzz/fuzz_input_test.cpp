// The fuzz harness drives what it means to: the choice and the offsets reach
// the run through the extra-parameters screen, both passes run, and a map
// whose counts bring a flood of reports is stopped at the cap.
#include <gtest/gtest.h>

#include <string>

#include "demo_map.h"
#include "fuzz_input.h"
#include "map_writer.h"
#include "tool_run.h"

namespace {

using namespace fuzzing;

struct Case {
  const char* name;
  Input input;
  int choice, auto_fit, pass;
  float offset_x, offset_y;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FuzzInputTest : public testing::TestWithParam<Case> {};

TEST_P(FuzzInputTest, SettingsReachTheRun) {
  const Case& c = GetParam();
  testing_support::TempFolder folder;
  const std::string bytes = frame(c.input);
  Outcome out;
  ASSERT_TRUE(run_input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &out));
  const RunSettings& s = out.state->settings;
  EXPECT_EQ(s.choice, c.choice);
  EXPECT_EQ(s.auto_fit, c.auto_fit);
  EXPECT_EQ(s.offset_x, c.offset_x);
  EXPECT_EQ(s.offset_y, c.offset_y);
  EXPECT_EQ(s.pass, c.pass);
  EXPECT_EQ(out.reports, 0);
  const std::string page = folder.read("a.html");
  EXPECT_EQ(page.substr(page.size() - 9), "</body>\r\n");
}

const std::string kDemo = mapwriter::map_bytes(mapwriter::demo_map());
constexpr uint8_t kScreen = kCompare | kExtraScreen;

INSTANTIATE_TEST_SUITE_P(
    Inputs, FuzzInputTest,
    testing::Values(
        Case{"no_screen", {4, kCompare, 100, -50, kDemo, kDemo}, 1, 0, 1, 0, 0},
        Case{"no_comparison", {4, kExtraScreen, 100, -50, kDemo, ""}, 4, 0, 0, 100, -50},
        Case{"choice_4", {4, kScreen, 100, -50, kDemo, kDemo}, 4, 0, 1, 100, -50},
        Case{"choice_6_fits", {6, kScreen, -3, 7, kDemo, kDemo}, 5, 1, 1, -3, 7},
        Case{"choice_7", {7, kScreen, 0, 0, kDemo, kDemo}, 7, 0, 1, 0, 0},
        Case{"arrows", {3, kScreen | kArrows, 100, -50, kDemo, kDemo}, 3, 0, 1, 101, -51},
        // The cycle that reads Enter applies its arrow but not the limits.
        Case{"arrow_with_enter", {2, kScreen | kArrows | kArrowWithEnter, 32767, -32768, kDemo, kDemo},
             2, 0, 1, 32767, -32768}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FuzzInput, FloodOfReportsStopsAtTheCap) {
  testing_support::TempFolder folder;
  std::string map;
  for (int32_t v : {7, 0, 0, 0}) mapwriter::put_s32(map, v);
  mapwriter::put_u16(map, 0);
  mapwriter::put_u16(map, 0);
  mapwriter::put_u16(map, 65535);  // 61439 sectors beyond the table: 23 reports each
  const std::string bytes = frame({1, kCompare, 0, 0, map, map});
  Outcome out;
  ASSERT_TRUE(run_input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &out));
  EXPECT_EQ(out.reports, kMaxReports);
  EXPECT_TRUE(out.stopped_at_cap);
}

TEST(FuzzInput, RefusesInputsOutsideItsFrame) {
  testing_support::TempFolder folder;
  const std::string bytes(kMaxInput + 1, '\0');
  EXPECT_FALSE(run_input(reinterpret_cast<const uint8_t*>(bytes.data()), kHeaderSize - 1));
  EXPECT_FALSE(run_input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace
