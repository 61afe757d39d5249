// The drawing frame: its defaults, the bounding box of a pass's walls, the
// automatic fit to that box and the placement of the comparison map.
#include "drawing_frame.h"

#include <cstdint>

#include "errors.h"
#include "number_text.h"
#include "platform/platform.h"

namespace {

constexpr int kX = 1;  // element of WallBounds, and column of the wall table
constexpr int kY = 2;

// Integer sums and absolute values wrap at 32 bits like the cells they come
// from: |-2147483648| stays -2147483648.
int32_t wrapped_sum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapped_abs(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  return static_cast<int32_t>(v < 0 ? 0u - u : u);
}

// A shift from an exact sum: nearest integer, halves to even, low 32 bits.
int32_t shift_of(long double exact) { return low32(round_to_int64(exact)); }

// One test of a wall against one box value and, when it is met, the update.
// Each reads the wall's row anew: a row beyond the table reads row 0, raises 9
// and so counts as met, and then stores that 0.
void widen(RunState& st, Table<int32_t>& bound, int axis, float wall, bool (*beyond)(int32_t, int32_t),
           Op test, Op update) {
  const Table<int32_t>& walls = st.tables.walls;
  if (err::test(test, [&] { return beyond(walls.get(wall, axis), bound.get(axis)); })) {
    err::op(update, [&] { bound.set(axis, walls.get(wall, axis)); });
  }
}

bool above(int32_t value, int32_t bound) { return value > bound; }
bool below(int32_t value, int32_t bound) { return value < bound; }

// The drawing's size along one axis: the shifted extent over the scale plus
// 10, exact until the one rounding to a float.
float fitted_size(int32_t shift, int32_t max, float scale) {
  const int32_t extent = wrapped_sum(wrapped_abs(shift), max);
  return static_cast<float>(static_cast<long double>(extent) / scale + 10.0L);
}

void fit_to_wall_bounds(RunState& st) {
  DrawingFrame& f = st.frame;
  err::op(Op::kFitShiftX, [&] { f.shift_x = wrapped_sum(wrapped_abs(st.wall_min.get(kX)), 10); });
  err::op(Op::kFitShiftY, [&] { f.shift_y = wrapped_sum(wrapped_abs(st.wall_min.get(kY)), 10); });
  err::op(Op::kFitWidth, [&] { f.width = fitted_size(f.shift_x, st.wall_max.get(kX), f.scale); });
  err::op(Op::kFitHeight, [&] { f.height = fitted_size(f.shift_y, st.wall_max.get(kY), f.scale); });
}

void place_comparison_map(RunState& st) {
  const RunSettings& s = st.settings;
  DrawingFrame& f = st.frame;
  if (s.choice == 4 && s.pass == 1) {
    auto moved = [](int32_t shift, float offset) { return shift_of(static_cast<long double>(shift) + offset); };
    err::op(Op::kOffsetShiftX, [&] { f.shift_x = moved(f.shift_x, s.offset_x); });
    err::op(Op::kOffsetShiftY, [&] { f.shift_y = moved(f.shift_y, s.offset_y); });
  } else if (s.choice == 3 && s.pass == 0) {
    err::op(Op::kTakeReferenceStartX, [&] { st.reference_start_x = st.header.start_x; });
    err::op(Op::kTakeReferenceStartY, [&] { st.reference_start_y = st.header.start_y; });
  } else if (s.choice == 3 && s.pass == 1) {
    // The comparison map's start lands on the main map's, then the offsets move it.
    auto aligned = [](int32_t shift, float start, float reference, float offset) {
      const long double moved = static_cast<long double>(start) - reference;
      return shift_of(static_cast<long double>(shift) - moved + offset);
    };
    err::op(Op::kAlignShiftX, [&] {
      f.shift_x = aligned(f.shift_x, st.header.start_x, st.reference_start_x, s.offset_x);
    });
    err::op(Op::kAlignShiftY, [&] {
      f.shift_y = aligned(f.shift_y, st.header.start_y, st.reference_start_y, s.offset_y);
    });
  }
}

}  // namespace

void init_drawing_frame(RunState& st) {
  err::op(Op::kInitDrawingFrame, [&] {
    DrawingFrame& f = st.frame;
    f.scale = 50;
    f.shift_x = 65535;
    f.shift_y = 65535;
    f.width = static_cast<float>(153600.0L / f.scale);
    f.height = f.width;
  });
}

void measure_wall_bounds(RunState& st) {
  // The maximum starts at 0 and the minimum at 131070, not at the integer
  // limits: walls all below 0 keep max 0, walls all above 131070 keep min 131070.
  err::op(Op::kStartMaxX, [&] { st.wall_max.set(kX, 0); });
  err::op(Op::kStartMaxY, [&] { st.wall_max.set(kY, 0); });
  err::op(Op::kStartMinX, [&] { st.wall_min.set(kX, 131070); });
  err::op(Op::kStartMinY, [&] { st.wall_min.set(kY, 131070); });
  const float count = st.header.numwalls;
  for (float w = 1; w <= count; w += 1) {
    widen(st, st.wall_max, kX, w, above, Op::kTestMaxX, Op::kRaiseMaxX);
    widen(st, st.wall_max, kY, w, above, Op::kTestMaxY, Op::kRaiseMaxY);
    widen(st, st.wall_min, kX, w, below, Op::kTestMinX, Op::kLowerMinX);
    widen(st, st.wall_min, kY, w, below, Op::kTestMinY, Op::kLowerMinY);
    err::op(Op::kDisplayWallBounds, [] { platform::display(); });
  }
  err::op(Op::kDisplayAfterWallBounds, [] { platform::display(); });
  err::op(Op::kClearAfterWallBounds, [] { platform::cls(); });
}

void settle_drawing_frame(RunState& st) {
  if (st.settings.auto_fit == 1) fit_to_wall_bounds(st);
  place_comparison_map(st);
}
