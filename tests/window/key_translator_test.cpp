// SDL's key and text events, as the window receives them, become the entries
// of the key reader and the key-event queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_queues.h"
#include "platform/sdl/key_translator.h"

namespace {

// Builds a key press with only the symbol, scancode, modifiers and repeat flag set; the rest of
// the event is zeroed, so a case that passes no modifier gets KMOD_NONE and a first press, not a
// repeat.
SDL_Event down(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}
// A release is the matching press with its type changed, so it carries no modifiers and no repeat
// flag.
SDL_Event up(SDL_Keycode sym, SDL_Scancode sc) {
  SDL_Event e = down(sym, sc);
  e.type = SDL_KEYUP;
  return e;
}
// snprintf cuts text longer than the event's fixed buffer and always ends it with a terminator, so
// the UTF-8 given here must fit in order to be passed whole.
SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
  return e;
}
// An event of a type the translator has no use for, placed between a press and its text to show
// that the pairing survives it.
SDL_Event other() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  return e;
}
// The event queue ran empty here.
SDL_Event settled() {
  // SDL_LASTEVENT is no real event type; the test loop reads it as a marker and calls settle
  // instead of take.
  SDL_Event e{};
  e.type = SDL_LASTEVENT;
  return e;
}

// One scenario: the events fed in order, then the strings expected from the key reader and the
// codes expected from the key-event queue, each in the order popped.
struct Case {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> texts;
  std::vector<int32_t> codes;
};
// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Translation : public testing::TestWithParam<Case> {};

TEST_P(Translation, FillsBothQueues) {
  platform::KeyQueues q;
  platform::KeyTranslator t(q);
  for (const SDL_Event& e : GetParam().events) {
    if (e.type == SDL_LASTEVENT) t.settle();
    else t.take(e);
  }
  // Settling once more after the last event flushes a press that is still waiting for its text
  // before the queues are read.
  t.settle();
  std::vector<std::string> texts;
  // Popping stops at the first empty string, so no expected text entry may be empty; two-byte
  // entries with a leading NUL stay whole because std::string keeps its length.
  for (std::string s; !(s = q.pop_text()).empty();) texts.push_back(s);
  std::vector<int32_t> codes;
  // Likewise a code of zero ends the queue, so no key may translate to 0; the cases expect each
  // release as the negative of its press code.
  for (int32_t c; (c = q.pop_event()) != 0;) codes.push_back(c);
  EXPECT_EQ(texts, GetParam().texts);
  EXPECT_EQ(codes, GetParam().codes);
}

// Built with an explicit length of 2 because its first byte is NUL, where a constructor from a
// plain literal would stop.
const std::string kLeft("\0K", 2);

// Each case name becomes the test's suffix, so names must be unique and valid identifiers, as
// gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Keys, Translation,
    testing::Values(
        Case{"ordinary_key", {down('x', SDL_SCANCODE_X), text("x"), up('x', SDL_SCANCODE_X)},
             {"x"}, {120, -120}},
        Case{"shifted_key_released_after_shift",
             {down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), down('x', SDL_SCANCODE_X, KMOD_LSHIFT), text("X"),
              up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), up('x', SDL_SCANCODE_X)},
             {"X"}, {88, -88}},
        Case{"text_arrives_after_other_events",
             {down('a', SDL_SCANCODE_A), other(), text("a"), up('a', SDL_SCANCODE_A)}, {"a"}, {97, -97}},
        Case{"control_keys",
             {down(SDLK_RETURN, SDL_SCANCODE_RETURN), up(SDLK_RETURN, SDL_SCANCODE_RETURN),
              down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), up(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
              down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), up(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
              down(SDLK_TAB, SDL_SCANCODE_TAB), up(SDLK_TAB, SDL_SCANCODE_TAB),
              down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), up(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)},
             {"\r", "\b", "\x1b", "\t", "\r"}, {13, -13, 8, -8, 27, -27, 9, -9, 13, -13}},
        Case{"arrows_and_extended_keys",
             {down(SDLK_LEFT, SDL_SCANCODE_LEFT), up(SDLK_LEFT, SDL_SCANCODE_LEFT),
              down(SDLK_RIGHT, SDL_SCANCODE_RIGHT), down(SDLK_UP, SDL_SCANCODE_UP),
              down(SDLK_DOWN, SDL_SCANCODE_DOWN), up(SDLK_DOWN, SDL_SCANCODE_DOWN),
              up(SDLK_UP, SDL_SCANCODE_UP), up(SDLK_RIGHT, SDL_SCANCODE_RIGHT),
              down(SDLK_F12, SDL_SCANCODE_F12), up(SDLK_F12, SDL_SCANCODE_F12)},
             {kLeft, std::string("\0M", 2), std::string("\0H", 2), std::string("\0P", 2),
              std::string("\0\x86", 2)},
             {19200, -19200, 19712, 18432, 20480, -20480, -18432, -19712, 34304, -34304}},
        Case{"repeats_are_presses",
             {down('a', SDL_SCANCODE_A), text("a"), down('a', SDL_SCANCODE_A, KMOD_NONE, true), text("a"),
              down(SDLK_LEFT, SDL_SCANCODE_LEFT), down(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, true),
              up('a', SDL_SCANCODE_A), up(SDLK_LEFT, SDL_SCANCODE_LEFT)},
             {"a", "a", kLeft, kLeft}, {97, 97, 19200, 19200, -97, -19200}},
        Case{"press_without_text_uses_its_key_code",
             {down('c', SDL_SCANCODE_C, KMOD_LCTRL), settled(), up('c', SDL_SCANCODE_C),
              down('d', SDL_SCANCODE_D, KMOD_LCTRL | KMOD_LSHIFT), up('d', SDL_SCANCODE_D)},
             {"c", "D"}, {99, -99, 68, -68}},
        Case{"modifiers_alone_give_nothing",
             {down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT),
              down(SDLK_LCTRL, SDL_SCANCODE_LCTRL), settled(), up(SDLK_LCTRL, SDL_SCANCODE_LCTRL)},
             {}, {}},
        Case{"characters_as_code_page_437",
             {down('e', SDL_SCANCODE_E), text("\xC3\xA9"), up('e', SDL_SCANCODE_E),
              down('5', SDL_SCANCODE_5), text("\xE2\x82\xAC"), up('5', SDL_SCANCODE_5)},
             {"\x82"}, {130, -130}},
        Case{"text_without_a_key", {text("ab")}, {"a", "b"}, {97, -97, 98, -98}},
        Case{"release_of_a_key_pressed_before", {up('q', SDL_SCANCODE_Q)}, {}, {}}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
