// The 62 by 30 text grid with its cursor, wrap and scroll rules.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

struct Grid {
  static constexpr int kColumns = 62;
  static constexpr int kRows = 30;
  std::array<std::array<char, kColumns>, kRows> cells;  // [row-1][column-1], blanks when empty
  std::string row(int r) const { return std::string(cells[r - 1].data(), kColumns); }
  bool operator==(const Grid&) const = default;
};

class TextScreen {
 public:
  TextScreen() { clear(); }
  void clear();
  void locate(int row, int column);
  // A text that does not fit into the rest of the row starts on the next one;
  // a full row continues on the next; a line break below row 29 scrolls rows 1 to 29.
  void print(std::string_view text, bool line_break);
  void put(char c);        // one character at the cursor, wrapping first when the row is full
  void backspace();        // steps back over the last echoed character and blanks it
  void line_break();
  const Grid& grid() const { return grid_; }
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  Grid grid_;
  int row_ = 1;
  int column_ = 1;  // kColumns + 1 while a full row waits to wrap
};

}  // namespace platform
