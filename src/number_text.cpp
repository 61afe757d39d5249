// Number texts: the look of every number the tool produces.
#include "number_text.h"

#include <algorithm>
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

// "00", "01", ... "99": the digits of every number below 100.
constexpr auto kDigitPairsTable = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();
constexpr const char* kDigitPairs = kDigitPairsTable.data();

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

char* put_float_text(char* at, float v, bool blank) {
  const bool negative = std::signbit(v) && v != 0.0f;
  if (negative) *at++ = '-';
  else if (blank) *at++ = ' ';
  if (v == 0.0f) {
    *at++ = '0';
    return at;
  }
  // No input of the tool yields these; they get a plain word, never digits.
  if (std::isnan(v) || std::isinf(v)) return std::copy_n(std::isnan(v) ? "NAN" : "INF", 3, at);

  // A whole value below ten million is exactly its digits (no rounding, fixed
  // notation): the counters, byte positions and widths of every progress line.
  const float magnitude = std::fabs(v);
  if (magnitude < 1e7f) {
    const auto whole = static_cast<uint32_t>(magnitude);
    if (static_cast<float>(whole) == magnitude) return std::to_chars(at, at + 8, whole).ptr;
  }

  uint32_t seven = 0;
  int e = 0;
  if (!seven_digits(v, &seven, &e)) seven_digits_by_library(v, &seven, &e);
  char digits[8];
  digits[0] = static_cast<char>('0' + seven / 1000000);
  const uint32_t rest = seven % 1000000;
  std::copy_n(kDigitPairs + 2 * (rest / 10000), 2, digits + 1);
  std::copy_n(kDigitPairs + 2 * (rest / 100 % 100), 2, digits + 3);
  std::copy_n(kDigitPairs + 2 * (rest % 100), 2, digits + 5);
  int n = 7;
  while (n > 1 && digits[n - 1] == '0') --n;

  if (e <= 6 && e - n >= -8) {
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) *at++ = i < n ? digits[i] : '0';
      if (n > e + 1) {
        *at++ = '.';
        for (int i = e + 1; i < n; ++i) *at++ = digits[i];
      }
    } else {
      *at++ = '.';
      for (int i = 0; i < -e - 1; ++i) *at++ = '0';
      for (int i = 0; i < n; ++i) *at++ = digits[i];
    }
  } else {
    *at++ = digits[0];
    if (n >= 2) {
      *at++ = '.';
      for (int i = 1; i < n; ++i) *at++ = digits[i];
    }
    *at++ = 'E';
    *at++ = e >= 0 ? '+' : '-';
    const int m = std::abs(e);
    *at++ = static_cast<char>('0' + m / 10);
    *at++ = static_cast<char>('0' + m % 10);
  }
  return at;
}

char* put_integer_text(char* at, int64_t k, bool blank) {
  if (k < 0) *at++ = '-';
  else if (blank) *at++ = ' ';
  const uint64_t magnitude = k < 0 ? 0 - static_cast<uint64_t>(k) : static_cast<uint64_t>(k);
  return std::to_chars(at, at + 20, magnitude).ptr;
}

std::string float_text(float v) {
  char text[kNumberRoom];
  return std::string(text, put_float_text(text, v, true));
}

std::string integer_text(int64_t k) {
  char text[kNumberRoom];
  return std::string(text, put_integer_text(text, k, true));
}

std::string string_ltrim(const std::string& t) {
  const std::size_t first = t.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : t.substr(first);
}

int64_t round_to_int64(long double x) { return std::llrint(x); }
