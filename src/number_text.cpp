// Number texts: the look of every number the tool produces.
#include "number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using u128 = unsigned __int128;

constexpr uint32_t kTenToSix = 1000000;
constexpr uint32_t kTenToSeven = 10000000;

constexpr auto kPowersOfTen = [] {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The seven significant digits of a finite, non-zero |v| as one integer D1..D7
// (1000000 to 9999999), and the decimal exponent e of D1: the exact binary
// value rounded once, to the nearest, halves to even. |v| = m * 2^p is scaled
// by 10^(6 - e) in 128-bit integers, so no step rounds but the last. False for
// magnitudes below 1e-20, whose scaling would not fit; no input of the tool
// gets there.
bool seven_digits(float v, uint32_t* digits, int* exponent) {
  // |v| = m * 2^p with m of 24 bits; subnormals are below the range anyway.
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  const int p = biased - 150;
  const int q = p + 24;
  if (biased == 0 || q < -66) return false;
  const uint64_t m = (bits & 0x7FFFFF) | 0x800000;
  // 2^(q-1) <= |v| < 2^q: floor((q - 1) * log10(2)) is e or one below it.
  int e = ((q - 1) * 78913) >> 18;
  for (;;) {
    const int k = 6 - e;
    // |v| * 10^k = t + rest / den; den is a power of two unless k < 0 (|v| >= 1e7).
    u128 t, rest, den;
    if (k >= 0 && p < 0) {
      const u128 num = u128{m} * kPowersOfTen[static_cast<std::size_t>(k)];
      den = u128{1} << -p;
      t = num >> -p;
      rest = num & (den - 1);
    } else if (k >= 0) {
      t = (u128{m} << p) * kPowersOfTen[static_cast<std::size_t>(k)];
      rest = 0;
      den = 1;
    } else {
      const u128 num = u128{m} << p;
      den = kPowersOfTen[static_cast<std::size_t>(-k)];
      t = num / den;
      rest = num - t * den;
    }
    if (t >= kTenToSeven || t < kTenToSix) {  // the estimate was off by one
      e += t >= kTenToSeven ? 1 : -1;
      continue;
    }
    const u128 twice_rest = rest * 2;
    if (twice_rest > den || (twice_rest == den && (t & 1))) ++t;
    if (t == kTenToSeven) {  // the rounding carried into a new leading digit
      t = kTenToSix;
      ++e;
    }
    *digits = static_cast<uint32_t>(t);
    *exponent = e;
    return true;
  }
}

// The same digits through the standard library's exact conversion.
void seven_digits_by_library(float v, uint32_t* digits, int* exponent) {
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(v)),
                                     std::chars_format::scientific, 6);
  *written.ptr = '\0';
  uint32_t d = static_cast<uint32_t>(buf[0] - '0');
  for (int i = 2; i < 8; ++i) d = d * 10 + static_cast<uint32_t>(buf[i] - '0');
  *digits = d;
  *exponent = std::atoi(buf + 9);
}

}  // namespace

std::string float_text(float v) {
  if (v == 0.0f) return " 0";
  const char sign = std::signbit(v) ? '-' : ' ';
  // No input of the tool yields these; they get a plain word, never digits.
  if (std::isnan(v)) return std::string(1, sign) + "NAN";
  if (std::isinf(v)) return std::string(1, sign) + "INF";

  // A whole value below ten million is exactly its digits (no rounding, fixed
  // notation): the counters, byte positions and widths of every progress line.
  const float magnitude = std::fabs(v);
  if (magnitude < 1e7f) {
    const auto whole = static_cast<uint32_t>(magnitude);
    if (static_cast<float>(whole) == magnitude) {
      char out[12];
      out[0] = sign;
      const auto end = std::to_chars(out + 1, out + sizeof out, whole).ptr;
      return std::string(out, end);
    }
  }

  uint32_t seven = 0;
  int e = 0;
  if (!seven_digits(v, &seven, &e)) seven_digits_by_library(v, &seven, &e);
  char digits[8];
  for (int i = 6; i >= 0; --i, seven /= 10) digits[i] = static_cast<char>('0' + seven % 10);
  int n = 7;
  while (n > 1 && digits[n - 1] == '0') --n;

  // At most 13 characters: sign, 7 digits and a point, or "E+dd".
  char out[16];
  int len = 0;
  out[len++] = sign;
  if (e <= 6 && e - n >= -8) {
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) out[len++] = i < n ? digits[i] : '0';
      if (n > e + 1) {
        out[len++] = '.';
        for (int i = e + 1; i < n; ++i) out[len++] = digits[i];
      }
    } else {
      out[len++] = '.';
      for (int i = 0; i < -e - 1; ++i) out[len++] = '0';
      for (int i = 0; i < n; ++i) out[len++] = digits[i];
    }
  } else {
    out[len++] = digits[0];
    if (n >= 2) {
      out[len++] = '.';
      for (int i = 1; i < n; ++i) out[len++] = digits[i];
    }
    out[len++] = 'E';
    out[len++] = e >= 0 ? '+' : '-';
    const int m = std::abs(e);
    out[len++] = static_cast<char>('0' + m / 10);
    out[len++] = static_cast<char>('0' + m % 10);
  }
  return std::string(out, static_cast<std::size_t>(len));
}

void append_integer_text(std::string& out, int64_t k) {
  char text[24];
  text[0] = k < 0 ? '-' : ' ';
  const uint64_t magnitude = k < 0 ? 0 - static_cast<uint64_t>(k) : static_cast<uint64_t>(k);
  const auto written = std::to_chars(text + 1, text + sizeof text, magnitude);
  out.append(text, written.ptr);
}

std::string integer_text(int64_t k) {
  std::string out;
  append_integer_text(out, k);
  return out;
}

std::string string_ltrim(const std::string& t) {
  const std::size_t first = t.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : t.substr(first);
}

int64_t round_to_int64(long double x) { return std::llrint(x); }
