// The project's own writer of Build-engine map files (the version-7 layout),
// used by the tests' fixture maps and the demo map. Every field is named as the
// map format names it; the writer puts them down byte by byte, little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mapwriter {

struct Sector {
  uint16_t wallptr = 0, wallnum = 0;
  int32_t ceilingz = 0, floorz = 0;
  uint16_t ceilingstat = 0, floorstat = 0, ceilingpicnum = 0, ceilingheinum = 0;
  uint8_t ceilingshade = 0, ceilingpal = 0, ceilingxpanning = 0, ceilingypanning = 0;
  uint16_t floorpicnum = 0, floorheinum = 0;
  uint8_t floorshade = 0, floorpal = 0, floorxpanning = 0, floorypanning = 0;
  uint8_t visibility = 0, filler = 0;
  uint16_t lotag = 0, hitag = 0, extra = 0;
};

struct Wall {
  int32_t x = 0, y = 0;
  uint16_t point2 = 0, nextwall = 0xFFFF, nextsector = 0xFFFF, cstat = 0;
  uint16_t picnum = 0, overpicnum = 0;
  uint8_t shade = 0, pal = 0, xrepeat = 8, yrepeat = 8, xpanning = 0, ypanning = 0;
  uint16_t lotag = 0, hitag = 0, extra = 0;
};

struct Sprite {
  int32_t x = 0, y = 0, z = 0;
  uint16_t cstat = 0, picnum = 0;
  uint8_t shade = 0, pal = 0, clipdist = 0, filler = 0;
  uint8_t xrepeat = 64, yrepeat = 64, xoffset = 0, yoffset = 0;
  uint16_t sectnum = 0, statnum = 0, ang = 0, owner = 0xFFFF;
  uint16_t xvel = 0, yvel = 0, zvel = 0, lotag = 0, hitag = 0, extra = 0;
};

struct Map {
  int32_t version = 7;
  int32_t start_x = 0, start_y = 0, start_z = 0;
  uint16_t start_angle = 0, start_sector = 0;
  std::vector<Sector> sectors;
  std::vector<Wall> walls;
  std::vector<Sprite> sprites;
};

// Little-endian byte writers, for tests that build odd files by hand.
void put_s32(std::string& out, int32_t v);
void put_u16(std::string& out, uint16_t v);
void put_u8(std::string& out, uint8_t v);

std::string sector_bytes(const Sector& s);  // 40 bytes
std::string wall_bytes(const Wall& w);      // 32 bytes
std::string sprite_bytes(const Sprite& s);  // 44 bytes
// The whole file; the counts are the sizes of the three lists.
std::string map_bytes(const Map& m);
// Writes the file; false when it cannot be written.
bool write_map(const std::string& path, const Map& m);

// A closed loop of walls through `points` (x, y pairs), starting at wall
// number `first`: each wall's point2 names the next, the last names the first.
std::vector<Wall> loop(const std::vector<std::pair<int32_t, int32_t>>& points, uint16_t first);

}  // namespace mapwriter
