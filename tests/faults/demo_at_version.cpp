// Writes the demo level with the format version given: demo_at_version FILE VERSION.
#include <cstdlib>

#include "demo_map.h"
#include "map_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  mapwriter::Map m = mapwriter::demo_map();
  m.version = std::atoi(argv[2]);
  return mapwriter::write_map(argv[1], m) ? 0 : 1;
}
