// The message boxes of the error reports, drawn with the console font in a
// small window of their own over the tool's window: Enter answers Yes (or OK),
// Escape No, and a click answers by its button. Drawing them ourselves needs
// no fonts of the display's own, which many X servers no longer have.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where everything stands in a box, in 8 by 8 cells.
struct BoxLayout {
  struct Button {
    int row, column, width;  // cells
    bool answer;             // true for Yes and OK
  };
  int columns = 0;
  int rows = 0;
  std::vector<std::string> cells;  // `rows` texts of `columns` bytes
  std::vector<Button> buttons;
};

// Cells a window manager's title bar needs beside the caption's own: the
// frame's icon and its buttons.
constexpr int kTitleBarCells = 22;

// Each line of `text` on a row of its own, then the buttons: Yes and No, or
// OK. The box is wide enough for its caption in a title bar, too.
BoxLayout lay_out_box(const std::string& caption, const std::string& text, bool yes_no);
// The answer of the button under pixel x, y, if any.
std::optional<bool> button_at(const BoxLayout& box, int x, int y);
// The box's pixels, row by row (0xAARRGGBB), columns * 8 wide: white on black,
// the buttons black on white, a white frame.
std::vector<uint32_t> box_pixels(const BoxLayout& box);

// Puts a picture of the window's size (row by row, 0xAARRGGBB) on the window.
void present_pixels(SDL_Window* window, std::vector<uint32_t>& pixels, int width, int height);

class MessageBox {
 public:
  MessageBox(SDL_Window* over, const std::string& caption, const std::string& text, bool yes_no);
  ~MessageBox();
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  bool shown() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_; }
  // The answer, once an event gives one: a key, a click, or the box closed
  // (No for a Yes/No box).
  std::optional<bool> answer(const SDL_Event& e) const;
  void present();
  // The box keeps the keyboard until it is answered. This asks the window
  // manager to raise the box and give it the keyboard, and gives it the
  // keyboard directly too, where a window manager refuses or there is none;
  // but only once the box is on screen, since X refuses the keyboard to a
  // window that is not.
  void take_focus();
  // An event of the box's own window: it is drawn again when exposed, and
  // given the keyboard it is owed once it is shown.
  void take_window_event(const SDL_WindowEvent& e);

 private:
  void give_owed_focus();

  BoxLayout layout_;
  bool yes_no_;
  SDL_Window* window_ = nullptr;
  std::vector<uint32_t> pixels_;
  bool focus_owed_ = false;  // the keyboard is to be given directly once on screen
};

}  // namespace platform
