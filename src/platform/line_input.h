// The rules of a line entry, apart from the screen: which typed key is taken,
// refused or erases, and what the finished entry gives.
#pragma once

#include <string>

namespace platform {

class LineEntry {
 public:
  enum class Mode { Text, Number };
  enum class Outcome { Taken, Refused, Erased, Done };
  static constexpr std::size_t kMaxLength = 255;

  explicit LineEntry(Mode mode) : mode_(mode) {}
  // One key text from the key reader; extended keys and control keys are refused.
  Outcome key(const std::string& key_text);
  const std::string& typed() const { return typed_; }  // what stands after the prompt
  std::string text() const;   // text entry: as typed, or the part between leading quotes
  float number() const;       // number entry: 0 when empty

 private:
  bool acceptable(const std::string& candidate) const;
  Mode mode_;
  std::string typed_;
};

// Whether `s` is a number entry that may still grow into a valid 32-bit float.
bool valid_number_prefix(const std::string& s);
// The value of a valid number entry (a prefix such as "-" or "1e" counts as far as it goes).
float number_value(const std::string& s);

}  // namespace platform
