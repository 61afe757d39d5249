// Writes the seed inputs of the fuzz target: the fixture and demo maps in the
// fuzz input's framing, under several choices.
#include <cstdio>
#include <fstream>
#include <string>

#include "demo_map.h"
#include "map_writer.h"

namespace {

std::string frame(int choice, int flags, const std::string& main_map, const std::string& other) {
  std::string out;
  out += static_cast<char>(choice);
  out += static_cast<char>(flags);
  mapwriter::put_u16(out, 100);
  mapwriter::put_u16(out, static_cast<uint16_t>(-50));
  mapwriter::put_u16(out, static_cast<uint16_t>(main_map.size()));
  return out + main_map + other;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  const std::string demo = mapwriter::map_bytes(mapwriter::demo_map());
  mapwriter::Map small;
  small.walls = mapwriter::loop({{-400, -200}, {800, -200}, {800, 100}, {-400, 100}}, 0);
  mapwriter::Sector s;
  s.wallnum = 4;
  small.sectors = {s};
  small.sprites.resize(2);
  small.sprites[1].ang = 512;
  small.sprites[1].cstat = 129;
  const std::string other = mapwriter::map_bytes(small);
  mapwriter::Map old = small;
  old.version = 5;
  int n = 0;
  for (int choice = 0; choice < 7; ++choice) {
    std::ofstream(dir + "/seed" + std::to_string(n++), std::ios::binary)
        << frame(choice, 3, demo, other);
  }
  std::ofstream(dir + "/seed" + std::to_string(n++), std::ios::binary) << frame(0, 0, demo, "");
  std::ofstream(dir + "/seed" + std::to_string(n++), std::ios::binary)
      << frame(2, 1, mapwriter::map_bytes(old), demo);
  return 0;
}
