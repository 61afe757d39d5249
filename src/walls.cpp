// The wall renderer: one page line per wall of every sector's run, coloured by
// the wall's kind, and the comparison of a second map's walls with the first
// map's walls of the same ordinal.
#include "walls.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "errors.h"
#include "number_text.h"
#include "page.h"
#include "platform/platform.h"
#include "screen_ops.h"

namespace {

// Columns of SectorWalls.
enum RunColumn { kRunX = 1, kRunY = 2, kRunNextSector = 3, kRunPoint2 = 4, kRunCstat = 5 };
// Columns of the wall and sector tables that the renderer reads.
enum WallColumn { kWallX = 1, kWallY = 2, kWallPoint2 = 3, kWallNextSector = 5, kWallCstat = 6 };
enum SectorColumn { kSectorWallptr = 1, kSectorWallnum = 2 };

constexpr int32_t kNoSector = 65535;  // nextsector of a wall with nothing behind it

constexpr const char* kNormalColours[7] = {
    "", "rgb(200,200,200)", "rgb(200,0,0)", "rgb(200,0,200)",
    "rgb(200,128,128)", "rgb(128,0,255)", "rgb(200,200,64)"};
constexpr const char* kBlackOnWhiteColours[7] = {
    "", "rgb(0,0,0)", "rgb(144,144,144)", "rgb(220,130,50)",
    "rgb(255,106,0)", "rgb(128,0,255)", "rgb(0,148,255)"};

struct Stroke {
  int colour;   // wall colour 1 to 6
  float width;
};

// Kinds: +100 unmatched comparison wall, +10 a sector behind, +1 cstat bit 0,
// +2 cstat bit 6. A one-sided wall keeps colour 1 whatever its bits.
Stroke stroke_of(int kind) {
  switch (kind) {
    case 10: return {2, 1};
    case 11: return {3, 1};
    case 12: return {2, 2};
    case 13: return {3, 2};
    case 100: return {6, 1};
    case 110: return {4, 1};
    case 111: return {5, 1};
    case 112: return {6, 2};
    case 113: return {5, 2};
    default: return {1, 1};
  }
}

// (coordinate + shift) / scale, formed exactly and rounded once to a float.
float drawn_coordinate(float coordinate, int32_t shift, float scale) {
  const long double sum = static_cast<long double>(coordinate) + static_cast<long double>(shift);
  return static_cast<float>(sum / static_cast<long double>(scale));
}

// Zeroes the rows of SectorWalls that a run may have filled; all of them
// when `rows` is the whole table.
void clear_run_rows(Table<int32_t>& run, int64_t rows) {
  if (rows >= run.last_row()) {
    run.clear();
    return;
  }
  for (int64_t r = 1; r <= rows; ++r)
    for (int c = 1; c <= run.last_column(); ++c) run.set(r, c, 0);
}

// The wall-table row of the wall that a run row's point2 names.
int64_t point2_row(const RunState& st, int64_t i) {
  return int64_t{st.sector_walls.get(i, kRunPoint2)} + 1;
}

void copy_run(RunState& st, int64_t first, int64_t count) {
  static constexpr std::pair<RunColumn, WallColumn> kOrder[] = {
      {kRunNextSector, kWallNextSector}, {kRunCstat, kWallCstat}, {kRunX, kWallX},
      {kRunY, kWallY}, {kRunPoint2, kWallPoint2}};
  for (int64_t r = 1; r <= count; ++r) {
    const int64_t w = first + r - 1;
    for (const auto& [run_column, wall_column] : kOrder) {
      const RunColumn into = run_column;  // named copies: clang 14 cannot capture bindings
      const WallColumn from = wall_column;
      err::op(field_op(Op::kCopyRunField, into),
              [&] { st.sector_walls.set(r, into, st.tables.walls.get(w, from)); });
    }
  }
}

// The ten progress rows of run row i, each formed in `text` and printed.
void show_wall(RunState& st, int64_t i, LineText& text) {
  const auto& run = st.sector_walls;
  const auto& walls = st.tables.walls;
  locate_op(Op::kLocateWallProgress, 7, 1);
  int k = 0;
  auto show = [&](auto&& form) {
    err::op(field_op(Op::kPrintWallProgress, ++k), [&] {
      text.clear();
      form();
      platform::print(text.view(), true);
    });
  };
  show([&] { text.add("--- SORTING WALLS --- "); });
  show([&] { text.add("X: ").add_integer(run.get(i, kRunX)); });
  show([&] { text.add("Y: ").add_integer(run.get(i, kRunY)); });
  show([&] { text.add("S: ").add_integer(run.get(i, kRunNextSector)); });
  show([&] { text.add("P: ").add_integer(run.get(i, kRunPoint2)); });
  show([&] { text.add("x: ").add_integer(walls.get(point2_row(st, i), kWallX)); });
  show([&] { text.add("y: ").add_integer(walls.get(point2_row(st, i), kWallY)); });
  show([&] { text.add_integer(st.mask_bit0).add(' '); });
  show([&] { text.add_integer(st.mask_bit6).add(' '); });
  show([&] { text.add_integer(run.get(i, kRunCstat) & st.mask_bit0).add(' '); });
}

// Handles run row i: records or compares its end points, then writes its line
// unless it matched the first map's wall of the same ordinal.
void handle_wall(RunState& st, int64_t i, LineText& line) {
  const auto& run = st.sector_walls;
  const auto& walls = st.tables.walls;
  float ends[5] = {};  // x1, y1, x2, y2 in elements 1 to 4
  ends[1] = err::op(field_op(Op::kTakeEndPoint, 1), [&] { return float(run.get(i, kRunX)); });
  ends[2] = err::op(field_op(Op::kTakeEndPoint, 2), [&] { return float(run.get(i, kRunY)); });
  ends[3] = err::op(field_op(Op::kTakeEndPoint, 3),
                    [&] { return float(walls.get(point2_row(st, i), kWallX)); });
  ends[4] = err::op(field_op(Op::kTakeEndPoint, 4),
                    [&] { return float(walls.get(point2_row(st, i), kWallY)); });

  st.wall_ordinal += 1;
  const float n = st.wall_ordinal;
  int kind = 0;

  if (st.settings.pass == 0) {
    for (int k = 1; k <= 4; ++k) {
      err::op(field_op(Op::kStoreEndPoint, k),
              [&] { st.wall_end_points.set(n, k, low32(round_to_int64(ends[k]))); });
    }
  } else if (st.settings.pass == 1) {
    int equal = 0;
    for (int k = 1; k <= 4; ++k) {
      // A cell beyond the table counts as equal once the report is answered.
      if (err::test(field_op(Op::kCompareEndPoint, k), [&] {
            return int64_t{st.wall_end_points.get(n, k)} == round_to_int64(ends[k]);
          }))
        ++equal;
    }
    if (equal == 4) return;
    if (equal == 0) kind += 100;
  }

  if (err::test(Op::kTestSectorBehind, [&] { return run.get(i, kRunNextSector) != kNoSector; }))
    kind += 10;
  const uint8_t cstat =
      err::op(Op::kReadWallCstat, [&] { return static_cast<uint8_t>(run.get(i, kRunCstat)); });
  if (cstat & st.mask_bit0) kind += 1;
  if (cstat & st.mask_bit6) kind += 2;

  const Stroke stroke = stroke_of(kind);
  const DrawingFrame& f = st.frame;
  line.clear()
      .add("<g style=\"stroke:")
      .add(st.colours.wall[stroke.colour])
      .add(";stroke-width:")
      .add_float(stroke.width)
      .add("\"><line x1=\"")
      .add_float(drawn_coordinate(ends[1], f.shift_x, f.scale), true)
      .add("\" y1=\"")
      .add_float(drawn_coordinate(ends[2], f.shift_y, f.scale), true)
      .add("\" x2=\"")
      .add_float(drawn_coordinate(ends[3], f.shift_x, f.scale), true)
      .add("\" y2=\"")
      .add_float(drawn_coordinate(ends[4], f.shift_y, f.scale), true)
      .add("\" ></line></g>");
  write_page_line(Op::kWriteWallLine, line.view());
}

}  // namespace

