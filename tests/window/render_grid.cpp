// Renders an expected text grid as the window shows it, into a PPM picture to
// compare with a screenshot. The grid is either the 1860 raw bytes of its 30
// rows of 62 cells, or lines of text (each padded with blanks, at most 30).
// Usage: render_grid [--raw] <grid file> <picture.ppm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/sdl/screen_image.h"

int main(int argc, char** argv) {
  const bool raw = argc == 4 && std::strcmp(argv[1], "--raw") == 0;
  if (argc != (raw ? 4 : 3)) {
    std::fprintf(stderr, "usage: render_grid [--raw] <grid file> <picture.ppm>\n");
    return 2;
  }
  std::ifstream in(argv[raw ? 2 : 1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "render_grid: cannot read %s\n", argv[raw ? 2 : 1]);
    return 1;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  platform::Grid grid;
  for (auto& row : grid.cells) row.fill(' ');
  if (raw) {
    if (bytes.size() != sizeof grid.cells) {
      std::fprintf(stderr, "render_grid: a raw grid has %zu bytes\n", sizeof grid.cells);
      return 1;
    }
    std::memcpy(grid.cells.data(), bytes.data(), bytes.size());
  } else {
    std::istringstream lines(bytes);
    std::string line;
    for (int r = 0; r < platform::Grid::kRows && std::getline(lines, line); ++r)
      line.copy(grid.cells[r].data(), std::min<std::size_t>(line.size(), platform::Grid::kColumns));
  }
  const auto pixels = platform::screen_pixels(grid);
  std::ofstream out(argv[raw ? 3 : 2], std::ios::binary);
  out << "P6\n" << platform::kScreenWidth << " " << platform::kScreenHeight << "\n255\n";
  for (uint32_t p : pixels) {
    const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(rgb, 3);
  }
  out.close();
  return out ? 0 : 1;
}
