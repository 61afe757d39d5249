// Watches where the keyboard focus goes among some windows and writes one line
// each time it moves, so that a test can tell that a window had the focus for
// a moment, even one too short for a look now and then to see.
//
// Usage: focus_watch SECONDS WINDOW...   (on the display of $DISPLAY; ends
// after SECONDS, on SIGTERM or SIGINT, or once every watched window is gone)
//
// Lines, each flushed at once, after the seconds since watching began:
//   ready            the windows are watched: act on them now
//   focus <id>       the window that has the focus now (decimal, as xdotool
//                    prints ids; 0 for none, 1 for the pointer's root)
//   stopped
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "watch_support.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: focus_watch SECONDS WINDOW...\n");
    return 2;
  }
  const double limit = std::atof(argv[1]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "focus_watch: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(watch::ignore_error);
  std::set<Window> watched;
  for (int i = 2; i < argc; ++i) {
    const Window w = std::strtoul(argv[i], nullptr, 0);
    XSelectInput(d, w, FocusChangeMask | StructureNotifyMask);
    watched.insert(w);
  }
  XSync(d, False);

  const watch::StopSignals signals;
  watch::line("ready", 0);
  // The focus is read anew at every focus event: an event says where the focus
  // went from one window's view, the server says where it is.
  Window told = ~0ul;
  auto tell_focus = [&] {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    if (focus != told) watch::line("focus %lu", focus);
    told = focus;
  };
  tell_focus();

  while (!watch::stop_asked && !watched.empty()) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == FocusIn || e.type == FocusOut) tell_focus();
      if (e.type == DestroyNotify) watched.erase(e.xdestroywindow.window);
    }
    const double left = limit - watch::seconds_since_start();
    if (left <= 0 || watched.empty()) break;
    const timespec wait{static_cast<time_t>(left), static_cast<long>((left - static_cast<time_t>(left)) * 1e9)};
    if (!signals.wait_for_display(d, &wait)) break;
  }
  watch::line("stopped", 0);
  XCloseDisplay(d);
  return 0;
}
