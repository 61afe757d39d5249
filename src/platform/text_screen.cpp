// The text grid: the placement rules that every printed text follows.
#include "platform/text_screen.h"

#include <algorithm>

namespace platform {

namespace {
// Keeps a 62 by 30 character grid with a 1-based cursor and applies the placement rules for
// prints, single characters, backspaces and line breaks. A column one past the last marks a full
// row whose wrap waits for the next character; line breaks scroll only rows 1 to 29, so row 30 is
// never moved.
constexpr int kScrollRows = 29;  // the bottom row never scrolls
}

void TextScreen::clear() {
  for (auto& r : grid_.cells) r.fill(' ');
  row_ = 1;
  column_ = 1;
}

void TextScreen::locate(int row, int column) {
  row_ = std::clamp(row, 1, Grid::kRows);
  column_ = std::clamp(column, 1, Grid::kColumns);
}

void TextScreen::line_break() {
  column_ = 1;
  // From row 29, or from row 30 reached by locate, rows 2 to 29 move up one, row 29 is blanked and
  // the cursor lands on row 29.
  if (row_ + 1 > kScrollRows) {
    std::move(grid_.cells.begin() + 1, grid_.cells.begin() + kScrollRows, grid_.cells.begin());
    grid_.cells[kScrollRows - 1].fill(' ');
    row_ = kScrollRows;
  } else {
    ++row_;
  }
}

void TextScreen::put(char c) {
  if (column_ > Grid::kColumns) line_break();
  grid_.cells[row_ - 1][column_ - 1] = c;
  ++column_;
}

void TextScreen::print(std::string_view text, bool line_break_after) {
  const int rest = Grid::kColumns - column_ + 1;
  // At column 60 only 3 cells remain, so a 5-character text starts on the next row; at column 1 a
  // long text just wraps.
  if (column_ > 1 && static_cast<int>(text.size()) > rest) line_break();
  // As put() would, character by character: wrap when the row is full.
  while (!text.empty()) {
    if (column_ > Grid::kColumns) line_break();
    const std::size_t n = std::min<std::size_t>(Grid::kColumns - column_ + 1, text.size());
    std::copy_n(text.data(), n, &grid_.cells[row_ - 1][column_ - 1]);
    column_ += static_cast<int>(n);
    text.remove_prefix(n);
  }
  if (line_break_after) line_break();
}

void TextScreen::backspace() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = Grid::kColumns;
  } else {
    return;
  }
  grid_.cells[row_ - 1][column_ - 1] = ' ';
}

}  // namespace platform
