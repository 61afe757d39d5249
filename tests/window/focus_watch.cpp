// Watches some windows and writes one line each time one of them takes the
// keyboard focus, so that a test can tell that a window had the focus for a
// moment, even one too short for a look now and then to see.
//
// Usage: focus_watch SECONDS WINDOW...   (on the display of $DISPLAY; ends
// after SECONDS, on SIGTERM or SIGINT, or once every watched window is gone)
//
// Lines, each flushed at once, after the seconds since watching began:
//   ready            the windows are watched: act on them now
//   focus <id>       a watched window took the focus (decimal, as xdotool
//                    prints ids); the first such line says where it was as
//                    watching began (0 for none, 1 for the pointer's root)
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
  // Where the focus is as watching begins; from then on each window that gets
  // it says so by its own event. The server's word at the time an event is
  // read would be too late: the focus may have moved on by then.
  Window focus = None;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  watch::line("focus %lu", focus);

  while (!watch::stop_asked && !watched.empty()) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      // The window itself took the focus (not a window inside it, nor the
      // pointer's window), and not just for a keyboard grab.
      const XFocusChangeEvent& f = e.xfocus;
      if (e.type == FocusIn && (f.mode == NotifyNormal || f.mode == NotifyWhileGrabbed) &&
          (f.detail == NotifyAncestor || f.detail == NotifyInferior || f.detail == NotifyNonlinear))
        watch::line("focus %lu", f.window);
      if (e.type == DestroyNotify) watched.erase(e.xdestroywindow.window);
    }
    const double left = limit - watch::seconds_since_start();
    if (left <= 0 || watched.empty()) break;
    const auto whole = static_cast<time_t>(left);
    const timespec wait{whole, static_cast<long>((left - static_cast<double>(whole)) * 1e9)};
    if (!signals.wait_for_display(d, &wait)) break;
  }
  watch::line("stopped", 0);
  XCloseDisplay(d);
  return 0;
}
