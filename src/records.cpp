// Sector, wall and sprite records: one reader, driven by the field widths of
// each kind of record, fills record k into row k + 1 and field n into column n.
#include "records.h"

#include <optional>
#include <span>
#include <string>

#include "drawing_frame.h"
#include "errors.h"
#include "map_file.h"
#include "number_text.h"
#include "screen_ops.h"

namespace {

// Field widths in file order: 4 bytes are read signed, 2 and 1 unsigned.
constexpr int kSectorFields[23] = {2, 2, 4, 4, 2, 2, 2, 2, 1, 1, 1, 1,
                                   2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2};
constexpr int kWallFields[17] = {4, 4, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2};
constexpr int kSpriteFields[23] = {4, 4, 4, 2, 2, 1, 1, 1, 1, 1, 1, 1,
                                   1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

struct RecordKind {
  std::span<const int> fields;
  Table<int32_t> MapTables::*table;
  Op store;             // the store of column n is store + n
  int progress_row;
  const char* progress;  // the progress line's text before the record number
  Op locate_progress;
  Op print_progress;
  std::optional<Op> print_byte_position;  // shown after each record, when set
};

const RecordKind kSectors{kSectorFields, &MapTables::sectors, Op::kStoreSectorField, 3,
                          "=== READING SECTOR:", Op::kLocateReadingSector,
                          Op::kPrintReadingSector, Op::kPrintSectorBytePosition};
const RecordKind kWalls{kWallFields, &MapTables::walls, Op::kStoreWallField, 4,
                        "=== READING WALLS:", Op::kLocateReadingWall, Op::kPrintReadingWall, std::nullopt};
const RecordKind kSprites{kSpriteFields, &MapTables::sprites, Op::kStoreSpriteField, 5,
                          "=== READING SPRITES:", Op::kLocateReadingSprite,
                          Op::kPrintReadingSprite, std::nullopt};

float read_field(RunState& st, int width) {
  return width == 4 ? read_s32(st) : width == 2 ? read_u16(st) : read_u8(st);
}

// `count` records of `kind`. The bound is taken once; the counter is a 32-bit
// float, as every number of the progress line is. A record beyond the table's
// capacity is still read field by field, so the file stays in step; its
// stores raise 9 and do not happen.
void read_records(RunState& st, const RecordKind& kind, float count) {
  Table<int32_t>& table = st.tables.*kind.table;
  const float last = count;
  LineText progress;
  for (float k = 1; k <= last; k = k + 1) {
    locate_op(kind.locate_progress, kind.progress_row, 1);
    progress.clear().add(kind.progress).add_float(k).add(" /").add_float(last).add("===");
    print_line_op(kind.print_progress, progress.view());
    const int64_t row = table_index(k);
    for (int n = 1; n <= static_cast<int>(kind.fields.size()); ++n) {
      const float value = read_field(st, kind.fields[n - 1]);
      err::op(field_op(kind.store, n), [&] { table.set(row, n, low32(round_to_int64(value))); });
    }
    if (kind.print_byte_position) {
      print_line_op(*kind.print_byte_position, float_text(st.byte_position) + " ");
    }
  }
}

}  // namespace

void read_sector_records(RunState& st) {
  read_records(st, kSectors, st.header.numsectors);
  st.header.numwalls = read_u16(st);
}

void read_wall_records(RunState& st) {
  read_records(st, kWalls, st.header.numwalls);
  if (st.settings.auto_fit == 1) measure_wall_bounds(st);
}

void read_sprite_records(RunState& st) {
  st.header.numsprites = read_u16(st);
  read_records(st, kSprites, st.header.numsprites);
}
