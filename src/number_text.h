// The texts of numbers and the rounding of real values to integers. Every
// number the tool shows or writes passes through these.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64,
              "exact expressions need a 64-bit significand");

// Seven significant digits, trailing zeros dropped, a blank before a
// non-negative value, no zero before the point, exponent form outside the
// fixed range: " 1310.7", "-.25", " 1E+07".
std::string float_text(float v);
// " 5", "-5"; the same for every integer width.
std::string integer_text(int64_t k);
// integer_text(k) appended to `out`, without a text of its own.
void append_integer_text(std::string& out, int64_t k);
// The text without the blanks at its start.
std::string string_ltrim(const std::string& t);
// The nearest integer, halves to even.
int64_t round_to_int64(long double x);
// The same for a float, whose exact value needs no wider type: it spares the
// slow extended-precision conversion on the millions of field values.
inline int64_t round_to_int64(float x) { return std::llrint(x); }
// The low 32 bits of an integer, as a 32-bit cell receives it.
inline int32_t low32(int64_t k) { return static_cast<int32_t>(static_cast<uint32_t>(k)); }
