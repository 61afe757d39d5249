// The demo level: small enough to read, with one of each thing the plan shows.
#include "demo_map.h"

namespace mapwriter {

namespace {

constexpr uint16_t kBit0 = 1;    // wall cstat bit 0 (value 1)
constexpr uint16_t kBit6 = 64;   // wall cstat bit 6 (value 64)

// One grid step of the level. The plan divides map units by 50, so a room of
// two steps is about 330 pixels wide.
constexpr int32_t kStep = 8192;
// The level's top left corner: the plan puts map unit -65535 at pixel 0, so the
// level lands near the page's top left corner, where a browser opens it.
constexpr int32_t kCorner = -63488;

std::pair<int32_t, int32_t> at(double steps_x, double steps_y) {
  return {kCorner + static_cast<int32_t>(steps_x * kStep), kCorner + static_cast<int32_t>(steps_y * kStep)};
}

// Both sides of an open wall: each names the other wall and the sector behind it.
void join(Wall& a, uint16_t a_number, uint16_t a_sector, Wall& b, uint16_t b_number,
          uint16_t b_sector, uint16_t cstat) {
  a.nextwall = b_number;
  a.nextsector = b_sector;
  b.nextwall = a_number;
  b.nextsector = a_sector;
  a.cstat = b.cstat = cstat;
}

}  // namespace

Map demo_map() {
  Map m;
  const auto start = at(3, 1);
  m.start_x = start.first;
  m.start_y = start.second;
  m.start_angle = 1536;
  m.start_sector = 1;

  // Room 0: outer walls 0-3, then the hole around the platform, walls 4-7.
  auto outer0 = loop({at(0, 0), at(2, 0), at(2, 2), at(0, 2)}, 0);
  auto hole = loop({at(0.5, 0.5), at(0.5, 1.5), at(1.5, 1.5), at(1.5, 0.5)}, 4);
  // Room 1: walls 8-11; wall 11 runs back along room 0's wall 1.
  auto outer1 = loop({at(2, 0), at(4, 0), at(4, 2), at(2, 2)}, 8);
  // The platform (sector 2): walls 12-15, each facing one of the hole's walls.
  auto platform = loop({at(0.5, 0.5), at(1.5, 0.5), at(1.5, 1.5), at(0.5, 1.5)}, 12);

  for (auto& w : outer0) w.cstat = kBit0;
  for (auto& w : outer1) w.cstat = kBit0;
  join(outer0[1], 1, 0, outer1[3], 11, 1, 0);  // the open wall between the rooms
  // Around the platform, one edge of each kind: bit 0, bit 6, both, neither.
  const uint16_t edge_cstat[] = {kBit0, kBit6, kBit0 | kBit6, 0};
  for (uint16_t i = 0; i < 4; ++i) {
    join(hole[i], static_cast<uint16_t>(4 + i), 0, platform[3 - i], static_cast<uint16_t>(15 - i), 2,
         edge_cstat[i]);
  }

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

  // Sprites of the four kinds (cstat bits 0 and 7), facing several ways; the
  // first stands at the player's start.
  struct Placed { double x, y; uint16_t ang, cstat, sectnum; };
  const Placed placed[] = {
      {3, 1, 1536, 0, 1},    {3.5, 0.5, 0, 1, 1},     {3.5, 1.5, 512, 128, 1},
      {2.5, 1.5, 1024, 129, 1}, {1, 1, 256, 0, 2},    {0.25, 0.25, 768, 1, 0},
      {1.75, 1.75, 1280, 128, 0},
  };
  for (const auto& p : placed) {
    Sprite s;
    const auto xy = at(p.x, p.y);
    s.x = xy.first;
    s.y = xy.second;
    s.ang = p.ang;
    s.cstat = p.cstat;
    s.sectnum = p.sectnum;
    m.sprites.push_back(s);
  }
  return m;
}

}  // namespace mapwriter
