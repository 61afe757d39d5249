// The pixels of the text grid, from the console font embedded at build time.
#include "platform/sdl/screen_image.h"

#include "console_font.h"
#include "platform/sdl/cp437.h"

namespace platform {

const uint8_t* glyph(unsigned char byte) { return kConsoleGlyphs[byte]; }

int cp437_byte(char32_t code_point) {
  if (code_point >= 32 && code_point < 127) return static_cast<int>(code_point);
  // Only the upper half: bytes below 32 are control keys when typed.
  for (int b = 128; b < 256; ++b)
    if (kCp437[b] == code_point) return b;
  return -1;
}

void draw_cell(uint32_t* pixels, int pixels_per_row, int x, int y, unsigned char byte,
               uint32_t ink, uint32_t paper) {
  const uint8_t* g = glyph(byte);
  for (int gy = 0; gy < kCell; ++gy) {
    uint32_t* line = pixels + (y + gy) * pixels_per_row + x;
    for (int gx = 0; gx < kCell; ++gx) line[gx] = (g[gy] & (0x80 >> gx)) ? ink : paper;
  }
}

void draw_screen(const Grid& grid, uint32_t* pixels, int pixels_per_row) {
  // The 4 pixel columns right of the 62 cells stay paper.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = Grid::kColumns * kCell; x < kScreenWidth; ++x) pixels[y * pixels_per_row + x] = kPaper;
  for (int r = 0; r < Grid::kRows; ++r)
    for (int c = 0; c < Grid::kColumns; ++c)
      draw_cell(pixels, pixels_per_row, c * kCell, r * kCell,
                static_cast<unsigned char>(grid.cells[r][c]), kInk, kPaper);
}

std::vector<uint32_t> screen_pixels(const Grid& grid) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  draw_screen(grid, pixels.data(), kScreenWidth);
  return pixels;
}

}  // namespace platform
