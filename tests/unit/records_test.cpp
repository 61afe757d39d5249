// Sector, wall and sprite records: where each field lands, what it holds, the
// tables' capacities, and the progress rows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "map_file.h"
#include "map_writer.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "records.h"
#include "tool_run.h"

using mapwriter::Map;
using mapwriter::Sector;
using mapwriter::Sprite;
using mapwriter::Wall;
using testing_support::screen_text;
using testing_support::TempFolder;

namespace {

// Gathers columns 1 to `columns` of one row, skipping column 0, so a whole record row can be
// compared in one expectation.
std::vector<int32_t> cells(const Table<int32_t>& t, int row, int columns) {
  std::vector<int32_t> v;
  for (int c = 1; c <= columns; ++c) v.push_back(t.get(row, c));
  return v;
}

// A folder and the scripted platform, the run state as the run's defaults
// leave it, and one pass's reading steps.
struct ReadRun {
  TempFolder folder;
  platform::Scripted p;
  std::unique_ptr<RunState> st = std::make_unique<RunState>();

  // After these resets the byte position counts from 1, which is why a full read ends at 1 plus
  // the file's size.
  ReadRun() {
    reset_byte_position(*st);
    reset_map_header(*st);
  }
  // Writes the bytes as name.map, then reads the header, sectors, walls and sprites in file order,
  // each step going on from the byte position the one before left. A second call on the same
  // object keeps that position and the tables.
  void read_pass(const std::string& bytes, const std::string& name = "m") {
    folder.write(name + ".map", bytes);
    open_map_copy(*st, name);
    read_map_header(*st);
    read_sector_records(*st);
    read_wall_records(*st);
    read_sprite_records(*st);
  }
  const MapTables& tables() const { return st->tables; }
};

// Records whose every field holds a value of its own, so a field read at the
// wrong place or into the wrong column shows.
Sector marked_sector(int k) {
  // Column 1 takes k so that rows can be told apart. Every other column n holds 100 + n, and
  // ceilingz is negative so that the sign is checked too.
  return Sector{.wallptr = static_cast<uint16_t>(k), .wallnum = 102, .ceilingz = -103, .floorz = 104,
                .ceilingstat = 105, .floorstat = 106, .ceilingpicnum = 107, .ceilingheinum = 108, .ceilingshade = 109, .ceilingpal = 110,
                .ceilingxpanning = 111, .ceilingypanning = 112, .floorpicnum = 113, .floorheinum = 114,
                .floorshade = 115, .floorpal = 116, .floorxpanning = 117, .floorypanning = 118,
                .visibility = 119, .filler = 120, .lotag = 121, .hitag = 122, .extra = 123};
}
Wall marked_wall(int k) {
  // Column 1 takes k and every other column n holds 200 + n, with y negative.
  return Wall{.x = k, .y = -202, .point2 = 203, .nextwall = 204, .nextsector = 205, .cstat = 206,
              .picnum = 207, .overpicnum = 208, .shade = 209, .pal = 210, .xrepeat = 211,
              .yrepeat = 212, .xpanning = 213, .ypanning = 214, .lotag = 215, .hitag = 216,
              .extra = 217};
}
Sprite marked_sprite(int k) {
  // Column 1 takes k and most other columns n hold 300 + n. Columns 6 to 13 hold 56 to 63 instead.
  return Sprite{.x = k, .y = -302, .z = 303, .cstat = 304, .picnum = 305, .shade = 56, .pal = 57,
                .clipdist = 58, .filler = 59, .xrepeat = 60, .yrepeat = 61, .xoffset = 62,
                .yoffset = 63, .sectnum = 314, .statnum = 315, .ang = 316, .owner = 317, .xvel = 318,
                .yvel = 319, .zvel = 320, .lotag = 321, .hitag = 322, .extra = 323};
}

// ---- where the fields land ------------------------------------------------------

TEST(Records, EveryFieldLandsInItsOwnColumnOfItsRecordsRow) {
  Map m;
  m.sectors = {marked_sector(1), marked_sector(2)};
  m.walls = {marked_wall(1), marked_wall(2), marked_wall(3)};
  m.sprites = {marked_sprite(1), marked_sprite(2)};
  ReadRun r;
  r.read_pass(mapwriter::map_bytes(m));

  EXPECT_EQ(cells(r.tables().sectors, 1, 23),
            (std::vector<int32_t>{1, 102, -103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
                                  115, 116, 117, 118, 119, 120, 121, 122, 123}));
  EXPECT_EQ(r.tables().sectors.get(2, 1), 2);
  EXPECT_EQ(cells(r.tables().walls, 3, 17),
            (std::vector<int32_t>{3, -202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213,
                                  214, 215, 216, 217}));
  EXPECT_EQ(cells(r.tables().sprites, 2, 23),
            (std::vector<int32_t>{2, -302, 303, 304, 305, 56, 57, 58, 59, 60, 61, 62, 63, 314, 315,
                                  316, 317, 318, 319, 320, 321, 322, 323}));
  // Records fill rows from 1 and columns from 1, so row 0 and column 0 of every table stay zero.
  for (const Table<int32_t>* t : {&r.tables().sectors, &r.tables().walls, &r.tables().sprites}) {
    EXPECT_EQ(cells(*t, 0, t->last_column()), std::vector<int32_t>(t->last_column(), 0));
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(t->get(row, 0), 0);
  }
  EXPECT_EQ(cells(r.tables().sprites, 1, 40).back(), 0);  // columns 24 to 40 unused
  // Row 4 lies past the three walls read and keeps its zero.
  EXPECT_EQ(r.tables().walls.get(4, 1), 0);
  EXPECT_EQ(r.st->header.numwalls, 3.0f);
  EXPECT_EQ(r.st->header.numsprites, 2.0f);
  // Reading all N bytes moves the 1-based position to N + 1.
  EXPECT_EQ(r.st->byte_position, 1.0f + static_cast<float>(mapwriter::map_bytes(m).size()));
  EXPECT_TRUE(r.p.boxes.empty());
}

TEST(Records, WallCountFollowsTheSectors) {
  for (int sectors : {0, 1}) {
    SCOPED_TRACE(sectors);
    std::string b;
    // A header of 22 bytes: a 4-byte value, 16 zero bytes, then the sector count at offset 20.
    // Each sector adds 40 bytes before the wall count.
    mapwriter::put_s32(b, 7);
    b += std::string(16, '\0');
    mapwriter::put_u16(b, static_cast<uint16_t>(sectors));
    if (sectors == 1) b += mapwriter::sector_bytes(marked_sector(9));
    ASSERT_EQ(b.size(), 22u + 40u * sectors);  // the wall count's offset: 22, then 62
    mapwriter::put_u16(b, 1);
    b += mapwriter::wall_bytes(marked_wall(77));
    ReadRun r;
    r.read_pass(b);
    EXPECT_EQ(r.st->header.numwalls, 1.0f);
    EXPECT_EQ(r.tables().walls.get(1, 1), 77);
  }
}

TEST(Records, WallWithNoSectorBehindIt) {
  Map m;
  m.walls.push_back(Wall{.x = 1024, .y = -512, .point2 = 1, .nextwall = 0xFFFF, .nextsector = 0xFFFF,
                         .cstat = 65, .shade = static_cast<uint8_t>(-8), .xrepeat = 8, .yrepeat = 8,
                         .extra = 0xFFFF});
  ReadRun r;
  r.read_pass(mapwriter::map_bytes(m));
  // The 16-bit fields come back as 65535, not -1, and the byte shade of -8 comes back as 248.
  // Narrow fields therefore read unsigned.
  EXPECT_EQ(cells(r.tables().walls, 1, 17),
            (std::vector<int32_t>{1024, -512, 1, 65535, 65535, 65, 0, 0, 248, 0, 8, 8, 0, 0, 0, 0,
                                  65535}));
}

TEST(Records, ValuesAreTheNearestIntegerOfTheirFloatWithItsLow32Bits) {
  struct Value {
    int32_t stored;
    int32_t held;
  };
  // Each 32-bit value is rounded to the nearest float and its low 32 bits are kept. For 16777217
  // the float spacing is 2, and the tie goes to the even 16777216. Near 2^31 the spacing is 128.
  // 2147483583 rounds down to 2147483520, while 2147483584 is a tie that goes to the even
  // 2147483648, whose low 32 bits read as -2147483648.
  const Value values[] = {{-1, -1},
                          {16777216, 16777216},
                          {16777217, 16777216},
                          {16777219, 16777220},
                          {-16777219, -16777220},
                          {2147483647 - 64, 2147483520},
                          {2147483647 - 63, -2147483647 - 1},
                          {2147483647, -2147483647 - 1},
                          {-2147483647 - 1, -2147483647 - 1}};
  Map m;
  for (const Value& v : values) {
    // Besides the value under test, each row carries all-ones narrow fields. Sector columns 15 and
    // 21 and sprite columns 6 and 17 check that these stay unsigned.
    m.sectors.push_back(Sector{.floorz = v.stored, .floorshade = 0xFF, .lotag = 0xFFFF});
    m.walls.push_back(Wall{.x = v.stored});
    m.sprites.push_back(Sprite{.x = v.stored, .shade = 0xF8, .owner = 0xFFFF});
  }
  ReadRun r;
  r.read_pass(mapwriter::map_bytes(m));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i].stored);
    const int row = static_cast<int>(i) + 1;
    // floorz is column 4 of a sector row.
    EXPECT_EQ(r.tables().sectors.get(row, 4), values[i].held);
    EXPECT_EQ(r.tables().walls.get(row, 1), values[i].held);
    EXPECT_EQ(r.tables().sprites.get(row, 1), values[i].held);
    EXPECT_EQ(r.tables().sectors.get(row, 21), 65535);
    EXPECT_EQ(r.tables().sectors.get(row, 15), 255);
    EXPECT_EQ(r.tables().sprites.get(row, 6), 248);
    EXPECT_EQ(r.tables().sprites.get(row, 17), 65535);
  }
}

