// What the window needs of the X display beneath SDL: the connection to sleep
// on, whether a window is on screen, and errors that must not end the tool.
// Kept apart from the window's code: Xlib's global names (Window, None, Bool,
// ...) collide with ours.
#pragma once

#include <SDL.h>

namespace platform {

// The descriptor of the window's connection to its display, so that the main
// thread can sleep on it beside its own wake-ups; -1 where the video driver
// has none that we know how to reach (only X11 has one here).
int display_connection_fd(SDL_Window* window);

// Whether the window is on screen now: mapped, and so are the frames around
// it. Only such a window can be given the keyboard. Where the driver cannot
// tell (not X11), true.
bool window_viewable(SDL_Window* window);

// From now on, an X error that only says a request of ours about one of our
// windows was refused (the focus given to a window not on screen, a raise or
// a hint on a window gone) is let pass; every other error goes on to the
// handling that was there before, which ends the tool. Nothing happens
// unless SDL's video runs on X11.
void let_refused_requests_pass();

}  // namespace platform
