// Writes the seed inputs of the fuzz target: the demo map and small fixture
// maps in the fuzz input's framing, under every choice and every flag.
#include <fstream>
#include <string>
#include <vector>

#include "demo_map.h"
#include "fuzz_input.h"
#include "map_writer.h"

using fuzzing::Input;

namespace {

mapwriter::Map small_map() {
  mapwriter::Map m;
  m.walls = mapwriter::loop({{-400, -200}, {800, -200}, {800, 100}, {-400, 100}}, 0);
  m.walls[2].nextsector = 0;
  m.walls[2].cstat = 65;
  mapwriter::Sector s;
  s.wallnum = 4;
  m.sectors = {s};
  m.sprites.resize(2);
  m.sprites[1].ang = 512;
  m.sprites[1].cstat = 129;
  return m;
}

// A header that claims one sector more than the table holds, and no records.
std::string over_capacity_map() {
  std::string out;
  for (int32_t v : {7, 0, 0, 0}) mapwriter::put_s32(out, v);
  mapwriter::put_u16(out, 0);
  mapwriter::put_u16(out, 0);
  mapwriter::put_u16(out, 4097);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string demo = mapwriter::map_bytes(mapwriter::demo_map());
  const std::string small = mapwriter::map_bytes(small_map());
  mapwriter::Map old = small_map();
  old.version = 5;

  using namespace fuzzing;
  constexpr uint8_t kScreen = kCompare | kExtraScreen;
  std::vector<Input> seeds;
  for (int choice = 1; choice <= 7; ++choice) seeds.push_back({choice, kScreen, 100, -50, demo, small});
  seeds.push_back({1, 0, 0, 0, demo, ""});
  seeds.push_back({3, kCompare | kExtraScreen | kArrows | kArrowWithEnter, 32767, -32768, small, demo});
  seeds.push_back({1, kCompare, 0, 0, mapwriter::map_bytes(old), demo});
  seeds.push_back({5, kScreen | kPageRefused, 0, 0, small, small});
  seeds.push_back({1, kCompare | kCopyRefused, 0, 0, small, small});
  seeds.push_back({6, kScreen, 0, 0, over_capacity_map(), small});
  int n = 0;
  for (const Input& in : seeds)
    std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(n++), std::ios::binary) << frame(in);
  return 0;
}