void set_wall_colours(RunState& st) {
  err::op(Op::kSetWallColours, [&] {
    for (int k = 1; k <= 6; ++k) st.colours.wall[k] = kNormalColours[k];
  });
  if (st.settings.choice == 5) {
    err::op(Op::kSetBlackOnWhiteColours, [&] {
      for (int k = 1; k <= 6; ++k) st.colours.wall[k] = kBlackOnWhiteColours[k];
    });
  }
  err::op(Op::kSetWallMasks, [&] {
    st.mask_bit6 = 64;
    st.mask_bit0 = 1;
  });
}

void render_walls(RunState& st) {
  LineText line, text;
  // What SectorWalls holds on entry is not known here: the first sector clears
  // all of it, each later one only the rows the previous run filled.
  int64_t rows_filled = st.sector_walls.last_row();
  const float sectors = st.header.numsectors;
  for (float s = 1; s <= sectors; s += 1) {
    err::op(Op::kClearSectorWalls, [&] { clear_run_rows(st.sector_walls, rows_filled); });
    rows_filled = 0;
    const int64_t first = err::op(Op::kReadWallptr, [&] {
      return int64_t{st.tables.sectors.get(s, kSectorWallptr)} + 1;
    });
    const int64_t count =
        err::op(Op::kReadWallnum, [&] { return int64_t{st.tables.sectors.get(s, kSectorWallnum)}; });
    copy_run(st, first, count);
    rows_filled = std::clamp<int64_t>(count, 0, st.sector_walls.last_row());
    for (int64_t i = 1; i <= count; ++i) show_wall(st, i, text);
    for (int64_t i = 1; i <= count; ++i) handle_wall(st, i, line);
  }
  err::op(Op::kClearSectorWallsAtEnd, [&] { st.sector_walls.clear(); });
  err::op(Op::kClearWallTable, [&] { st.tables.walls.clear(); });
  err::op(Op::kClearSectorTable, [&] { st.tables.sectors.clear(); });
}
