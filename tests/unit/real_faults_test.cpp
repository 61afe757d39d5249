// Real faults of the machine, not injected ones: a full disk under the page,
// a folder under the map's name, converters that fail or crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tool_run.h"

using testing_support::ToolRun;

namespace {

// m.html is a link to /dev/full, so every write of the page fails for lack of space. Each of the
// five failed writes shows one box with error 75. The run still reaches DONE! on row 24 without
// asking for more scripted answers than it was given.
TEST(RealFaults, PageOnAFullDiskReports75PerLineAndTheRunEndsNormally) {
  ToolRun run;
  ASSERT_EQ(::symlink("/dev/full", (run.folder.path() + "/m.html").c_str()), 0);
  run.answer_dialogue("m");
  run.run();
  ASSERT_EQ(run.platform.boxes.size(), 5u);  // body, svg and the three closing lines
  for (const auto& box : run.platform.boxes) EXPECT_EQ(box.caption, "Unhandled Error #75");
  EXPECT_FALSE(run.platform.script_ran_out);
  EXPECT_EQ(testing_support::screen_text(24), "DONE!");
}

// A folder named level.map cannot be copied as a file, so vorntemp.map is left empty. The page
// holds only the body and the 3072 by 3072 svg frame.
TEST(RealFaults, MapNameNamingAFolderIsReadAsAnEmptyCopy) {
  ToolRun run;
  ASSERT_EQ(::mkdir((run.folder.path() + "/level.map").c_str(), 0755), 0);
  run.answer_dialogue("level");
  run.run();
  EXPECT_TRUE(run.platform.boxes.empty());
  EXPECT_EQ(run.folder.read("vorntemp.map"), "");
  EXPECT_EQ(run.page(),
            "<body bgcolor=\"#000000\">\r\n<svg height=\"3072\" width=\"3072\" > \r\n</svg>\r\n\r\n"
            "</body>\r\n");
}

// Both converters really run: convmap6 exits with status 3 and convmap7 kills itself with SIGSEGV.
// Neither failure shows a box. The copy keeps the version-5 bytes, and the page is still drawn
// from them and closed with </body>.
TEST(RealFaults, ConvertersThatFailOrCrashLeaveTheMapReadUnconverted) {
  ToolRun run;
  mapwriter::Map m;
  m.version = 5;
  m.walls = mapwriter::loop({{0, 0}, {1024, 0}, {0, 1024}}, 0);
  mapwriter::Sector s;
  s.wallnum = 3;
  m.sectors = {s};
  run.map("old", m);
  run.folder.write("convmap6", "#!/bin/sh\nexit 3\n");
  run.folder.write("convmap7", "#!/bin/sh\nkill -SEGV $$\n");
  ASSERT_EQ(::chmod((run.folder.path() + "/convmap6").c_str(), 0755), 0);
  ASSERT_EQ(::chmod((run.folder.path() + "/convmap7").c_str(), 0755), 0);
  run.platform.real_programs = true;
  run.answer_dialogue("old");
  run.run();
  EXPECT_TRUE(run.platform.boxes.empty());
  EXPECT_EQ(run.platform.commands,
            (std::vector<std::string>{"convmap6 vorntemp.map", "convmap7 vorntemp.map"}));
  EXPECT_EQ(run.folder.read("vorntemp.map"), mapwriter::map_bytes(m));
  const std::string page = run.page();
  EXPECT_NE(page.find("x1=\"1310.7\" y1=\"1310.7\" x2=\"1331.18\""), std::string::npos) << page;
  EXPECT_EQ(page.substr(page.size() - 9), "</body>\r\n");
}

}  // namespace
