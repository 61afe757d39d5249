// The two key queues: the key reader's (15 keys, further keys dropped) and the
// key-event reader's (8191 presses and releases, the oldest dropped when full).
// Backends push from their own thread; the tool pops from its thread.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace platform {

// Keys a backend can deliver. Ordinary keys are their character; the others
// map to a PC scan code (key reader) and to scan code * 256 (key events).
enum class Key {
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
int scan_code(Key k);                 // Up 72, Down 80, Left 75, Right 77, ...
inline int32_t event_code(Key k) { return scan_code(k) * 256; }  // Left 19200, Up 18432, ...

class KeyQueues {
 public:
  static constexpr std::size_t kKeyCapacity = 15;
  static constexpr std::size_t kEventCapacity = 8191;

  // A key typed: its text for the key reader, and its press in the event queue.
  void type_char(char c);             // press and release of an ordinary key
  void type_key(Key k);               // press and release of an extended key
  void push_text(std::string text);   // key reader only
  void push_event(int32_t code);      // event queue only; a positive code counts as a press

  std::string pop_text();             // "" when none waits
  int32_t pop_event();                // 0 when none waits
  bool has_text();
  bool has_entry();                   // either queue holds something
  uint64_t presses();                 // presses seen so far, for waits that end on a key
  void clear();

 private:
  std::mutex mutex_;
  std::deque<std::string> texts_;
  std::deque<int32_t> events_;
  uint64_t presses_ = 0;
};

}  // namespace platform
