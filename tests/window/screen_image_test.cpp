// The window's picture of the grid: the console font's glyphs, found through
// its Unicode table, in 8 by 8 cells, white on black.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/sdl/screen_image.h"

namespace {

using Rows = std::array<uint8_t, 8>;

Rows rows_of(unsigned char byte) {
  Rows r;
  std::copy(platform::glyph(byte), platform::glyph(byte) + 8, r.begin());
  return r;
}

const Rows kBlank{};
const Rows kReplacement{0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00};  // the font's U+FFFD

TEST(ConsoleFont, GlyphsComeThroughTheUnicodeTable) {
  EXPECT_EQ(rows_of('A'), (Rows{0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}));
  EXPECT_EQ(rows_of(0xDB), (Rows{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));  // full block
  EXPECT_EQ(rows_of(' '), kBlank);
  EXPECT_EQ(rows_of(0), kBlank);
  EXPECT_EQ(rows_of(0xE0), kReplacement);  // alpha: not in this font
  EXPECT_NE(rows_of(0x82), rows_of('e'));  // e acute is a glyph of its own
  EXPECT_NE(rows_of(0x82), kReplacement);
}

TEST(ConsoleFont, TypedCharactersAsGridBytes) {
  EXPECT_EQ(platform::cp437_byte(U'A'), 'A');
  EXPECT_EQ(platform::cp437_byte(U'~'), '~');
  EXPECT_EQ(platform::cp437_byte(U'\u00E9'), 0x82);
  EXPECT_EQ(platform::cp437_byte(U'\u00A0'), 0xFF);
  EXPECT_EQ(platform::cp437_byte(U'\u2592'), 0xB1);
  EXPECT_EQ(platform::cp437_byte(U'\u20AC'), -1);  // euro sign: none
  EXPECT_EQ(platform::cp437_byte(U'\u263A'), -1);  // the lower half is never typed
  EXPECT_EQ(platform::cp437_byte(127), -1);
}

TEST(ScreenPicture, CellsSitOnAnEightPixelGridWithTheRestBlack) {
  platform::Grid grid;
  for (auto& r : grid.cells) r.fill(static_cast<char>(0xDB));  // every cell a full block
  grid.cells[0][0] = 'A';
  const std::vector<uint32_t> p = platform::screen_pixels(grid);
  ASSERT_EQ(p.size(), 500u * 240u);
  auto at = [&](int x, int y) { return p[y * 500 + x]; };
  // 'A' in the top left cell, pixel for pixel.
  const Rows a = rows_of('A');
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(at(x, y), (a[y] & (0x80 >> x)) ? platform::kInk : platform::kPaper) << x << "," << y;
  // 62 columns of blocks fill 496 pixels; the last 4 pixel columns stay black.
  for (int y = 0; y < 240; ++y) {
    EXPECT_EQ(at(495, y), platform::kInk) << y;
    for (int x = 496; x < 500; ++x) EXPECT_EQ(at(x, y), platform::kPaper) << x << "," << y;
  }
  EXPECT_EQ(at(8, 0), platform::kInk);
  EXPECT_EQ(at(0, 239), platform::kInk);  // row 30 reaches the bottom edge
  EXPECT_EQ(platform::kInk, 0xFFFFFFFFu);
  EXPECT_EQ(platform::kPaper, 0xFF000000u);
}

}  // namespace
