// Message boxes in a window of their own, drawn with the console font.
#include "platform/sdl/message_box.h"

#include <algorithm>

#include "platform/sdl/screen_image.h"
#include "platform/sdl/x11_display.h"

namespace platform {

namespace {

constexpr int kMargin = 2;       // blank cells left and right of the text
constexpr int kButtonWidth = 7;  // "  Yes  "
constexpr int kButtonGap = 2;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

std::string button_label(const char* name) {
  std::string label(kButtonWidth, ' ');
  const std::string n(name);
  label.replace((kButtonWidth - n.size()) / 2, n.size(), n);
  return label;
}

}  // namespace

BoxLayout lay_out_box(const std::string& caption, const std::string& text, bool yes_no) {
  const std::vector<std::string> lines = lines_of(text);
  const std::vector<std::pair<const char*, bool>> names =
      yes_no ? std::vector<std::pair<const char*, bool>>{{"Yes", true}, {"No", false}}
             : std::vector<std::pair<const char*, bool>>{{"OK", true}};
  const int buttons_width =
      static_cast<int>(names.size()) * kButtonWidth + (static_cast<int>(names.size()) - 1) * kButtonGap;
  int widest = buttons_width;
  for (const auto& l : lines) widest = std::max(widest, static_cast<int>(l.size()));

  BoxLayout box;
  box.columns = std::max(widest + 2 * kMargin, static_cast<int>(caption.size()) + kTitleBarCells);
  box.rows = static_cast<int>(lines.size()) + 4;  // blank, lines, blank, buttons, blank
  box.cells.assign(box.rows, std::string(box.columns, ' '));
  for (std::size_t i = 0; i < lines.size(); ++i) box.cells[1 + i].replace(kMargin, lines[i].size(), lines[i]);
  const int button_row = box.rows - 2;
  int column = (box.columns - buttons_width) / 2;
  for (const auto& [name, answer] : names) {
    box.cells[button_row].replace(column, kButtonWidth, button_label(name));
    box.buttons.push_back({button_row, column, kButtonWidth, answer});
    column += kButtonWidth + kButtonGap;
  }
  return box;
}

std::optional<bool> button_at(const BoxLayout& box, int x, int y) {
  for (const auto& b : box.buttons) {
    if (y / kCell == b.row && x >= b.column * kCell && x < (b.column + b.width) * kCell) return b.answer;
  }
  return std::nullopt;
}

std::vector<uint32_t> box_pixels(const BoxLayout& box) {
  const int width = box.columns * kCell;
  const int height = box.rows * kCell;
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int r = 0; r < box.rows; ++r) {
    for (int c = 0; c < box.columns; ++c) {
      const bool on_button = std::any_of(box.buttons.begin(), box.buttons.end(), [&](const auto& b) {
        return b.row == r && c >= b.column && c < b.column + b.width;
      });
      draw_cell(pixels.data(), width, c * kCell, r * kCell, static_cast<unsigned char>(box.cells[r][c]),
                on_button ? kPaper : kInk, on_button ? kInk : kPaper);
    }
  }
  for (int x = 0; x < width; ++x) pixels[x] = pixels[(height - 1) * width + x] = kInk;
  for (int y = 0; y < height; ++y) pixels[y * width] = pixels[y * width + width - 1] = kInk;
  return pixels;
}

MessageBox::MessageBox(SDL_Window* over, const std::string& caption, const std::string& text, bool yes_no)
    : layout_(lay_out_box(caption, text, yes_no)), yes_no_(yes_no), pixels_(box_pixels(layout_)) {
  const int width = layout_.columns * kCell;
  const int height = layout_.rows * kCell;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (over) {
    int ow = 0, oh = 0;
    SDL_GetWindowPosition(over, &x, &y);
    SDL_GetWindowSize(over, &ow, &oh);
    x += (ow - width) / 2;
    y += (oh - height) / 2;
  }
  // A dialog to the window manager, placed and framed as one rather than as a
  // second main window. The hint holds for every window made while it is set,
  // so it goes again at once.
  SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
  window_ = SDL_CreateWindow(caption.c_str(), x, y, width, height,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
  SDL_ResetHint(SDL_HINT_X11_WINDOW_TYPE);
  if (!window_) return;
  // Transient for the tool's window, but not in the modal state: some window
  // managers draw a modal dialog without a title bar, and the caption is the
  // only place the error's code shows.
  if (over) SDL_SetWindowModalFor(window_, over);
  // Under a window manager the box may not be on screen yet: its frame comes
  // a moment later. The keyboard follows with its first exposure.
  SDL_RaiseWindow(window_);
  focus_owed_ = true;
  present();
}

void MessageBox::take_focus() {
  SDL_RaiseWindow(window_);  // the window manager's way: _NET_ACTIVE_WINDOW
  focus_owed_ = true;
  give_owed_focus();
}

void MessageBox::give_owed_focus() {
  if (!focus_owed_ || !window_viewable(window_)) return;
  SDL_SetWindowInputFocus(window_);
  focus_owed_ = false;
}

void MessageBox::take_window_event(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      present();
      give_owed_focus();
      break;
    case SDL_WINDOWEVENT_SHOWN:
      give_owed_focus();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focus_owed_ = false;  // it has it
      break;
    default:
      break;
  }
}

MessageBox::~MessageBox() {
  if (window_) SDL_DestroyWindow(window_);
}

std::optional<bool> MessageBox::answer(const SDL_Event& e) const {
  const Uint32 id = SDL_GetWindowID(window_);
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.windowID != id) return std::nullopt;
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) return true;
      if (e.key.keysym.sym == SDLK_ESCAPE) return !yes_no_;
      return std::nullopt;
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID != id || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return button_at(layout_, e.button.x, e.button.y);
    case SDL_WINDOWEVENT:
      if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE) return !yes_no_;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void present_pixels(SDL_Window* window, std::vector<uint32_t>& pixels, int width, int height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(picture, nullptr, surface, nullptr);
  SDL_FreeSurface(picture);
  SDL_UpdateWindowSurface(window);
}

void MessageBox::present() {
  present_pixels(window_, pixels_, layout_.columns * kCell, layout_.rows * kCell);
}

}  // namespace platform
