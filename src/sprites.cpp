// The sprite renderer: one turned triangle per sprite, in file order, coloured
// by the sprite's kind and by the pass, with the sprite shown on rows 20 and 21.
#include "sprites.h"

#include <bit>
#include <cstdint>
#include <string>

#include "errors.h"
#include "number_text.h"
#include "page.h"
#include "platform/platform.h"
#include "screen_ops.h"

namespace {

// Columns of the sprite table that the drawing reads.
constexpr int kColumnX = 1;
constexpr int kColumnY = 2;
constexpr int kColumnCstat = 4;
constexpr int kColumnAngle = 16;

// Degrees per stored angle unit: the double nearest to 0.17578, deliberately
// not 360/2048, so that 1024 units come out as 89.99872 and not 90.
constexpr double kDegreesPerUnit = std::bit_cast<double>(uint64_t{0x3FC67FF583A53B8E});
static_assert(kDegreesPerUnit == 0.17578);

// By kind (cstat bit 0 plus twice bit 7), main map then comparison map; the
// same under both colour schemes.
constexpr const char* kSpriteColours[4][2] = {
    {"(128,168,192)", "(192,168,128)"},
    {"(192,128,255)", "(255,128,192)"},
    {"(192,200,255)", "(255,200,192)"},
    {"(255,200,255)", "(255,255,200)"},
};

int32_t sprite_centre(int32_t coordinate, int32_t shift, float scale) {
  // The map's own 32-bit sum, wrapping as the cells do; the quotient is
  // rounded only once, to the integer.
  const auto sum = static_cast<int32_t>(static_cast<uint32_t>(coordinate) + static_cast<uint32_t>(shift));
  return low32(round_to_int64(static_cast<long double>(sum) / static_cast<long double>(scale)));
}

// Product and difference are each rounded to a 32-bit float. For stored
// angles 0 to 65535 the double product rounds to the same float as the exact one.
float sprite_angle(int32_t stored) {
  const float turned = static_cast<float>(static_cast<double>(stored) * kDegreesPerUnit);
  return static_cast<float>(static_cast<double>(turned) - 90.0);
}

int sprite_kind(int32_t cstat) { return (cstat & 1) + ((cstat & 128) ? 2 : 0); }

const char* sprite_colour(int kind, int pass) { return kSpriteColours[kind][pass == 1 ? 1 : 0]; }

// The record line, formed in `line`.
void form_sprite_line(LineText& line, int32_t cx, int32_t cy, const char* colour, float angle) {
  const int64_t x = cx, y = cy;
  constexpr bool bare = true;
  line.clear()
      .add("<polygon points=\"")
      .add_integer(x - 2, bare).add(',').add_integer(y - 2, bare).add(' ')
      .add_integer(x + 2, bare).add(',').add_integer(y - 2, bare).add(' ')
      .add_integer(x, bare).add(',').add_integer(y + 4, bare)
      .add("\" style=\"fill:rgb")
      .add(colour)
      .add(";fill-opacity:0.8;\" transform=\"rotate(")
      .add_float(angle, bare).add(',').add_integer(x, bare).add(',').add_integer(y, bare)
      .add(")\"/>");
}

}  // namespace

void draw_sprites(RunState& st) {
  auto& sprites = st.tables.sprites;
  const float count = st.header.numsprites;
  LineText values, line;
  for (float r = 1; r <= count; r += 1) {
    const int32_t x = err::op(Op::kReadSpriteX, [&] { return sprites.get(r, kColumnX); });
    const int32_t y = err::op(Op::kReadSpriteY, [&] { return sprites.get(r, kColumnY); });
    const int32_t cx = sprite_centre(x, st.frame.shift_x, st.frame.scale);
    const int32_t cy = sprite_centre(y, st.frame.shift_y, st.frame.scale);
    const float angle =
        sprite_angle(err::op(Op::kReadSpriteAngle, [&] { return sprites.get(r, kColumnAngle); }));
    const int kind = sprite_kind(err::op(Op::kReadSpriteCstat, [&] { return sprites.get(r, kColumnCstat); }));
    const char* colour = sprite_colour(kind, st.settings.pass);

    // The display comes before the prints, so it shows the previous sprite.
    locate_op(Op::kLocateSpriteRows, 20, 1);
    err::op(Op::kDisplaySprite, [] { platform::display(); });
    print_line_op(Op::kPrintJuggling, "Juggling sprites . . .");
    values.clear().add("X:").add_integer(x).add(" Y:").add_integer(y).add(" A:").add_float(angle);
    print_line_op(Op::kPrintSpriteValues, values.view());
    form_sprite_line(line, cx, cy, colour, angle);
    write_page_line(Op::kWriteSpriteLine, line.view());
  }
}
