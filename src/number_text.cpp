// Number texts: the look of every number the tool produces.
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string float_text(float v) {
  if (v == 0.0f) return " 0";
  const std::string sign = std::signbit(v) ? "-" : " ";
  // No input of the tool yields these; they get a plain word, never digits.
  if (std::isnan(v)) return sign + "NAN";
  if (std::isinf(v)) return sign + "INF";

  // The exact binary value rounded once to seven significant digits:
  // "d.dddddde+XX", without locale.
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(v)),
                                     std::chars_format::scientific, 6);
  const std::string text(buf, written.ptr);
  std::string digits = text.substr(0, 1) + text.substr(2, 6);
  const int e = std::atoi(text.c_str() + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  std::string out = sign;
  if (e <= 6 && e - n >= -8) {
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) out += i < n ? digits[i] : '0';
      if (n > e + 1) out += "." + digits.substr(e + 1);
    } else {
      out += ".";
      out.append(static_cast<std::size_t>(-e - 1), '0');
      out += digits;
    }
  } else {
    out += digits[0];
    if (n >= 2) out += "." + digits.substr(1);
    out += e >= 0 ? "E+" : "E-";
    const int m = std::abs(e);
    if (m < 10) out += '0';
    out += std::to_string(m);
  }
  return out;
}

std::string integer_text(int64_t k) {
  if (k < 0) {
    const uint64_t magnitude = 0 - static_cast<uint64_t>(k);
    return "-" + std::to_string(magnitude);
  }
  return " " + std::to_string(k);
}

std::string string_ltrim(const std::string& t) {
  const std::size_t first = t.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : t.substr(first);
}

int64_t round_to_int64(long double x) { return std::llrint(x); }
