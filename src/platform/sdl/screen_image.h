// The window's picture of the text grid: 8 by 8 glyphs of the PC console font,
// white (palette colour 15) on black (colour 0), the grid's bytes read as code page 437.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/text_screen.h"

namespace platform {

inline constexpr int kScreenWidth = 500;
inline constexpr int kScreenHeight = 240;
inline constexpr int kCell = 8;
inline constexpr uint32_t kInk = 0xFFFFFFFF;    // colour 15, as 0xAARRGGBB
inline constexpr uint32_t kPaper = 0xFF000000;  // colour 0

// The glyph of a grid byte: 8 rows from the top, bit 7 the leftmost pixel.
const uint8_t* glyph(unsigned char byte);

// The grid byte that shows a typed character, or -1 when code page 437 has none.
int cp437_byte(char32_t code_point);

// One 8 by 8 cell with its top left pixel at x, y of a picture `pixels_per_row` wide.
void draw_cell(uint32_t* pixels, int pixels_per_row, int x, int y, unsigned char byte,
               uint32_t ink, uint32_t paper);

// The whole screen, kScreenWidth by kScreenHeight pixels, row by row (0xAARRGGBB).
std::vector<uint32_t> screen_pixels(const Grid& grid);
void draw_screen(const Grid& grid, uint32_t* pixels, int pixels_per_row);

}  // namespace platform
