// The key queues shared by both backends.
#include "platform/key_queues.h"

namespace platform {

// Extended keys map to PC scan codes. The default branch relies on F1..F10 being consecutive in
// the enum, so F3 gives 59 + 2 = 61.
int scan_code(Key k) {
  switch (k) {
    case Key::Up: return 72;
    case Key::Down: return 80;
    case Key::Left: return 75;
    case Key::Right: return 77;
    case Key::Home: return 71;
    case Key::End: return 79;
    case Key::PageUp: return 73;
    case Key::PageDown: return 81;
    case Key::Insert: return 82;
    case Key::Delete: return 83;
    case Key::F11: return 133;
    case Key::F12: return 134;
    default: return 59 + (static_cast<int>(k) - static_cast<int>(Key::F1));  // F1..F10: 59..68
  }
}

void KeyQueues::type_char(char c) {
  // Going through unsigned char keeps bytes above 127 positive (char -23 gives 233). Their press
  // then still counts in presses_, and their release is the negated code.
  const int32_t code = static_cast<unsigned char>(c);
  push_text(std::string(1, c));
  push_event(code);
  push_event(-code);
}

void KeyQueues::type_key(Key k) {
  // The key reader gets two bytes, a NUL and then the scan code. Left gives "\0" plus char 75,
  // while the event queue gets 19200 and then -19200.
  push_text(std::string{'\0', static_cast<char>(scan_code(k))});
  push_event(event_code(k));
  push_event(-event_code(k));
}

void KeyQueues::push_text(std::string text) {
  std::lock_guard lock(mutex_);
  // When 15 texts wait, the new one is dropped, so the newest key is lost rather than the oldest.
  if (texts_.size() < kKeyCapacity) texts_.push_back(std::move(text));
}

void KeyQueues::push_event(int32_t code) {
  std::lock_guard lock(mutex_);
  // When the event queue is full, the oldest event is dropped to make room.
  if (events_.size() >= kEventCapacity) events_.pop_front();
  events_.push_back(code);
  // Only positive codes count, and the count never falls on pop or drop, so a wait can compare two
  // readings of presses().
  if (code > 0) ++presses_;
}

std::string KeyQueues::pop_text() {
  std::lock_guard lock(mutex_);
  if (texts_.empty()) return {};
  std::string t = std::move(texts_.front());
  texts_.pop_front();
  return t;
}

int32_t KeyQueues::pop_event() {
  std::lock_guard lock(mutex_);
  if (events_.empty()) return 0;
  const int32_t c = events_.front();
  events_.pop_front();
  return c;
}

bool KeyQueues::has_text() {
  std::lock_guard lock(mutex_);
  return !texts_.empty();
}

bool KeyQueues::has_entry() {
  std::lock_guard lock(mutex_);
  return !texts_.empty() || !events_.empty();
}

uint64_t KeyQueues::presses() {
  std::lock_guard lock(mutex_);
  return presses_;
}

void KeyQueues::clear() {
  std::lock_guard lock(mutex_);
  texts_.clear();
  events_.clear();
  presses_ = 0;
}

}  // namespace platform
