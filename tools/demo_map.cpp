// The demo level: small enough to read, with one of each thing the plan shows.
#include "demo_map.h"

namespace mapwriter {

namespace {

constexpr uint16_t kBlocking = 1;   // cstat bit 0
constexpr uint16_t kOneWay = 64;    // cstat bit 6

void join(Wall& w, uint16_t nextwall, uint16_t nextsector) {
  w.nextwall = nextwall;
  w.nextsector = nextsector;
}

}  // namespace

Map demo_map() {
  Map m;
  m.start_x = 3072;
  m.start_y = 1024;
  m.start_angle = 1536;
  m.start_sector = 1;

  // Room 0: outer walls 0-3, then the hole around the platform, walls 4-7.
  auto outer0 = loop({{0, 0}, {2048, 0}, {2048, 2048}, {0, 2048}}, 0);
  auto hole = loop({{512, 512}, {512, 1536}, {1536, 1536}, {1536, 512}}, 4);
  // Room 1: walls 8-11; wall 11 runs back along room 0's wall 1.
  auto outer1 = loop({{2048, 0}, {4096, 0}, {4096, 2048}, {2048, 2048}}, 8);
  // The platform: walls 12-15, facing the hole's walls.
  auto platform = loop({{512, 512}, {1536, 512}, {1536, 1536}, {512, 1536}}, 12);

  for (auto& w : outer0) w.cstat = kBlocking;
  for (auto& w : outer1) w.cstat = kBlocking;
  join(outer0[1], 11, 1);
  outer0[1].cstat = 0;
  join(outer1[3], 1, 0);
  outer1[3].cstat = 0;
  for (int i = 0; i < 4; ++i) {
    join(hole[i], static_cast<uint16_t>(12 + 3 - i), 2);  // hole wall i faces platform wall 3 - i
    join(platform[i], static_cast<uint16_t>(4 + 3 - i), 0);
  }
  hole[0].cstat = kBlocking;
  hole[1].cstat = kOneWay;
  hole[2].cstat = kBlocking | kOneWay;
  platform[0].cstat = kBlocking;
  platform[2].cstat = kOneWay;

  for (auto* part : {&outer0, &hole, &outer1, &platform})
    m.walls.insert(m.walls.end(), part->begin(), part->end());

  Sector room0;
  room0.wallptr = 0;
  room0.wallnum = 8;
  room0.floorz = 8192;
  room0.ceilingz = -8192;
  Sector room1;
  room1.wallptr = 8;
  room1.wallnum = 4;
  room1.floorz = 8192;
  room1.ceilingz = -8192;
  Sector raised;
  raised.wallptr = 12;
  raised.wallnum = 4;
  raised.floorz = 4096;
  raised.ceilingz = -8192;
  m.sectors = {room0, room1, raised};

  struct Placed { int32_t x, y; uint16_t ang, cstat, sectnum; };
  const Placed placed[] = {
      {3072, 1024, 1536, 0, 1}, {3584, 512, 0, 1, 1},   {3584, 1536, 512, 128, 1},
      {2560, 1536, 1024, 129, 1}, {1024, 1024, 256, 0, 2}, {256, 256, 768, 1, 0},
      {1792, 1792, 1280, 128, 0},
  };
  for (const auto& p : placed) {
    Sprite s;
    s.x = p.x;
    s.y = p.y;
    s.ang = p.ang;
    s.cstat = p.cstat;
    s.sectnum = p.sectnum;
    m.sprites.push_back(s);
  }
  return m;
}

}  // namespace mapwriter
