// Fixed-capacity tables, allocated once. An index given as a real value is
// rounded to the nearest integer, halves to even. A read outside the table
// raises 9 and takes index 0 of that dimension instead; a store outside raises
// 9 and does not happen.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "errors.h"
#include "number_text.h"

template <class I>
int64_t table_index(I i) {
  if constexpr (std::is_same_v<I, float>) {
    return round_to_int64(i);
  } else if constexpr (std::is_floating_point_v<I>) {
    return static_cast<int64_t>(std::llrint(static_cast<long double>(i)));
  } else {
    return static_cast<int64_t>(i);
  }
}

template <class T>
class Table {
 public:
  // Rows 0 to last_row, columns 0 to last_column, every cell zero.
  Table(int last_row, int last_column)
      : rows_(last_row + 1), columns_(last_column + 1),
        cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

  int last_row() const { return rows_ - 1; }
  int last_column() const { return columns_ - 1; }

  template <class R, class C>
  T get(R row, C column) const {
    int64_t r = table_index(row), c = table_index(column);
    if (r < 0 || r >= rows_) {
      err::raise(err::kSubscriptOutOfRange);
      r = 0;
    }
    if (c < 0 || c >= columns_) {
      err::raise(err::kSubscriptOutOfRange);
      c = 0;
    }
    return cells_[static_cast<std::size_t>(r * columns_ + c)];
  }

  template <class R, class C>
  void set(R row, C column, T value) {
    const int64_t r = table_index(row), c = table_index(column);
    if (r < 0 || r >= rows_ || c < 0 || c >= columns_) {
      err::raise(err::kSubscriptOutOfRange);
      return;
    }
    cells_[static_cast<std::size_t>(r * columns_ + c)] = value;
  }

  // One-column tables: element i.
  template <class R>
  T get(R i) const { return get(i, 0); }
  template <class R>
  void set(R i, T value) { set(i, 0, value); }

  void clear() { std::fill(cells_.begin(), cells_.end(), T{}); }

 private:
  int rows_;
  int columns_;
  std::vector<T> cells_;
};
