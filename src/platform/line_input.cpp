// Line entry rules shared by both backends.
#include "platform/line_input.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

bool is_exponent_mark(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The entry cut down to what strtold reads as the intended value.
std::string normalised(const std::string& s) {
  std::string out;
  // The loop strips an unfinished exponent. "1.5D-" becomes "1.5e-", then "1.5e", then "1.5", and
  // it stops at the mark so the mantissa's own sign is kept.
  for (char c : s) out += is_exponent_mark(c) ? 'e' : c;
  // A trailing exponent mark or sign means the exponent is still being typed.
  while (!out.empty() && (out.back() == 'e' || out.back() == '+' || out.back() == '-')) {
    const bool mark = out.back() == 'e';
    out.pop_back();
    if (mark) break;
  }
  return out;
}

}  // namespace

// The pattern is an optional sign, digits, an optional point with digits, then an exponent.
// Anything left over fails, and the value must lie within FLT_MAX, so "1e39" is refused while
// "1e38" is taken.
bool valid_number_prefix(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (i < s.size() && is_exponent_mark(s[i])) {
    // An exponent needs a mantissa digit before it, so "e5" and "-.e" are refused.
    if (digits == 0) return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  }
  if (i != s.size()) return false;
  // Normalising first means "3e" is checked as 3.
  const long double v = std::strtold(normalised(s).c_str(), nullptr);
  return std::isfinite(v) && std::fabs(v) <= static_cast<long double>(FLT_MAX);
}

float number_value(const std::string& s) {
  const std::string n = normalised(s);
  // An entry with no digits yet, such as "" or "-", normalises to nothing and gives 0.
  if (n.empty()) return 0.0f;
  // Values beyond float range were already refused while typing, so the narrowing keeps the value
  // within range.
  return static_cast<float>(std::strtold(n.c_str(), nullptr));
}

bool LineEntry::acceptable(const std::string& candidate) const {
  if (candidate.size() > kMaxLength) return false;
  if (mode_ == Mode::Number) return valid_number_prefix(candidate);
  // The candidate always ends with the key just typed, so it is never empty here.
  const char c = candidate.back();
  const bool quoted = candidate.front() == '"';
  const std::string before = candidate.substr(0, candidate.size() - 1);
  // After the closing quote of a quoted entry nothing more can be typed.
  if (quoted && before.size() >= 2 && before.find('"', 1) != std::string::npos) return false;
  // A comma is taken only in a quoted entry: "a, inside the quotes is accepted, but a, without
  // them is refused.
  if (c == ',') return quoted && before.size() >= 1;  // only inside the open quotes
  return true;
}

LineEntry::Outcome LineEntry::key(const std::string& key_text) {
  // Extended keys arrive as the two-byte NUL-plus-scan-code text, so they fail this test.
  if (key_text.size() != 1) return Outcome::Refused;  // extended keys
  const char c = key_text[0];
  // Enter finishes the entry without adding to typed_.
  if (c == '\r') return Outcome::Done;
  if (c == '\b') {
    // Backspace on an empty entry is refused, so no erase is drawn on the screen.
    if (typed_.empty()) return Outcome::Refused;
    typed_.pop_back();
    return Outcome::Erased;
  }
  // Other control characters and DEL are refused.
  if (static_cast<unsigned char>(c) < 32 || c == 127) return Outcome::Refused;
  const std::string candidate = typed_ + c;
  if (!acceptable(candidate)) return Outcome::Refused;
  typed_ = candidate;
  return Outcome::Taken;
}

std::string LineEntry::text() const {
  if (typed_.empty() || typed_.front() != '"') return typed_;
  const std::size_t close = typed_.find('"', 1);
  // A quoted entry like "ab" gives ab. An unclosed quote gives everything after the opening quote.
  return typed_.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

float LineEntry::number() const { return number_value(typed_); }

}  // namespace platform
