// Writes the demo level to the file its argument names.
#include <cstdio>

#include "demo_map.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_map FILE\n");
    return 2;
  }
  if (!mapwriter::write_map(argv[1], mapwriter::demo_map())) {
    std::fprintf(stderr, "make_demo_map: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
