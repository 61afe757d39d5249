// The file descriptor of the window's connection to its display, so that the
// main thread can sleep on it beside its own wake-ups.
#pragma once

#include <SDL.h>

namespace platform {

// The connection's descriptor, or -1 where the video driver has none that we
// know how to reach (only X11 has one here).
int display_connection_fd(SDL_Window* window);

}  // namespace platform
