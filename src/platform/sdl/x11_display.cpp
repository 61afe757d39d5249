// The X display beneath SDL's windows: what the window needs of it that SDL
// does not offer, kept apart because Xlib's names collide with ours.
#include "platform/sdl/x11_display.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xproto.h>
#endif

#include <cstring>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The window's display and X window; false where it has none.
bool x11_window_of(SDL_Window* window, Display** display, ::Window* x_window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return false;
  *display = info.info.x11.display;
  *x_window = info.info.x11.window;
  return true;
}

// The requests a window manager's desktop may refuse, and how the server says
// so. A window framed by a window manager is mapped some time before its
// frame is, and the focus given to it meanwhile is refused (BadMatch); a box
// answered and gone makes later requests about it BadWindow.
struct Refusal {
  unsigned char request;
  unsigned char error;
};
constexpr Refusal kRefusals[] = {
    {X_SetInputFocus, BadMatch},    // the keyboard, for a window not on screen
    {X_SetInputFocus, BadWindow},   // the keyboard, for a window gone
    {X_ConfigureWindow, BadMatch},  // a raise
    {X_ConfigureWindow, BadWindow},
    {X_ChangeProperty, BadWindow},  // a hint
};

XErrorHandler previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  for (const Refusal& r : kRefusals) {
    if (error->request_code == r.request && error->error_code == r.error) return 0;
  }
  return previous_handler(display, error);
}

}  // namespace

int display_connection_fd(SDL_Window* window) {
  Display* display = nullptr;
  ::Window x_window = 0;
  return x11_window_of(window, &display, &x_window) ? ConnectionNumber(display) : -1;
}

bool window_viewable(SDL_Window* window) {
  Display* display = nullptr;
  ::Window x_window = 0;
  if (!x11_window_of(window, &display, &x_window)) return true;
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, x_window, &attributes) && attributes.map_state == IsViewable;
}

void let_refused_requests_pass() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // Xlib hands back the handler it had: SDL's, or its own default.
  const XErrorHandler was = XSetErrorHandler(on_x_error);
  if (was != on_x_error) previous_handler = was;
}

#else

int display_connection_fd(SDL_Window*) { return -1; }
bool window_viewable(SDL_Window*) { return true; }
void let_refused_requests_pass() {}

#endif

}  // namespace platform
