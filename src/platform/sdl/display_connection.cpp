// Kept apart from the window's code: SDL's window-manager header brings in
// Xlib, whose global names (Window, None, Bool, ...) collide with ours.
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>

namespace platform {

int display_connection_fd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
    return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return -1;
}

}  // namespace platform
