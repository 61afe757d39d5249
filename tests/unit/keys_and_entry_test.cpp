// The key queues and the rules of a line entry.
#include <gtest/gtest.h>

#include "platform/key_queues.h"
#include "platform/line_input.h"

using platform::Key;
using platform::KeyQueues;
using platform::LineEntry;

namespace {

// The loop pushes sixteen one-letter texts, 'a' to 'p', and only the first fifteen come back. The
// text queue therefore refuses a key when fifteen are already waiting, rather than dropping an old
// one.
TEST(KeyQueues, SixteenthWaitingKeyIsDropped) {
  KeyQueues q;
  for (int i = 0; i < 16; ++i) q.push_text(std::string(1, static_cast<char>('a' + i)));
  std::string got;
  // pop_text returns an empty string once nothing is waiting, and that ends the loop.
  for (std::string k; !(k = q.pop_text()).empty();) got += k;
  EXPECT_EQ(got, "abcdefghijklmno");
}

TEST(KeyQueues, EventQueueDropsTheOldestWhenFull) {
  KeyQueues q;
  // After 8192 pushes, the first pop gives 2, so event 1 was pushed out to make room. The queue
  // keeps the 8191 newest events, from 2 to 8192, and pop_event returns 0 once it is empty.
  for (int i = 1; i <= 8192; ++i) q.push_event(i);
  EXPECT_EQ(q.pop_event(), 2);
  int last = 0;
  for (int c; (c = q.pop_event()) != 0;) last = c;
  EXPECT_EQ(last, 8192);
  EXPECT_EQ(q.pop_event(), 0);
}

TEST(KeyQueues, KeysGiveTheirTextsAndCodes) {
  KeyQueues q;
  q.type_char('x');
  q.type_char('X');
  q.type_key(Key::Left);
  q.type_key(Key::Right);
  q.type_key(Key::Up);
  q.type_key(Key::Down);
  q.type_key(Key::F12);
  EXPECT_EQ(q.pop_text(), "x");
  EXPECT_EQ(q.pop_text(), "X");
  // A special key gives a two-byte text: a zero byte followed by the key's scan character, for
  // example "\0K" for Left.
  EXPECT_EQ(q.pop_text(), std::string("\0K", 2));
  EXPECT_EQ(q.pop_text(), std::string("\0M", 2));
  EXPECT_EQ(q.pop_text(), std::string("\0H", 2));
  EXPECT_EQ(q.pop_text(), std::string("\0P", 2));
  EXPECT_EQ(q.pop_text(), std::string("\0\x86", 2));
  // Each key gives two events, a positive press followed by its negated release. A character key
  // uses its character code, 120 for 'x' and 88 for 'X'. A special key uses its scan character
  // times 256: 'K' is 75, so Left gives 19200 and -19200.
  const int expected[] = {120, -120, 88, -88, 19200, -19200, 19712, -19712,
                          18432, -18432, 20480, -20480, 134 * 256, -134 * 256};
  for (int e : expected) EXPECT_EQ(q.pop_event(), e);
  // presses counts the seven typed keys, not the fourteen events they produced.
  EXPECT_EQ(q.presses(), 7u);
}

// Each character is sent as its own one-character key text, and the helper returns what the entry
// echoes as typed.
std::string type(LineEntry& e, const std::string& keys) {
  for (char c : keys) e.key(std::string(1, c));
  return e.typed();
}

struct TextCase {
  const char* name;
  std::string keys;
  std::string typed;
  std::string result;
};

// gtest uses this overload to name each parameter case in its output.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextEntry : public ::testing::TestWithParam<TextCase> {};

// typed() is the echo of the accepted keys, while text() is the resulting value with its quotes
// removed.
TEST_P(TextEntry, Gives) {
  LineEntry e(LineEntry::Mode::Text);
  EXPECT_EQ(type(e, GetParam().keys), GetParam().typed);
  EXPECT_EQ(e.text(), GetParam().result);
}

// A comma is refused outside quotes but kept inside them. Once a quote closes, no further key is
// taken. Deleting the closing quote with backspace reopens it, so a comma is accepted again. Tab
// and escape are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEntry,
    ::testing::Values(
        TextCase{"plain", "level1", "level1", "level1"},
        TextCase{"blanks_kept", " a b ", " a b ", " a b "},
        TextCase{"comma_refused", "a,b", "ab", "ab"},
        TextCase{"comma_inside_quotes", "\"a,b\"", "\"a,b\"", "a,b"},
        TextCase{"nothing_after_closing_quote", "\"ab\"cd", "\"ab\"", "ab"},
        TextCase{"unclosed_quote", "\"a,b", "\"a,b", "a,b"},
        TextCase{"backspace_edits", "abc\bd", "abd", "abd"},
        TextCase{"backspace_reopens_quote", "\"a\"\b,b", "\"a,b", "a,b"},
        TextCase{"control_keys_refused", "a\tb\x1b", "ab", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

// Of 300 typed 'm' keys only 255 are kept. At that limit another character is refused, but Enter
// still finishes the entry. A two-byte special key is refused.
TEST(TextEntryLimits, TakesAtMost255Characters) {
  LineEntry e(LineEntry::Mode::Text);
  type(e, std::string(300, 'm'));
  EXPECT_EQ(e.text(), std::string(255, 'm'));
  EXPECT_EQ(e.key("m"), LineEntry::Outcome::Refused);
  EXPECT_EQ(e.key("\r"), LineEntry::Outcome::Done);
  EXPECT_EQ(e.key(std::string("\0K", 2)), LineEntry::Outcome::Refused);
}

struct NumberCase {
  const char* name;
  std::string keys;
  std::string typed;
  float value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberEntry : public ::testing::TestWithParam<NumberCase> {};

// number() is the float parsed from the typed text.
TEST_P(NumberEntry, Gives) {
  LineEntry e(LineEntry::Mode::Number);
  EXPECT_EQ(type(e, GetParam().keys), GetParam().typed);
  EXPECT_EQ(e.number(), GetParam().value);
}

// An empty entry or a lone sign reads as 0. A letter, a comma, a second point or a sign after the
// first character is refused. An 'e' is refused until a digit precedes it. A key that would take
// the value past float range is refused, so "1e39" stops at "1e3". A value as large as 40000 is
// still accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberEntry,
    ::testing::Values(NumberCase{"empty_gives_zero", "", "", 0.0f},
                      NumberCase{"integer", "100", "100", 100.0f},
                      NumberCase{"negative_fraction", "-2.5", "-2.5", -2.5f},
                      NumberCase{"letter_refused", "1x2", "12", 12.0f},
                      NumberCase{"second_point_refused", "1.2.3", "1.23", 1.23f},
                      NumberCase{"sign_only_inside_refused", "1-2", "12", 12.0f},
                      NumberCase{"exponent", "4e2", "4e2", 400.0f},
                      NumberCase{"exponent_without_digits_refused", "e5", "5", 5.0f},
                      NumberCase{"float_range_enforced", "1e39", "1e3", 1000.0f},
                      NumberCase{"just_a_sign", "-", "-", 0.0f},
                      NumberCase{"comma_refused", "1,5", "15", 15.0f},
                      NumberCase{"beyond_limit_accepted", "40000", "40000", 40000.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
