// SDL key and text events into the key reader's texts and the key events.
#include "platform/sdl/key_translator.h"

#include <cctype>

#include "platform/sdl/screen_image.h"

namespace platform {

namespace {

std::optional<Key> extended_key(SDL_Keycode k) {
  switch (k) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    case SDLK_F5: return Key::F5;
    case SDLK_F6: return Key::F6;
    case SDLK_F7: return Key::F7;
    case SDLK_F8: return Key::F8;
    case SDLK_F9: return Key::F9;
    case SDLK_F10: return Key::F10;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    default: return std::nullopt;
  }
}

// Keys that type a control character, which SDL never sends as text.
int control_character(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_ESCAPE: return 27;
    case SDLK_TAB: return 9;
    default: return 0;
  }
}

// The character of a key by its key code alone, for a press without text.
int32_t key_character(const SDL_Keysym& k) {
  if (k.sym < 32 || k.sym > 126) return 0;
  const bool shifted = ((k.mod & KMOD_SHIFT) != 0) != ((k.mod & KMOD_CAPS) != 0);
  return shifted && std::islower(k.sym) ? std::toupper(k.sym) : k.sym;
}

}  // namespace

void KeyTranslator::press(SDL_Scancode scancode, int32_t code, std::string text) {
  queues_.push_text(std::move(text));
  queues_.push_event(code);
  held_[scancode] = code;
}

void KeyTranslator::settle() {
  if (!waiting_) return;
  const Waiting w = *waiting_;
  waiting_.reset();
  if (w.fallback != 0) press(w.scancode, w.fallback, std::string(1, static_cast<char>(w.fallback)));
}

void KeyTranslator::typed(char32_t code_point) {
  const int byte = cp437_byte(code_point);
  if (waiting_) {
    const SDL_Scancode sc = waiting_->scancode;
    waiting_.reset();
    if (byte >= 0) press(sc, byte, std::string(1, static_cast<char>(byte)));
    return;
  }
  // A character without a key of its own (an input method's): press and release.
  if (byte < 0) return;
  queues_.push_text(std::string(1, static_cast<char>(byte)));
  queues_.push_event(byte);
  queues_.push_event(-byte);
}

void KeyTranslator::take(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      settle();
      const SDL_Keysym& k = e.key.keysym;
      if (const int c = control_character(k.sym)) {
        press(k.scancode, c, std::string(1, static_cast<char>(c)));
      } else if (const auto x = extended_key(k.sym)) {
        press(k.scancode, event_code(*x), std::string{'\0', static_cast<char>(scan_code(*x))});
      } else {
        // Shift, Ctrl and the like wait too, but with no character they give nothing.
        waiting_ = Waiting{k.scancode, key_character(k)};
      }
      break;
    }
    case SDL_KEYUP: {
      settle();
      const auto it = held_.find(e.key.keysym.scancode);
      if (it != held_.end()) {
        queues_.push_event(-it->second);
        held_.erase(it);
      }
      break;
    }
    case SDL_TEXTINPUT: {
      // UTF-8, one or more characters; the first belongs to the waiting press.
      const auto* s = reinterpret_cast<const unsigned char*>(e.text.text);
      while (*s) {
        char32_t cp = *s;
        int more = 0;
        if (cp >= 0xF0) cp &= 0x07, more = 3;
        else if (cp >= 0xE0) cp &= 0x0F, more = 2;
        else if (cp >= 0xC0) cp &= 0x1F, more = 1;
        ++s;
        for (; more > 0 && (*s & 0xC0) == 0x80; --more, ++s) cp = (cp << 6) | (*s & 0x3F);
        typed(more == 0 ? cp : 0xFFFD);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace platform
