// The stand-in converters, alone and as the tool runs them on its map copy.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "map_file.h"
#include "map_writer.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "tool_run.h"

// Handed to posix_spawn so that the converter starts with the test's own environment.
extern char** environ;

using testing_support::TempFolder;

namespace {

// The folder of the built converters, fixed when the test is compiled.
const std::string kBin = MAPPLAN_BIN_DIR;

// The four bytes of a version as put_s32 writes them; with_version puts them over bytes 0 to 3, so
// the map's version field is its first four bytes.
std::string version_field(int32_t v) {
  std::string b;
  mapwriter::put_s32(b, v);
  return b;
}

// A small map of `version` with records after the header, so that a converter
// touching anything but the version field shows.
std::string map_of_version(int32_t version) {
  mapwriter::Map m;
  m.version = version;
  m.start_x = 1000;
  m.start_y = -2000;
  m.start_angle = 1536;
  // Fields not named here keep their default values.
  m.sectors.push_back(mapwriter::Sector{.wallptr = 0, .wallnum = 3, .ceilingz = -8192});
  m.walls = mapwriter::loop({{0, 0}, {1024, 0}, {0, 1024}}, 0);
  m.sprites.push_back(mapwriter::Sprite{.x = 5, .y = 6, .ang = 512});
  return mapwriter::map_bytes(m);
}

std::string with_version(std::string bytes, int32_t v) { return bytes.replace(0, 4, version_field(v)); }

struct Outcome {
  int exit_code;
  std::string stderr_text;
};

// Runs bin/convmapN with `argument` in the current folder, its standard error caught.
Outcome run_converter(int n, const std::string& argument) {
  const std::string program = kBin + "/convmap" + std::to_string(n);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard error of the child goes to stderr.txt in the current folder, emptied on each run, and
  // is read back after the wait.
  posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
                          nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A converter that cannot start gives exit code -1 and a text that does not begin with
  // "convmapN: ".
  if (spawned != 0) return {-1, "cannot start " + program};
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream f("stderr.txt");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // A converter killed by a signal counts as exit code -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

struct ConverterCase {
  const char* name;
  int converter;
  std::string argument;
  bool file_present;
  std::string before;
  std::string after;  // the file once the converter has ended
  bool succeeds;
};

void PrintTo(const ConverterCase& c, std::ostream* os) { *os << c.name; }

class Converter : public ::testing::TestWithParam<ConverterCase> {};

// Converter N accepts only a file whose version field is N-1 and then changes only that field to
// N; any other version, a short or empty file, a missing file or a folder makes it fail and leaves
// the file as it was.
TEST_P(Converter, RewritesOnlyTheVersionFieldOfTheVersionBelowIt) {
  const ConverterCase& c = GetParam();
  TempFolder folder;
  if (c.file_present) folder.write(c.argument, c.before);
  const Outcome out = run_converter(c.converter, c.argument);
  if (c.file_present) {
    EXPECT_EQ(folder.read(c.argument), c.after);
  }
  if (c.succeeds) {
    EXPECT_EQ(out.exit_code, 0);
    EXPECT_EQ(out.stderr_text, "");
  } else {
    EXPECT_NE(out.exit_code, 0);
    // One line, naming the converter.
    EXPECT_EQ(out.stderr_text.rfind("convmap" + std::to_string(c.converter) + ": ", 0), 0u)
        << out.stderr_text;
    // The first newline being the last byte means exactly one line, ended by its newline.
    EXPECT_EQ(out.stderr_text.find('\n'), out.stderr_text.size() - 1) << out.stderr_text;
  }
}

const std::string kMap6 = map_of_version(6);

// high_byte_counts gives 6 + (1 << 24): the lowest byte is still 6, but the whole four-byte field
// is not 6, and convmap7 refuses it. dash_name_is_a_file checks that "-h" is taken as a file name,
// not an option.
INSTANTIATE_TEST_SUITE_P(
    Cases, Converter,
    ::testing::Values(
        ConverterCase{"one_version_up", 7, "vorntemp.map", true, kMap6, with_version(kMap6, 7), true},
        ConverterCase{"each_step", 4, "vorntemp.map", true, with_version(kMap6, 3),
                      with_version(kMap6, 4), true},
        ConverterCase{"header_only", 5, "vorntemp.map", true, version_field(4), version_field(5), true},
        ConverterCase{"other_version_untouched", 7, "vorntemp.map", true, with_version(kMap6, 5),
                      with_version(kMap6, 5), false},
        ConverterCase{"already_converted", 7, "vorntemp.map", true, with_version(kMap6, 7),
                      with_version(kMap6, 7), false},
        ConverterCase{"high_byte_counts", 7, "vorntemp.map", true, with_version(kMap6, 6 + (1 << 24)),
                      with_version(kMap6, 6 + (1 << 24)), false},
        ConverterCase{"too_short", 7, "vorntemp.map", true, std::string("\x06\x00", 2), std::string("\x06\x00", 2),
                      false},
        ConverterCase{"empty", 7, "vorntemp.map", true, "", "", false},
        ConverterCase{"missing_file", 7, "vorntemp.map", false, "", "", false},
        ConverterCase{"dash_name_is_a_file", 7, "-h", true, kMap6, with_version(kMap6, 7), true},
        ConverterCase{"folder", 7, ".", false, "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the tool running them -------------------------------------------------------

void copy_converters(const TempFolder& folder, const std::vector<int>& versions) {
  for (int n : versions) {
    const std::string name = "convmap" + std::to_string(n);
    std::filesystem::copy_file(kBin + "/" + name, folder.path() + "/" + name);
  }
}

// The header of a pass whose map copy `open_map_copy` has just opened.
void open_and_read_header(RunState& st, const std::string& map_name) {
  // The header is read from the copy that this open has just made, so the two calls must come in
  // this order.
  open_map_copy(st, map_name);
  read_map_header(st);
}

struct ChainCase {
  const char* name;
  std::vector<int> present;  // converters copied beside the map
  int32_t copy_ends_at;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ConverterChain : public ::testing::TestWithParam<ChainCase> {};

// All three converters are always started, present or not. The copy stops at the last step of an
// unbroken chain: with only 5 and 7, convmap5 turns 4 into 5, convmap6 is missing, and convmap7
// refuses 5, so the copy ends at 5.
TEST_P(ConverterChain, BringsAVersion4MapToVersion7) {
  const ChainCase& c = GetParam();
  TempFolder folder;
  copy_converters(folder, c.present);
  const std::string map = map_of_version(4);
  folder.write("m.map", map);
  platform::Scripted p;
  p.real_programs = true;
  auto st = std::make_unique<RunState>();
  reset_byte_position(*st);
  open_and_read_header(*st, "m");

  EXPECT_EQ(p.commands, (std::vector<std::string>{"convmap5 vorntemp.map", "convmap6 vorntemp.map",
                                                  "convmap7 vorntemp.map"}));
  // Only the copy is converted; the named map stays as it was written.
  EXPECT_EQ(folder.read("vorntemp.map"), with_version(map, c.copy_ends_at));
  EXPECT_EQ(folder.read("m.map"), map);
  // The header keeps version 4 even when the copy has reached 7.
  EXPECT_EQ(st->header.version, 4.0f);
  EXPECT_EQ(st->header.start_x, 1000.0f);
  EXPECT_EQ(st->header.start_angle, 1536.0f);
  EXPECT_EQ(st->header.numsectors, 1.0f);
  EXPECT_EQ(platform::Scripted::screen_row(1).substr(0, 42), "V. 4 X= 1000 Y=-2000 Z= 0 ang= 1536 sec= 0");
  EXPECT_EQ(platform::Scripted::screen_row(3).substr(0, 14), "Next byte: 27 ");
  EXPECT_TRUE(p.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterChain,
    ::testing::Values(ChainCase{"all_present", {4, 5, 6, 7}, 7},
                      ChainCase{"none_present", {}, 4},
                      ChainCase{"middle_one_missing", {5, 7}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The second pass names a map that does not exist, so the open falls back to the copy left by the
// first pass, which is already at version 7.
TEST(ConverterChainAcrossPasses, ConvertedCopyOfAMissingComparisonMapIsNotConvertedAgain) {
  TempFolder folder;
  copy_converters(folder, {5, 6, 7});
  folder.write("m.map", map_of_version(4));
  platform::Scripted p;
  p.real_programs = true;
  auto st = std::make_unique<RunState>();
  reset_byte_position(*st);
  open_and_read_header(*st, "m");
  // Closed as at the end of a pass, so that the second open starts afresh.
  platform::close_file(platform::File::MapCopy);
  open_and_read_header(*st, "absent");
  // Still three commands: no converter ran for the second pass.
  EXPECT_EQ(p.commands.size(), 3u);
  EXPECT_EQ(st->header.version, 7.0f);
  EXPECT_EQ(st->header.start_x, 1000.0f);
}

TEST(ConverterChainWholeRun, ConvertedMapDrawsLikeItsVersion7Twin) {
  // The same level at version 4 with the converters, and at version 7 without.
  std::string pages[2];
  for (int32_t version : {4, 7}) {
    testing_support::ToolRun r;
    if (version == 4) copy_converters(r.folder, {4, 5, 6, 7});
    r.folder.write("m.map", map_of_version(version));
    r.platform.real_programs = true;
    r.answer_dialogue("m", "", "x");
    r.run();
    // After the chain, the copy of the version 4 level is byte for byte the version 7 map.
    EXPECT_EQ(r.folder.read("vorntemp.map"), map_of_version(7));
    EXPECT_EQ(r.platform.commands.size(), version == 4 ? 3u : 0u);
    // The header shows the version of the named map, not the version of the converted copy.
    EXPECT_EQ(r.state->header.version, static_cast<float>(version));
    EXPECT_TRUE(r.platform.boxes.empty());
    pages[version == 4 ? 0 : 1] = r.page();
  }
  // At least one line must be drawn, so that the equality below cannot hold between two empty
  // pages.
  EXPECT_NE(pages[0].find("<line"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0], pages[1]);
}

}  // namespace