// ---- a file that ends inside the records ----------------------------------------

struct CutCase {
  const char* name;
  int kind;        // 0 sectors, 1 walls, 2 sprites
  int cut_column;  // of the second record: the field the end of the file cuts after its low byte
  // The number of leading bytes of the full file that the cut file keeps.
  std::size_t cut_at;
  // The byte position expected after the cut pass.
  float byte_position;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class FileEndingInsideRecords : public ::testing::TestWithParam<CutCase> {};

// Two records of each kind; the second record of one kind holds 0x11223344 in
// the field that the end of the file cuts after its first byte.
TEST_P(FileEndingInsideRecords, GivesZerosFromTheEndOnAndStillRunsEveryRecord) {
  const CutCase& c = GetParam();
  Map m;
  m.sectors = {marked_sector(1), marked_sector(2)};
  m.walls = {marked_wall(1), marked_wall(2)};
  m.sprites = {marked_sprite(1), marked_sprite(2)};
  // The file is little-endian, so the one byte left of this field is 0x44.
  if (c.kind == 0) m.sectors[1].floorz = 0x11223344;
  if (c.kind == 1) m.walls[1].y = 0x11223344;
  if (c.kind == 2) m.sprites[1].z = 0x11223344;
  const std::string bytes = mapwriter::map_bytes(m);

  ReadRun whole;
  whole.read_pass(bytes);
  ReadRun cut;
  cut.read_pass(bytes.substr(0, c.cut_at));

  // Member pointers that pick each kind's table from both runs, so one loop can compare all three
  // kinds.
  const Table<int32_t> MapTables::*kinds[] = {&MapTables::sectors, &MapTables::walls,
                                              &MapTables::sprites};
  const int columns[] = {23, 17, 23};
  for (int k = 0; k < 3; ++k) {
    const Table<int32_t>& w = whole.tables().*kinds[k];
    const Table<int32_t>& t = cut.tables().*kinds[k];
    for (int row = 1; row <= 2; ++row) {
      for (int col = 1; col <= columns[k]; ++col) {
        SCOPED_TRACE(testing::Message() << "kind " << k << " row " << row << " column " << col);
        // Before the cut means three things: every column of an earlier kind, the whole first row
        // of the cut kind, and the second row's columns before the cut column. These must match
        // the uncut read. The cut column keeps only its low byte, and everything after it reads 0.
        const bool before_cut = k < c.kind || (k == c.kind && (row == 1 || col < c.cut_column));
        if (before_cut) EXPECT_EQ(t.get(row, col), w.get(row, col));
        else if (k == c.kind && row == 2 && col == c.cut_column) EXPECT_EQ(t.get(row, col), 0x44);
        else EXPECT_EQ(t.get(row, col), 0);
      }
    }
  }
  // The position grows by each record's full size even past the end of the file. In inside_sectors
  // it ends at 1 + 22 + 80 + 2 + 2 = 107, because both counts that read 0 still add their 2 bytes.
  EXPECT_EQ(cut.st->byte_position, c.byte_position);
  EXPECT_TRUE(cut.p.boxes.empty());
}

// Offsets: sectors at 22, the wall count at 102, walls at 104, the sprite
// count at 168, sprites at 170; 258 bytes in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileEndingInsideRecords,
    ::testing::Values(
        // Both sectors run; the counts after them read 0.
        CutCase{"inside_sectors", 0, 4, 22 + 40 + 9, 1 + 22 + 80 + 2 + 2},
        CutCase{"inside_walls", 1, 2, 104 + 32 + 5, 1 + 104 + 64 + 2},
        CutCase{"inside_sprites", 2, 3, 170 + 44 + 9, 1 + 258}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- capacity ----------------------------------------------------------------------

struct CapacityCase {
  const char* name;
  int kind;  // 0 sectors, 1 walls, 2 sprites
  int count;
  int boxes;     // of code 9, one per field of each record beyond the table
  int first_op;  // the store of column 1
};

void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

// `count` records numbered from 1 in their first field, then one record of the
// next kind to show that the file stays in step.
TEST_P(Capacity, RecordBeyondTheTableIsReadButNotStored) {
  const CapacityCase& c = GetParam();
  Map m;
  for (int k = 1; k <= c.count; ++k) {
    if (c.kind == 0) m.sectors.push_back(Sector{.wallptr = static_cast<uint16_t>(k)});
    if (c.kind == 1) m.walls.push_back(Wall{.x = k});
    if (c.kind == 2) m.sprites.push_back(Sprite{.x = k});
  }
  // A record of the next kind with 4242 in its first field. It lands in row 1 only if the
  // overflowing record's bytes were all read.
  if (c.kind == 0) m.walls.push_back(Wall{.x = 4242});
  if (c.kind == 1) m.sprites.push_back(Sprite{.x = 4242});
  const std::string bytes = mapwriter::map_bytes(m);
  ReadRun r;
  r.read_pass(bytes);

  // An overflowing record raises one code-9 box per field it tries to store: 23 for sectors, 17
  // for walls, 23 for sprites.
  ASSERT_EQ(r.p.boxes.size(), static_cast<std::size_t>(c.boxes));
  for (int i = 0; i < c.boxes; ++i) {
    EXPECT_EQ(r.p.boxes[i].caption, "Unhandled Error #9");
    // The line numbers count up by one per column store, starting at first_op.
    EXPECT_EQ(r.p.boxes[i].text,
              "Line:" + std::to_string(c.first_op + i) + "\nSubscript out of range\nContinue?");
  }
  const Table<int32_t>* tables[] = {&r.tables().sectors, &r.tables().walls, &r.tables().sprites};
  const Table<int32_t>& t = *tables[c.kind];
  EXPECT_EQ(t.get(1, 1), 1);
  // The last row holds its own number. With the counts of the cases, sectors fill 4096 rows and
  // walls and sprites 16384 before any box appears.
  EXPECT_EQ(t.get(t.last_row(), 1), t.last_row());
  EXPECT_EQ(t.get(0, 1), 0);
  if (c.kind < 2) {
    const Table<int32_t>& next = *tables[c.kind + 1];
    EXPECT_EQ(next.get(1, 1), 4242);
  }
  // The record that was not stored was still read in full, so the position reaches the end of the
  // file.
  EXPECT_EQ(r.st->byte_position, 1.0f + static_cast<float>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Capacity,
                         ::testing::Values(CapacityCase{"sectors_4096", 0, 4096, 0, 501},
                                           CapacityCase{"sectors_4097", 0, 4097, 23, 501},
                                           CapacityCase{"walls_16384", 1, 16384, 0, 601},
                                           CapacityCase{"walls_16385", 1, 16385, 17, 601},
                                           CapacityCase{"sprites_16384", 2, 16384, 0, 701},
                                           CapacityCase{"sprites_16385", 2, 16385, 23, 701}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- progress rows ---------------------------------------------------------------

// Rows of the screen as they stand when the map copy is read for the nth time
// (the header takes reads 1 to 7).
struct ScreenAtReads {
  std::map<int, int> wanted;  // read number -> row
  std::map<int, std::string> seen;
  int reads = 0;

  void watch(platform::Scripted& p) {
    p.faults.read = [this](platform::File) {
      ++reads;
      // Only the wanted read numbers take a snapshot of their row.
      if (auto it = wanted.find(reads); it != wanted.end()) seen[reads] = screen_text(it->second);
      // Returning 0 lets the read go ahead unchanged.
      return 0;
    };
  }
};

TEST(Progress, SectorRowsShowTheRecordAndTheBytePositionAfterIt) {
  Map m;
  m.sectors.resize(120);
  ReadRun r;
  // The header's seven reads include the sector count, so sector 1 takes reads 8 to 30. Read 31
  // starts sector 2, when row 4 shows the position after sector 1: 1 + 22 + 40 = 63.
  ScreenAtReads screen{{{30, 3}, {31, 4}}, {}};
  screen.watch(r.p);
  r.read_pass(mapwriter::map_bytes(m));
  EXPECT_EQ(screen.seen[30], "=== READING SECTOR: 1 / 120===");  // during the first sector
  EXPECT_EQ(screen.seen[31], " 63");
  EXPECT_EQ(screen_text(3), "=== READING SECTOR: 120 / 120===");
  // The number is printed with a space on each side. After 120 sectors the position is 1 + 22 +
  // 120 * 40 = 4823.
  EXPECT_EQ(platform::Scripted::screen_row(4).substr(0, 6), " 4823 ");
  EXPECT_EQ(screen_text(4), " 4823");
}

TEST(Progress, WallAndSpriteRows) {
  Map m;
  m.walls.resize(120);
  m.sprites.resize(250);
  ReadRun r;
  // Wall 1 is read from read 9 on; sprite 3 from read 8 + 120 * 17 + 1 + 2 * 23 + 1.
  const int sprite3 = 8 + 120 * 17 + 1 + 2 * 23 + 1;
  ScreenAtReads screen{{{9, 4}, {sprite3, 5}}, {}};
  screen.watch(r.p);
  r.read_pass(mapwriter::map_bytes(m));
  EXPECT_EQ(screen.seen[9], "=== READING WALLS: 1 / 120===");
  EXPECT_EQ(screen.seen[sprite3], "=== READING SPRITES: 3 / 250===");
  EXPECT_EQ(screen_text(4), "=== READING WALLS: 120 / 120===");
  EXPECT_EQ(screen_text(5), "=== READING SPRITES: 250 / 250===");
  // With no sectors the walls take row 4 and the sprites row 5, which leaves the cursor on row 6.
  EXPECT_EQ(platform::cursor_row(), 6);
}

TEST(Progress, NoRecordsLeaveTheRowsAsTheyWere) {
  ReadRun r;
  r.read_pass(mapwriter::map_bytes(Map{}));
  // The header's line stays on row 3 at 1 + 22. The two 2-byte counts then bring the position to
  // 27.
  EXPECT_EQ(screen_text(3), "Next byte: 23");
  EXPECT_EQ(screen_text(4), "");
  EXPECT_EQ(screen_text(5), "");
  EXPECT_EQ(r.st->byte_position, 27.0f);
}

// ---- across the passes, and the bounding box -------------------------------------

TEST(Records, ComparisonPassOverwritesOnlyItsOwnSpriteRows) {
  Map main_map;
  main_map.sectors.resize(2);
  main_map.walls.resize(8);
  main_map.sprites = {marked_sprite(777)};
  ReadRun r;
  r.read_pass(mapwriter::map_bytes(main_map));
  // The position is 1 + 22 + 2 * 40 + 2 + 8 * 32 + 2 + 44 = 407.
  EXPECT_EQ(r.st->byte_position, 407.0f);
  const std::vector<int32_t> main_sprite = cells(r.tables().sprites, 1, 23);
  platform::close_file(platform::File::MapCopy);  // the hand-over, as the run does it
  platform::cls();

  r.read_pass(mapwriter::map_bytes(Map{}), "c");
  // The second pass does not reset the byte position, so its header ends at 407 + 22 = 429.
  EXPECT_EQ(screen_text(3), "Next byte: 429");
  EXPECT_EQ(r.st->header.numsprites, 0.0f);
  // With no sprites in the second file, the first pass's sprite row is left as it was.
  EXPECT_EQ(cells(r.tables().sprites, 1, 23), main_sprite);
  EXPECT_EQ(main_sprite[0], 777);
}

TEST(Records, WallBoundsAreMeasuredOnlyUnderAutomaticFit) {
  Map m;
  m.walls = mapwriter::loop({{-100, 50}, {300, 50}, {300, 900}}, 0);
  for (int auto_fit : {0, 1}) {
    SCOPED_TRACE(auto_fit);
    ReadRun r;
    r.st->settings.auto_fit = auto_fit;
    r.read_pass(mapwriter::map_bytes(m));
    // Index 1 of wall_max takes the largest x (300) and index 2 of wall_min the smallest y (50).
    // Without automatic fit, both stay 0.
    EXPECT_EQ(r.st->wall_max.get(1), auto_fit ? 300 : 0);
    EXPECT_EQ(r.st->wall_min.get(2), auto_fit ? 50 : 0);
  }
}

}  // namespace
