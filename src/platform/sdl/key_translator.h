// Turns SDL's key and text events into the entries of the two key queues:
// an ordinary key gives its character (shift applied) to the key reader and
// its character code as a press; an extended key gives "\0" and its PC scan
// code, and scan code * 256 as a press; a release is the negated code of
// what that key's press gave.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/key_queues.h"

namespace platform {

class KeyTranslator {
 public:
  explicit KeyTranslator(KeyQueues& queues) : queues_(queues) {}
  // Key down, key up and text input events; every other event is ignored.
  void take(const SDL_Event& e);
  // The event queue is empty: a key press whose character never came as text
  // (Ctrl held, say) is delivered by its key code.
  void settle();

 private:
  // SDL sends an ordinary key's press first and the character it typed right
  // after it; the press waits here for that character.
  struct Waiting {
    SDL_Scancode scancode;
    int32_t fallback;  // the code to use when no character comes; 0: none
  };
  void press(SDL_Scancode scancode, int32_t code, std::string text);
  void typed(char32_t code_point);

  KeyQueues& queues_;
  std::optional<Waiting> waiting_;
  std::map<SDL_Scancode, int32_t> held_;  // what each held key's press gave
};

}  // namespace platform
