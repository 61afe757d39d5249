// Writes the scenarios' fixture maps into a folder, each by its name.
// Usage: fixture_maps FOLDER NAME...   (NAME.map is written for each NAME)
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "demo_map.h"
#include "map_writer.h"

namespace {

using mapwriter::Map;

constexpr uint16_t kOneSided = 0xFFFF;  // no sector behind the wall

struct WallKind {
  uint16_t nextsector, cstat;
};

// One sector: a loop of walls through `points`, each of its kind, one sprite.
Map one_sector(int32_t start_x, const std::vector<std::pair<int32_t, int32_t>>& points,
               const std::vector<WallKind>& kinds, const mapwriter::Sprite& sprite) {
  Map m;
  m.start_x = start_x;
  m.start_y = 1024;
  m.walls = mapwriter::loop(points, 0);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    m.walls[i].nextsector = kinds[i].nextsector;
    m.walls[i].cstat = kinds[i].cstat;
  }
  mapwriter::Sector s;
  s.wallnum = static_cast<uint16_t>(points.size());
  m.sectors = {s};
  m.sprites = {sprite};
  return m;
}

mapwriter::Sprite sprite_at(int32_t x, int32_t y, uint16_t ang, uint16_t cstat) {
  mapwriter::Sprite sp;
  sp.x = x;
  sp.y = y;
  sp.ang = ang;
  sp.cstat = cstat;
  return sp;
}

// A square, a wall of each kind the plan tells apart, one sprite:
//   wall 0 (0,0)-(2048,0)        one-sided, bit 0     colour 1
//   wall 1 (2048,0)-(2048,2048)  two-sided, bit 6     colour 2, width 2
//   wall 2 (2048,2048)-(0,2048)  two-sided, bit 0     colour 3
//   wall 3 (0,2048)-(0,0)        one-sided            colour 1
Map base() {
  return one_sector(1024, {{0, 0}, {2048, 0}, {2048, 2048}, {0, 2048}},
                    {{kOneSided, 1}, {1, 64}, {1, 1}, {kOneSided, 0}}, sprite_at(1024, 1024, 512, 0));
}

// The comparison map of `base`, its start 512 further right. Against base's
// walls of the same place in drawing order:
//   wall 0 (0,0)-(2048,0)           all four end points equal: left out
//   wall 1 (2048,0)-(3072,3072)     two equal: base colours (two-sided, bit 0)
//   wall 2 (3072,3072)-(512,2560)   none equal: comparison colours (two-sided, bit 6)
//   wall 3 (512,2560)-(0,0)         two equal: base colours (one-sided)
Map changed() {
  return one_sector(1536, {{0, 0}, {2048, 0}, {3072, 3072}, {512, 2560}},
                    {{kOneSided, 1}, {1, 1}, {1, 64}, {kOneSided, 0}}, sprite_at(2048, 2048, 1024, 129));
}

Map with_version(Map m, int32_t version) {
  m.version = version;
  return m;
}

// One sector more than the sector table holds: sectors 2 to 4096 have no
// walls, and the last one claims base's walls again.
Map beyond_capacity() {
  Map m = base();
  mapwriter::Sector empty;
  m.sectors.resize(4097, empty);
  m.sectors.back().wallnum = 4;
  return m;
}

// The demo level with the far wall of its second room moved (the room grows
// one step to the right and half a step down) and the player's start moved:
// the walls of the first room and the platform stay as they were.
Map demo_changed() {
  Map m = mapwriter::demo_map();
  constexpr int32_t kStep = 8192;
  for (int w : {9, 10}) {
    m.walls[w].x += kStep;
    m.walls[w].y += kStep / 2;
  }
  m.start_x += kStep;
  for (auto& s : m.sprites) {
    if (s.sectnum == 1) s.x += kStep / 2;
  }
  return m;
}

const std::map<std::string, std::function<Map()>> kMaps = {
    {"base", base},
    {"changed", changed},
    {"level5", [] { return with_version(base(), 5); }},
    {"changed6", [] { return with_version(changed(), 6); }},
    {"big", beyond_capacity},
    {"demo", mapwriter::demo_map},
    {"demo2", demo_changed},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fixture_maps FOLDER NAME...\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const auto it = kMaps.find(argv[i]);
    if (it == kMaps.end()) {
      std::fprintf(stderr, "fixture_maps: no map named %s\n", argv[i]);
      return 2;
    }
    if (!mapwriter::write_map(folder + "/" + argv[i] + ".map", it->second())) {
      std::fprintf(stderr, "fixture_maps: cannot write %s/%s.map\n", folder.c_str(), argv[i]);
      return 1;
    }
  }
  return 0;
}
