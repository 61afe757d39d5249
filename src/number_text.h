// The texts of numbers and the rounding of real values to integers. Every
// number the tool shows or writes passes through these.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

static_assert(std::numeric_limits<long double>::digits == 64,
              "exact expressions need a 64-bit significand");

// Seven significant digits, trailing zeros dropped, a blank before a
// non-negative value, no zero before the point, exponent form outside the
// fixed range: " 1310.7", "-.25", " 1E+07".
std::string float_text(float v);
// " 5", "-5"; the same for every integer width.
std::string integer_text(int64_t k);
// The same texts written at `at`, which has room for kNumberRoom characters;
// without `blank` a non-negative value has no blank in front (the text after
// string_ltrim). They return the end of what they wrote.
inline constexpr std::size_t kNumberRoom = 24;
char* put_float_text(char* at, float v, bool blank);
char* put_integer_text(char* at, int64_t k, bool blank);

// A line formed in place from pieces and number texts, without a text of its
// own per piece: the tool prints and writes such lines by the hundred
// thousand. Its room holds the longest line the tool forms (a sprite line,
// under 200 characters); a piece beyond the room would be cut.
class LineText {
 public:
  static constexpr std::size_t kRoom = 512;

  LineText& clear() {
    end_ = text_;
    return *this;
  }
  LineText& add(std::string_view piece) {
    const std::size_t n = std::min(piece.size(), kRoom - size());
    std::copy_n(piece.data(), n, end_);
    end_ += n;
    return *this;
  }
  LineText& add(char c) {
    if (size() < kRoom) *end_++ = c;
    return *this;
  }
  // float_text(v) and integer_text(k); `bare` leaves out the blank.
  LineText& add_float(float v, bool bare = false) {
    if (size() < kRoom) end_ = put_float_text(end_, v, !bare);
    return *this;
  }
  LineText& add_integer(int64_t k, bool bare = false) {
    if (size() < kRoom) end_ = put_integer_text(end_, k, !bare);
    return *this;
  }
  std::size_t size() const { return static_cast<std::size_t>(end_ - text_); }
  std::string_view view() const { return {text_, size()}; }

 private:
  char text_[kRoom + kNumberRoom];  // a number text always fits after the check
  char* end_ = text_;
};
// The text without the blanks at its start.
std::string string_ltrim(const std::string& t);
// The nearest integer, halves to even.
int64_t round_to_int64(long double x);
// The same for a float, inline: every field value of a map passes through it.
// Below 2^23 the sum with 2^23 rounds to a whole number, halves to even; from
// there on every float is whole. Beyond the 64-bit range, and for a NaN, it
// gives the smallest value, as the extended conversion does.
inline int64_t round_to_int64(float x) {
  constexpr float kWhole = 0x1p23f;
  const float magnitude = std::fabs(x);
  if (magnitude < kWhole) {
    const float rounded = (magnitude + kWhole) - kWhole;
    return static_cast<int64_t>(std::signbit(x) ? -rounded : rounded);
  }
  if (magnitude < 0x1p63f) return static_cast<int64_t>(x);
  return std::numeric_limits<int64_t>::min();
}
// The low 32 bits of an integer, as a 32-bit cell receives it.
inline int32_t low32(int64_t k) { return static_cast<int32_t>(static_cast<uint32_t>(k)); }
