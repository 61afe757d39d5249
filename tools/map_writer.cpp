// Writes Build-engine map files byte by byte.
#include "map_writer.h"

#include <fstream>

namespace mapwriter {

// Casting to unsigned keeps the shifts defined for negative values; bytes go out low first, so -2
// (0xFFFFFFFE) becomes FE FF FF FF.
void put_s32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}
// Low byte then high byte, so 0x1234 becomes 34 12.
void put_u16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void put_u8(std::string& out, uint8_t v) { out += static_cast<char>(v); }

// The order of the puts is the record layout and must not change: 4 + 8 + 8 + 8 + 2 bytes at each
// of two points, then more, sum to 40 bytes, matching the size in the header.
std::string sector_bytes(const Sector& s) {
  std::string o;
  put_u16(o, s.wallptr); put_u16(o, s.wallnum);
  put_s32(o, s.ceilingz); put_s32(o, s.floorz);
  put_u16(o, s.ceilingstat); put_u16(o, s.floorstat);
  put_u16(o, s.ceilingpicnum); put_u16(o, s.ceilingheinum);
  put_u8(o, s.ceilingshade); put_u8(o, s.ceilingpal);
  put_u8(o, s.ceilingxpanning); put_u8(o, s.ceilingypanning);
  put_u16(o, s.floorpicnum); put_u16(o, s.floorheinum);
  put_u8(o, s.floorshade); put_u8(o, s.floorpal);
  put_u8(o, s.floorxpanning); put_u8(o, s.floorypanning);
  put_u8(o, s.visibility); put_u8(o, s.filler);
  put_u16(o, s.lotag); put_u16(o, s.hitag); put_u16(o, s.extra);
  return o;
}

// Two 4-byte coordinates, six 2-byte fields, six single bytes and three 2-byte tags give the
// 32-byte record.
std::string wall_bytes(const Wall& w) {
  std::string o;
  put_s32(o, w.x); put_s32(o, w.y);
  put_u16(o, w.point2); put_u16(o, w.nextwall); put_u16(o, w.nextsector); put_u16(o, w.cstat);
  put_u16(o, w.picnum); put_u16(o, w.overpicnum);
  put_u8(o, w.shade); put_u8(o, w.pal); put_u8(o, w.xrepeat); put_u8(o, w.yrepeat);
  put_u8(o, w.xpanning); put_u8(o, w.ypanning);
  put_u16(o, w.lotag); put_u16(o, w.hitag); put_u16(o, w.extra);
  return o;
}

// Three 4-byte coordinates, eight single bytes and twelve 2-byte fields give the 44-byte record.
std::string sprite_bytes(const Sprite& s) {
  std::string o;
  put_s32(o, s.x); put_s32(o, s.y); put_s32(o, s.z);
  put_u16(o, s.cstat); put_u16(o, s.picnum);
  put_u8(o, s.shade); put_u8(o, s.pal); put_u8(o, s.clipdist); put_u8(o, s.filler);
  put_u8(o, s.xrepeat); put_u8(o, s.yrepeat); put_u8(o, s.xoffset); put_u8(o, s.yoffset);
  put_u16(o, s.sectnum); put_u16(o, s.statnum); put_u16(o, s.ang); put_u16(o, s.owner);
  put_u16(o, s.xvel); put_u16(o, s.yvel); put_u16(o, s.zvel);
  put_u16(o, s.lotag); put_u16(o, s.hitag); put_u16(o, s.extra);
  return o;
}

// A 20-byte header (version, start x, y, z, angle, sector) comes first; each list then follows its
// own 2-byte count, so sectors, walls and sprites must stay in this order.
std::string map_bytes(const Map& m) {
  std::string o;
  put_s32(o, m.version);
  put_s32(o, m.start_x); put_s32(o, m.start_y); put_s32(o, m.start_z);
  put_u16(o, m.start_angle); put_u16(o, m.start_sector);
  put_u16(o, static_cast<uint16_t>(m.sectors.size()));
  for (const auto& s : m.sectors) o += sector_bytes(s);
  put_u16(o, static_cast<uint16_t>(m.walls.size()));
  for (const auto& w : m.walls) o += wall_bytes(w);
  put_u16(o, static_cast<uint16_t>(m.sprites.size()));
  for (const auto& s : m.sprites) o += sprite_bytes(s);
  return o;
}

// The open is not checked separately: if it fails, the stream is already in a failed state, the
// write does nothing and the bool conversion yields false, as it does after a short write.
bool write_map(const std::string& path, const Map& m) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = map_bytes(m);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

std::vector<Wall> loop(const std::vector<std::pair<int32_t, int32_t>>& points, uint16_t first) {
  std::vector<Wall> walls;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Wall w;
    w.x = points[i].first;
    w.y = points[i].second;
    // The modulo closes the loop: three points with first = 5 give point2 values 6, 7 and 5. Empty
    // input skips the body, so no division by zero happens.
    w.point2 = static_cast<uint16_t>(first + (i + 1) % points.size());
    walls.push_back(w);
  }
  return walls;
}

}  // namespace mapwriter
