// Whole runs against real faults of the file system and of outside programs:
// a page on a full disk, read-only files for an unprivileged user, names that
// name folders, converters that fail or crash.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo_map.h"
#include "map_writer.h"
#include "platform/platform.h"
#include "run.h"
#include "tool_run.h"

using testing_support::ToolRun;

namespace {

const std::string kDemo = mapwriter::map_bytes(mapwriter::demo_map());

// The page that a plain run over `map` writes: what a faulty run must match.
std::string page_of(const std::string& map) {
  ToolRun r;
  r.folder.write("m.map", map);
  r.answer_dialogue("m", "", "x");
  r.run();
  EXPECT_TRUE(r.platform.boxes.empty());
  return r.page();
}

int line_count(const std::string& page) {
  int n = 0;
  for (std::size_t at = 0; (at = page.find("\r\n", at)) != std::string::npos; at += 2) ++n;
  return n;
}

// The codes of the reports, in order.
std::vector<int> codes(const platform::Scripted& p) {
  std::vector<int> out;
  for (const auto& box : p.boxes) out.push_back(std::stoi(box.caption.substr(17)));
  return out;
}

// A whole run over `map_name` in the current folder, no comparison, no extra
// parameters: for the child that cannot remove a folder of its own.
struct RunHere {
  platform::Scripted platform;
  std::unique_ptr<RunState> state = std::make_unique<RunState>();
  explicit RunHere(const std::string& map_name) {
    platform.per_poll(map_name + "\r\rx");
    run_tool(*state);
  }
};

constexpr uid_t kNobody = 65534;

// Runs `body` as an unprivileged user: in a child that gives up root when the
// tests run as root (as CI does), in this process otherwise. The folder is
// handed to that user first; what `body` expects is judged in the child.
void as_unprivileged_user(const testing_support::TempFolder& folder, const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  ASSERT_EQ(::chown(folder.path().c_str(), kNobody, kNobody), 0);
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                         ::setresuid(kNobody, kNobody, kNobody) == 0;
    if (dropped) body();
    std::fflush(stdout);
    ::_exit(!dropped ? 2 : testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become user " << kNobody << "; 1: see above";
}

void write_read_only(const testing_support::TempFolder& folder, const std::string& name,
                     const std::string& bytes) {
  folder.write(name, bytes);
  ASSERT_EQ(::chmod((folder.path() + "/" + name).c_str(), 0444), 0);
}

// The run went through to its normal end: the end texts shown, nothing left
// open, no stop.
void expect_normal_end(const platform::Scripted& p) {
  EXPECT_FALSE(platform::stop_requested());
  EXPECT_FALSE(p.script_ran_out);
  EXPECT_FALSE(platform::is_open(platform::File::Page));
  EXPECT_FALSE(platform::is_open(platform::File::MapCopy));
  ASSERT_FALSE(p.displays.empty());
  const auto& shot = p.displays.back();  // the display request at the end
  EXPECT_EQ(shot.row(24).substr(0, 5), "DONE!");
  EXPECT_EQ(shot.row(25).substr(0, 7), "Wrote: ");
}

TEST(Faults, PageOnAFullDiskReportsEachLineOnceAndTheRunEndsNormally) {
  const std::string page = page_of(kDemo);
  ToolRun r;
  r.folder.write("m.map", kDemo);
  std::filesystem::create_symlink("/dev/full", r.folder.path() + "/m.html");
  r.answer_dialogue("m", "", "x");
  r.run();

  // One 75 per line: the text fails, and its CR LF is not tried.
  EXPECT_EQ(codes(r.platform), std::vector<int>(static_cast<std::size_t>(line_count(page)), 75));
  EXPECT_EQ(r.platform.boxes.front().text.find("Path/File access error"), 9u) << r.platform.boxes.front().text;
  expect_normal_end(r.platform);
  EXPECT_TRUE(std::filesystem::is_symlink(r.folder.path() + "/m.html"));
}

TEST(Faults, ReadOnlyPageForAnUnprivilegedUserGives70Then52PerLine) {
  const std::string page = page_of(kDemo);
  testing_support::TempFolder folder;
  folder.write("m.map", kDemo);
  write_read_only(folder, "m.html", "what was there");
  as_unprivileged_user(folder, [&] {
    RunHere r("m");
    std::vector<int> expected(static_cast<std::size_t>(line_count(page)), 52);
    expected.insert(expected.begin(), 70);
    EXPECT_EQ(codes(r.platform), expected);
    expect_normal_end(r.platform);
    EXPECT_EQ(folder.read("m.html"), "what was there");
  });
}

TEST(Faults, ReadOnlyMapCopyForAnUnprivilegedUserIsReadAsItWas) {
  // The copy left by an earlier run holds the demo level; the map named now is
  // another one. The copy over it fails without a word, the open falls back to
  // reading alone, and the earlier level is drawn.
  const std::string page = page_of(kDemo);
  mapwriter::Map other;
  other.walls = mapwriter::loop({{0, 0}, {512, 0}, {512, 512}}, 0);
  other.sectors.resize(1);
  other.sectors[0].wallnum = 3;
  testing_support::TempFolder folder;
  folder.write("other.map", mapwriter::map_bytes(other));
  write_read_only(folder, "vorntemp.map", kDemo);
  as_unprivileged_user(folder, [&] {
    RunHere r("other");
    EXPECT_TRUE(r.platform.boxes.empty());
    EXPECT_EQ(folder.read("other.html"), page);
    EXPECT_EQ(folder.read("vorntemp.map"), kDemo);
    expect_normal_end(r.platform);
  });
}

TEST(Faults, MapNameThatNamesAFolderIsAMissingMap) {
  ToolRun r;
  std::filesystem::create_directory(r.folder.path() + "/level.map");
  r.answer_dialogue("level", "", "x");
  r.run();
  EXPECT_TRUE(r.platform.boxes.empty());
  EXPECT_EQ(r.folder.read("vorntemp.map"), "");  // created empty by the open
  EXPECT_EQ(line_count(r.page()), 5);
  expect_normal_end(r.platform);
}

TEST(Faults, PageNameThatNamesAFolderGives53Then52PerLine) {
  ToolRun r;
  r.folder.write("level.map", kDemo);
  std::filesystem::create_directory(r.folder.path() + "/level.html");
  r.answer_dialogue("level", "", "x");
  r.run();
  std::vector<int> expected(static_cast<std::size_t>(line_count(page_of(kDemo))), 52);
  expected.insert(expected.begin(), 53);
  EXPECT_EQ(codes(r.platform), expected);
  EXPECT_TRUE(std::filesystem::is_directory(r.folder.path() + "/level.html"));
  expect_normal_end(r.platform);
}

// A stand-in for an outside converter: a script placed in the tool's folder.
void place_converter(const testing_support::TempFolder& folder, const std::string& name,
                     const std::string& script) {
  folder.write(name, "#!/bin/sh\n" + script + "\n");
  ASSERT_EQ(::chmod((folder.path() + "/" + name).c_str(), 0755), 0);
}

struct ConverterFault {
  const char* name;
  const char* convmap6;  // the script, or nullptr for none in the folder
  const char* convmap7;
};
void PrintTo(const ConverterFault& c, std::ostream* os) { *os << c.name; }

class FailingConverter : public testing::TestWithParam<ConverterFault> {};

// Nothing is reported; the copy is read unconverted, its version field skipped.
TEST_P(FailingConverter, LeavesTheMapReadUnconverted) {
  const ConverterFault& c = GetParam();
  mapwriter::Map level = mapwriter::demo_map();
  const std::string page = page_of(mapwriter::map_bytes(level));
  level.version = 5;
  ToolRun r;
  r.folder.write("m.map", mapwriter::map_bytes(level));
  if (c.convmap6) place_converter(r.folder, "convmap6", c.convmap6);
  if (c.convmap7) place_converter(r.folder, "convmap7", c.convmap7);
  r.platform.real_programs = true;
  r.answer_dialogue("m", "", "x");
  r.run();
  EXPECT_EQ(r.platform.commands, (std::vector<std::string>{"convmap6 vorntemp.map", "convmap7 vorntemp.map"}));
  EXPECT_TRUE(r.platform.boxes.empty());
  EXPECT_EQ(r.state->header.version, 5.0f);
  EXPECT_EQ(r.page(), page);
  expect_normal_end(r.platform);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingConverter,
    testing::Values(ConverterFault{"exits_non_zero", "exit 3", "exit 1"},
                    ConverterFault{"crashes", "kill -SEGV $$", "kill -ABRT $$"},
                    ConverterFault{"crashes_then_missing", "kill -SEGV $$", nullptr},
                    ConverterFault{"starts_a_missing_program", "exec /nonexistent/program 2>/dev/null", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
