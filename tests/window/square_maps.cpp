// Writes two small maps for the real-window runs: main.map, a square of side
// 200 at (1000, 1000), and other.map, a square of side 100 at (0, 0).
// Usage: square_maps <folder>
#include <cstdio>
#include <string>

#include "map_writer.h"

namespace {

mapwriter::Map square(int32_t x, int32_t y, int32_t side) {
  mapwriter::Map m;
  m.sectors.push_back(mapwriter::Sector{.wallptr = 0, .wallnum = 4});
  m.walls = mapwriter::loop({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, 0);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: square_maps <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (!mapwriter::write_map(folder + "/main.map", square(1000, 1000, 200)) ||
      !mapwriter::write_map(folder + "/other.map", square(0, 0, 100))) {
    std::fprintf(stderr, "square_maps: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
