// The texts of numbers and the rounding of real values to integers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "number_text.h"

namespace {

// text is the output of float_text, and trimmed is that output after string_ltrim.
struct FloatCase {
  const char* name;
  float value;
  const char* text;
  const char* trimmed;
};
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class FloatText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, Gives) {
  const FloatCase& c = GetParam();
  EXPECT_EQ(float_text(c.value), c.text);
  EXPECT_EQ(string_ltrim(float_text(c.value)), c.trimmed);
}

// Texts keep at most seven significant digits, drop the zero before the point and put a blank
// before non-negative values. Fixed form is used while seven decimals or seven integer digits
// suffice, so 0.0012345 stays fixed. 0.00012345 would need eight decimals and switches to a signed
// two-digit exponent. 12345678 rounds to 1.234568E+07, and 455.09375 to 455.0938.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatText,
    ::testing::Values(
        FloatCase{"zero", 0.0f, " 0", "0"},
        FloatCase{"negative_zero", -0.0f, " 0", "0"},
        FloatCase{"one", 1.0f, " 1", "1"},
        FloatCase{"minus_one", -1.0f, "-1", "-1"},
        FloatCase{"default_frame", 3072.0f, " 3072", "3072"},
        FloatCase{"half", 0.5f, " .5", ".5"},
        FloatCase{"minus_quarter", -0.25f, "-.25", "-.25"},
        FloatCase{"quotient_by_50", 65535.0f / 50.0f, " 1310.7", "1310.7"},
        FloatCase{"tenth", 0.1f, " .1", ".1"},
        FloatCase{"seven_decimals_fixed", 0.0012345f, " .0012345", ".0012345"},
        FloatCase{"eight_decimals_exponent", 0.00012345f, " 1.2345E-04", "1.2345E-04"},
        FloatCase{"just_below_ten_to_minus_5_rounds_up", 1e-5f, " .00001", ".00001"},
        FloatCase{"one_digit_at_ten_to_minus_7", 1e-7f, " .0000001", ".0000001"},
        FloatCase{"two_digits_at_ten_to_minus_7", 1.5e-7f, " 1.5E-07", "1.5E-07"},
        FloatCase{"just_below_ten_to_minus_8_rounds_up", 1e-8f, " 1E-08", "1E-08"},
        FloatCase{"million", 1000000.0f, " 1000000", "1000000"},
        FloatCase{"seven_digits", 1234567.0f, " 1234567", "1234567"},
        FloatCase{"top_of_fixed", 9999999.0f, " 9999999", "9999999"},
        FloatCase{"ten_million", 10000000.0f, " 1E+07", "1E+07"},
        FloatCase{"eight_digits_rounded", 12345678.0f, " 1.234568E+07", "1.234568E+07"},
        // Beyond the examples: negative exponent forms, the widest texts, the
        // rounding into a new leading digit, and the float extremes.
        FloatCase{"longest_text", -12345678.0f, "-1.234568E+07", "-1.234568E+07"},
        FloatCase{"negative_small", -1.5e-7f, "-1.5E-07", "-1.5E-07"},
        FloatCase{"just_below_one", 0.99999994f, " .9999999", ".9999999"},
        FloatCase{"wall_end_point", 71.64f, " 71.64", "71.64"},
        FloatCase{"sprite_angle", 455.09375f, " 455.0938", "455.0938"},
        FloatCase{"largest_float", std::numeric_limits<float>::max(), " 3.402823E+38", "3.402823E+38"},
        FloatCase{"smallest_subnormal", std::numeric_limits<float>::denorm_min(), " 1.401298E-45",
                  "1.401298E-45"}),
    [](const auto& info) { return std::string(info.param.name); });

// Infinities and NaN keep the sign character, a blank or '-', before the word.
TEST(FloatText, ValuesNoMapYieldsGetAWordInPlaceOfDigits) {
  EXPECT_EQ(float_text(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(float_text(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(float_text(std::numeric_limits<float>::quiet_NaN()), " NAN");
}

// A uint8_t is printed as a number rather than a character, and int64 minimum prints all of its
// digits.
TEST(IntegerText, SignCharacterFirstForEveryWidth) {
  EXPECT_EQ(integer_text(0), " 0");
  EXPECT_EQ(integer_text(5), " 5");
  EXPECT_EQ(integer_text(-5), "-5");
  EXPECT_EQ(integer_text(1331), " 1331");
  EXPECT_EQ(integer_text(uint8_t{64}), " 64");
  EXPECT_EQ(integer_text(uint8_t{255}), " 255");
  EXPECT_EQ(integer_text(std::numeric_limits<int32_t>::min()), "-2147483648");
  EXPECT_EQ(integer_text(std::numeric_limits<int32_t>::max()), " 2147483647");
  EXPECT_EQ(integer_text(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

// Only spaces are removed, so a leading tab stops the trim.
TEST(StringLtrim, RemovesOnlyLeadingBlanks) {
  EXPECT_EQ(string_ltrim(" 89.99872"), "89.99872");
  EXPECT_EQ(string_ltrim(" .5"), ".5");
  EXPECT_EQ(string_ltrim("-90"), "-90");
  EXPECT_EQ(string_ltrim("   a b "), "a b ");
  EXPECT_EQ(string_ltrim("\t 5"), "\t 5");
  EXPECT_EQ(string_ltrim(""), "");
  EXPECT_EQ(string_ltrim("   "), "");
}

// Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, and -0.5 to 0. 65535.5 is exact in a float
// and goes to the even 65536.
TEST(RoundToInt64, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(round_to_int64(2.5L), 2);
  EXPECT_EQ(round_to_int64(3.5L), 4);
  EXPECT_EQ(round_to_int64(-2.5L), -2);
  EXPECT_EQ(round_to_int64(0.5L), 0);
  EXPECT_EQ(round_to_int64(-0.5L), 0);
  EXPECT_EQ(round_to_int64(1.5L), 2);
  EXPECT_EQ(round_to_int64(65535.5f), 65536);
}

// With long double, 104857674 / 50 stays exactly 2097153.48, since 50 * 2097153 = 104857650 leaves
// 24/50. It rounds to 2097153. Among the small sums, 75/50 = 1.5 goes to 2, 125/50 = 2.5 also goes
// to 2, and 65535/50 = 1310.7 goes to 1311.
TEST(RoundToInt64, QuotientsByFiftyRoundOnceFromTheExactValue) {
  const float scale = 50;
  for (auto [sum, expected] : {std::pair{25, 0}, {75, 2}, {125, 2}, {-25, 0}, {-75, -2}, {65535, 1311}})
    EXPECT_EQ(round_to_int64(static_cast<long double>(sum) / scale), expected) << sum;
  // Through a 32-bit float the quotient would be 2097153.5 and go to 2097154.
  EXPECT_EQ(round_to_int64(static_cast<long double>(int32_t{104857674}) / scale), 2097153);
}

// Only the low 32 bits are kept: 2^31 becomes int32 minimum, and 2^32 + 1 becomes 1.
TEST(Low32, KeepsTheLowBitsInTwosComplement) {
  EXPECT_EQ(low32(2147483648LL), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(low32(-1), -1);
  EXPECT_EQ(low32(4294967297LL), 1);
}

}  // namespace
