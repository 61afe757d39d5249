// The map copy, the field readers and the header with its conversion chain.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "map_file.h"
#include "map_writer.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "tool_run.h"

using mapwriter::put_s32;
using mapwriter::put_u16;
using mapwriter::put_u8;
using platform::File;
using testing_support::screen_text;
using testing_support::TempFolder;

namespace {

// The 22 header bytes.
std::string header_bytes(int32_t version, int32_t x, int32_t y, int32_t z, uint16_t angle,
                         uint16_t sector, uint16_t numsectors) {
  // The fields are packed in header order: four four-byte signed fields followed by three two-byte
  // unsigned ones, 4*4 + 3*2 = 22 bytes.
  std::string b;
  put_s32(b, version);
  put_s32(b, x);
  put_s32(b, y);
  put_s32(b, z);
  put_u16(b, angle);
  put_u16(b, sector);
  put_u16(b, numsectors);
  return b;
}

// A folder, the scripted platform and a run state as the dialogue and the
// run's defaults leave them.
struct MapCopyRun {
  // Each run gets its own temporary folder, and the scripted platform records the commands run,
  // the boxes shown and a clock.
  TempFolder folder;
  platform::Scripted p;
  std::unique_ptr<RunState> st = std::make_unique<RunState>();

  // The calls come in the order the run uses them: open the copy, then reset the position and the
  // header before any field is read.
  void open(const std::string& name = "m") {
    open_map_copy(*st, name);
    reset_byte_position(*st);
    reset_map_header(*st);
  }
  // Each box is reduced to its caption, a blank, and the first line of its text. An expected entry
  // such as "Unhandled Error #75 Line:410" can then be compared directly.
  std::vector<std::string> box_captions() const {
    std::vector<std::string> c;
    for (const auto& b : p.boxes) c.push_back(b.caption + " " + b.text.substr(0, b.text.find('\n')));
    return c;
  }
};

// ---- the header and the conversion chain --------------------------------------

struct VersionCase {
  const char* name;
  int32_t version;
  std::vector<std::string> commands;  // in order
  // This is the text of row 1 captured at the start of each converter, not after it.
  std::vector<std::string> messages;  // row 1 while each command runs
  std::string next_byte_row;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class HeaderByVersion : public ::testing::TestWithParam<VersionCase> {};

// Versions 3 to 6 each run one converter per step up to 7, every converter on vorntemp.map. Any
// other version, including 0, 8 and negatives, runs no converter.
TEST_P(HeaderByVersion, ConvertsVersionsThreeToSixOnly) {
  const VersionCase& c = GetParam();
  MapCopyRun r;
  r.folder.write("m.map", header_bytes(c.version, 100, -200, 300, 512, 1, 3));
  r.open();
  std::vector<std::string> seen_rows;
  std::vector<double> seen_at;
  // The hook checks that the copy is closed while a converter runs, and it records row 1 and the
  // scripted clock at each start.
  r.p.on_program = [&](const std::string&, const std::string& argument) {
    EXPECT_EQ(argument, "vorntemp.map");
    EXPECT_FALSE(platform::is_open(File::MapCopy)) << "the converters need the copy closed";
    seen_rows.push_back(screen_text(1));
    seen_at.push_back(r.p.clock);
  };

  read_map_header(*r.st);

  EXPECT_EQ(r.p.commands, c.commands);
  EXPECT_EQ(seen_rows, c.messages);
  // Each converter starts 0.2 later than the one before, and the whole chain takes 0.2 per
  // command.
  for (std::size_t i = 0; i < seen_at.size(); ++i) EXPECT_NEAR(seen_at[i], 0.2 * i, 1e-9);
  EXPECT_NEAR(r.p.clock, 0.2 * c.commands.size(), 1e-9);
  EXPECT_TRUE(r.p.boxes.empty());
  EXPECT_TRUE(platform::is_open(File::MapCopy));
  // The version kept in the header is the one read before conversion, not 7.
  EXPECT_EQ(r.st->header.version, static_cast<float>(c.version));
  EXPECT_EQ(r.st->header.numsectors, 3.0f);  // in step after the reopen and the skip
  // A non-negative number's text starts with a blank and a negative one's with '-', so "V." is
  // followed directly by that text.
  EXPECT_EQ(screen_text(1), "V." + std::string(c.version < 0 ? "" : " ") +
                                std::to_string(c.version) + " X= 100 Y=-200 Z= 300 ang= 512 sec= 1");
  EXPECT_EQ(screen_text(2), " 3");
  // The raw row has a blank after the count that screen_text leaves out.
  EXPECT_EQ(platform::Scripted::screen_row(2).substr(0, 3), " 3 ");
  // Positions count from 1, so an unconverted header ends at 1 + 22 = 23. A converted copy leaves
  // the next byte four further on, at 27.
  EXPECT_EQ(screen_text(3), c.next_byte_row);
}

const char* const k3 = "Converting map format 3 -> 7";
const char* const k4 = "Converting map format 4 -> 7";
const char* const k5 = "Converting map format 5 -> 7";
const char* const k6 = "Converting map format 6 -> 7";

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderByVersion,
    ::testing::Values(
        VersionCase{"version7", 7, {}, {}, "Next byte: 23"},
        VersionCase{"version6", 6, {"convmap7 vorntemp.map"}, {k6}, "Next byte: 27"},
        VersionCase{"version5", 5, {"convmap6 vorntemp.map", "convmap7 vorntemp.map"}, {k5, k6},
                    "Next byte: 27"},
        VersionCase{"version3",
                    3,
                    {"convmap4 vorntemp.map", "convmap5 vorntemp.map", "convmap6 vorntemp.map",
                     "convmap7 vorntemp.map"},
                    {k3, k4, k5, k6},
                    "Next byte: 27"},
        VersionCase{"version0", 0, {}, {}, "Next byte: 23"},
        VersionCase{"version1", 1, {}, {}, "Next byte: 23"},
        VersionCase{"version2", 2, {}, {}, "Next byte: 23"},
        VersionCase{"version8", 8, {}, {}, "Next byte: 23"},
        VersionCase{"version_minus1", -1, {}, {}, "Next byte: 23"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hook overwrites vorntemp.map as a converter would. The fields after the version come from
// that new header, while the shown version stays the 6 read before conversion.
TEST(Header, ConvertedCopyIsReadAsTheConvertersLeftIt) {
  // What a converter writes past the version field is what the header shows.
  MapCopyRun r;
  r.folder.write("m.map", header_bytes(6, 1, 2, 3, 4, 5, 0));
  r.open();
  r.p.on_program = [&](const std::string&, const std::string&) {
    r.folder.write("vorntemp.map", header_bytes(7, 10, 20, 30, 40, 50, 2));
  };
  read_map_header(*r.st);
  EXPECT_EQ(screen_text(1), "V. 6 X= 10 Y= 20 Z= 30 ang= 40 sec= 50");
  EXPECT_EQ(r.st->header.numsectors, 2.0f);
  EXPECT_EQ(r.st->byte_position, 27.0f);
}

// Values beyond seven digits are shown in exponent form. The line is longer than one row and wraps
// into row 2, which pushes the sector count to row 3 and the next byte to row 4.
TEST(Header, LongHeaderLineWrapsAndPushesTheNextRowsDown) {
  MapCopyRun r;
  r.folder.write("m.map",
                 header_bytes(-2147483647 - 1, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1,
                              65535, 65535, 65535));
  r.open();
  read_map_header(*r.st);
  const std::string line =
      "V.-2.147484E+09 X=-2.147484E+09 Y=-2.147484E+09 Z=-2.147484E+09 ang= 65535 sec= 65535";
  EXPECT_EQ(screen_text(1) + screen_text(2), line);
  EXPECT_EQ(screen_text(3), " 65535");
  EXPECT_EQ(screen_text(4), "Next byte: 23");
}

// Every field passes through a 32-bit float, whose significand holds at most 24 bits. So 16777217
// reads as 16777216 and 2147483647 reads as 2147483648.
TEST(Header, ByteLayoutOfTheHeaderFields) {
  MapCopyRun r;
  r.folder.write("m.map", header_bytes(7, -5, 16777217, 2147483647, 0xFFFF, 9, 0));
  r.open();
  read_map_header(*r.st);
  const MapHeader& h = r.st->header;
  EXPECT_EQ(h.start_x, -5.0f);
  EXPECT_EQ(h.start_y, 16777216.0f);
  EXPECT_EQ(h.start_z, 2147483648.0f);
  EXPECT_EQ(h.start_angle, 65535.0f);
  EXPECT_EQ(h.start_sector, 9.0f);
  EXPECT_EQ(r.st->byte_position, 23.0f);
}

// ---- the field readers -----------------------------------------------------------

TEST(FieldReaders, ValuesPassThroughA32BitFloat) {
  struct Field {
    int width;
    int64_t stored;
    float read;
  };
  // Each stored value becomes the nearest float. 16777219 lies midway between 16777218 and
  // 16777220 and goes to the even 16777220. 2147483583 lies 63 above 2147483520 and 65 below
  // 2147483648, so it goes to 2147483520. 0x8000 reads as 32768 because two-byte fields are
  // unsigned.
  const Field fields[] = {
      {4, 16777216, 16777216.0f},     {4, 16777217, 16777216.0f},
      {4, 16777219, 16777220.0f},     {4, -16777217, -16777216.0f},
      {4, 2147483647, 2147483648.0f}, {4, 2147483647 - 64, 2147483520.0f},
      {4, -2147483647 - 1, -2147483648.0f}, {4, -1, -1.0f},
      {2, 0xFFFF, 65535.0f},          {2, 0x8000, 32768.0f},
      {1, 0xFF, 255.0f},              {1, 0xF8, 248.0f},
  };
  std::string bytes;
  for (const Field& f : fields) {
    if (f.width == 4) put_s32(bytes, static_cast<int32_t>(f.stored));
    if (f.width == 2) put_u16(bytes, static_cast<uint16_t>(f.stored));
    if (f.width == 1) put_u8(bytes, static_cast<uint8_t>(f.stored));
  }
  MapCopyRun r;
  r.folder.write("m.map", bytes);
  r.open();
  // The position counts from 1 and grows by each field's width, for example 5 after the first
  // four-byte field.
  float position = 1;
  for (const Field& f : fields) {
    SCOPED_TRACE(f.stored);
    const float v = f.width == 4 ? read_s32(*r.st) : f.width == 2 ? read_u16(*r.st) : read_u8(*r.st);
    EXPECT_EQ(v, f.read);
    position += static_cast<float>(f.width);
    EXPECT_EQ(r.st->byte_position, position);
  }
  EXPECT_TRUE(r.p.boxes.empty());
}

// The second four-byte read finds only the bytes 0x34 0x12. Taken low byte first, with zero high
// bytes, they give 4660, and the position still advances by four to 1 + 4 + 4 = 9. Reads past the
// end give 0 and still advance, to 9 + 2 + 1 + 4 = 16, without a box.
TEST(FieldReaders, FieldCutByTheEndKeepsItsBytesLowAndLaterFieldsAreZero) {
  MapCopyRun r;
  std::string bytes;
  put_s32(bytes, -1);  // the buffer's old high bytes must not show through
  bytes += "\x34\x12";
  r.folder.write("m.map", bytes);
  r.open();
  EXPECT_EQ(read_s32(*r.st), -1.0f);
  EXPECT_EQ(read_s32(*r.st), 4660.0f);
  EXPECT_EQ(r.st->byte_position, 9.0f);
  EXPECT_EQ(read_u16(*r.st), 0.0f);
  EXPECT_EQ(read_u8(*r.st), 0.0f);
  EXPECT_EQ(read_s32(*r.st), 0.0f);
  EXPECT_EQ(r.st->byte_position, 16.0f);
  EXPECT_TRUE(r.p.boxes.empty());
}

// The single byte 0x7F becomes the low byte of a two-byte field, reading 127, and the position
// moves by the full width to 3.
TEST(FieldReaders, TwoByteFieldCutByTheEnd) {
  MapCopyRun r;
  r.folder.write("m.map", "\x7F");
  r.open();
  EXPECT_EQ(read_u16(*r.st), 127.0f);
  EXPECT_EQ(r.st->byte_position, 3.0f);
}

// ---- the copy and its failures ---------------------------------------------------------

TEST(MapCopy, CopiesTheTypedNamePlusMap) {
  // The source file is the typed name with ".map" appended as it stands. An empty name gives
  // ".map", an existing ".map" is doubled, and a leading blank or a subfolder is kept.
  struct Case {
    std::string typed;
    std::string file;
  };
  const Case cases[] = {{"m", "m.map"}, {"", ".map"}, {"m.map", "m.map.map"}, {"sub/m", "sub/m.map"},
                        {" m", " m.map"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MapCopyRun r;
    std::filesystem::create_directory(r.folder.path() + "/sub");
    r.folder.write(c.file, header_bytes(7, 42, 0, 0, 0, 0, 0));
    r.open(c.typed);
    read_map_header(*r.st);
    EXPECT_EQ(r.st->header.start_x, 42.0f);
    // The copy in vorntemp.map must match the source byte for byte.
    EXPECT_EQ(r.folder.read("vorntemp.map"), r.folder.read(c.file));
  }
}

// With no map and no earlier copy, an empty vorntemp.map is created. Every field then reads 0, so
// version 0 runs no converter and shows no box.
TEST(MapCopy, MissingMapOnAFirstRunReadsAnEmptyCopy) {
  MapCopyRun r;
  r.open("absent");
  read_map_header(*r.st);
  EXPECT_TRUE(r.folder.exists("vorntemp.map"));
  EXPECT_EQ(r.folder.read("vorntemp.map"), "");
  EXPECT_EQ(screen_text(1), "V. 0 X= 0 Y= 0 Z= 0 ang= 0 sec= 0");
  EXPECT_EQ(screen_text(2), " 0");
  EXPECT_EQ(screen_text(3), "Next byte: 23");
  EXPECT_TRUE(r.p.boxes.empty());
  EXPECT_TRUE(r.p.commands.empty());
}

// When the named map is absent, a vorntemp.map left by an earlier run is kept and read.
TEST(MapCopy, MissingMapReadsTheCopyLeftByAnEarlierRun) {
  MapCopyRun r;
  r.folder.write("vorntemp.map", header_bytes(7, 55, 0, 0, 0, 0, 0));
  r.open("absent");
  read_map_header(*r.st);
  EXPECT_EQ(r.st->header.start_x, 55.0f);
  EXPECT_TRUE(r.p.boxes.empty());
}

// Opening under an absent name keeps the first map's copy. The position is not reset, so it runs
// on from 23 to 23 + 22 = 45.
TEST(MapCopy, MissingComparisonMapReadsTheMainMapAgain) {
  MapCopyRun r;
  r.folder.write("m.map", header_bytes(7, 11, 0, 0, 0, 0, 0));
  r.open();
  read_map_header(*r.st);
  platform::close_file(File::MapCopy);  // the end of the first pass
  open_map_copy(*r.st, "absent");
  read_map_header(*r.st);
  EXPECT_EQ(r.st->header.start_x, 11.0f);
  EXPECT_EQ(screen_text(3), "Next byte: 45");
  EXPECT_TRUE(r.p.boxes.empty());
}

// The copy step fails. Open attempt 0 (read and write) is refused and attempt 1 (read only)
// succeeds, so the old copy is read: x is 1, not the 2 of m.map.
TEST(MapCopy, CopyThatCannotBeWrittenIsReadAsItWas) {
  MapCopyRun r;
  r.folder.write("vorntemp.map", header_bytes(7, 1, 0, 0, 0, 0, 0));
  r.folder.write("m.map", header_bytes(7, 2, 0, 0, 0, 0, 0));
  r.p.faults.copy = [](const std::string&, const std::string&) { return false; };
  std::vector<int> attempts;
  r.p.faults.open = [&](File, const std::string&, int attempt) {
    attempts.push_back(attempt);
    return attempt == 0 ? EACCES : 0;
  };
  r.open();
  read_map_header(*r.st);
  EXPECT_EQ(attempts, (std::vector<int>{0, 1}));
  EXPECT_EQ(r.st->header.start_x, 1.0f);
  EXPECT_TRUE(r.p.boxes.empty());
}

// After a first open that read two triplets of fields, the copy is opened
// again under a fault and read once more: a failed read returns the last good
// value of its width, a good one reads the file from its start.
struct FaultCase {
  const char* name;
  std::set<int> refused_attempts;  // 0 read+write, 1 read, 2 write
  int read_errno;
  std::vector<std::string> boxes;
  std::vector<float> values;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class MapCopyFault : public ::testing::TestWithParam<FaultCase> {};

// Two triplets of 4 + 2 + 1 bytes leave the position at 15 before the reopen. The one triplet read
// afterwards brings it to 22 whether or not its reads succeed.
TEST_P(MapCopyFault, ReportsItsCodeAndReadsTheLastGoodValues) {
  const FaultCase& c = GetParam();
  MapCopyRun r;
  std::string bytes;
  put_s32(bytes, 1234);
  put_u16(bytes, 77);
  put_u8(bytes, 5);
  put_s32(bytes, -9);
  put_u16(bytes, 65535);
  put_u8(bytes, 200);
  r.folder.write("m.map", bytes);
  r.open();
  for (int i = 0; i < 2; ++i) {
    read_s32(*r.st);
    read_u16(*r.st);
    read_u8(*r.st);
  }
  platform::close_file(File::MapCopy);

  r.p.faults.open = [&](File, const std::string&, int attempt) {
    return c.refused_attempts.count(attempt) ? EACCES : 0;
  };
  r.p.faults.read = [&](File) { return c.read_errno; };
  open_map_copy(*r.st, "m");
  const std::vector<float> values{read_s32(*r.st), read_u16(*r.st), read_u8(*r.st)};
  EXPECT_EQ(values, c.values);
  EXPECT_EQ(r.box_captions(), c.boxes);
  EXPECT_EQ(r.st->byte_position, 22.0f);
}

const std::vector<float> kFirst{1234, 77, 5};
const std::vector<float> kLast{-9, 65535, 200};

// read_only falls back to a read-only open and reads from the start. write_only opens for writing,
// so each read gives error 75. refused_three_ways gives error 70 for the open, then 52 for each
// read of the closed copy. A refused read gives 70 and a failed read gives 75. Every failed read
// returns the last good value of its width.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapCopyFault,
    ::testing::Values(
        FaultCase{"read_only", {0}, 0, {}, kFirst},
        FaultCase{"write_only",
                  {0, 1},
                  0,
                  {"Unhandled Error #75 Line:410", "Unhandled Error #75 Line:411",
                   "Unhandled Error #75 Line:412"},
                  kLast},
        FaultCase{"refused_three_ways",
                  {0, 1, 2},
                  0,
                  {"Unhandled Error #70 Line:401", "Unhandled Error #52 Line:410",
                   "Unhandled Error #52 Line:411", "Unhandled Error #52 Line:412"},
                  kLast},
        FaultCase{"read_refused",
                  {},
                  EACCES,
                  {"Unhandled Error #70 Line:410", "Unhandled Error #70 Line:411",
                   "Unhandled Error #70 Line:412"},
                  kLast},
        FaultCase{"read_fails",
                  {},
                  EIO,
                  {"Unhandled Error #75 Line:410", "Unhandled Error #75 Line:411",
                   "Unhandled Error #75 Line:412"},
                  kLast}),
    [](const auto& info) { return std::string(info.param.name); });

// With every open refused and no good read yet, there is no last good value, so each field reads
// 0.
TEST(MapCopyFaults, ClosedCopyReadsZeroBeforeAnyGoodRead) {
  MapCopyRun r;
  r.p.faults.open = [](File, const std::string&, int) { return EACCES; };
  r.open();
  read_map_header(*r.st);
  EXPECT_EQ(r.p.boxes.size(), 8u);  // the open, then every one of the seven fields
  EXPECT_EQ(screen_text(1), "V. 0 X= 0 Y= 0 Z= 0 ang= 0 sec= 0");
  EXPECT_EQ(screen_text(3), "Next byte: 23");
}

// Answering no in an error box throws err::StopRun out of the open itself.
TEST(MapCopyFaults, NoInAReportEndsTheRun) {
  MapCopyRun r;
  r.p.faults.open = [](File, const std::string&, int) { return EACCES; };
  r.p.answer(false);
  EXPECT_THROW(r.open(), err::StopRun);
}

}  // namespace
