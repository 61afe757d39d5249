// Watches the display's root window and writes one line per top-level window
// event (created, named, mapped, unmapped, destroyed), so that a test can tell
// how many windows a program made, and when, from its start to its exit.
//
// Usage: window_watch    (on the display of $DISPLAY; stops on SIGTERM or SIGINT)
//
// Lines, each flushed at once, after the seconds since watching began:
//   ready                              the root window is watched: start the program now
//   create <id> <x>,<y> <w>x<h> [override-redirect]
//   name <id> <name>                   the name it has now (also when it changes)
//   map <id> pid=<_NET_WM_PID or ?> <name>
//   unmap <id>
//   destroy <id>
//   stopped
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "watch_support.h"
#include "x_property.h"

namespace {

struct Atoms {
  Atom net_wm_name, utf8_string, net_wm_pid;
};

// _NET_WM_NAME (UTF-8) as toolkits set it, else the plain WM_NAME; "" when
// it has none, nothing when the window is gone.
std::optional<std::string> name_of(Display* d, const Atoms& a, Window w) {
  std::string name;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, a.net_wm_name, 0, 1024, False, a.utf8_string, &type, &format, &count,
                         &after, &data) != Success)
    return std::nullopt;
  if (data) {
    if (type == a.utf8_string && format == 8) name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  if (!name.empty()) return name;
  XTextProperty text{};
  if (XGetWMName(d, w, &text) && text.value) {
    name.assign(reinterpret_cast<char*>(text.value), text.nitems);
    XFree(text.value);
  }
  return name;
}

std::string pid_of(Display* d, const Atoms& a, Window w) {
  const std::vector<unsigned long> pid = xprop::items32(d, w, a.net_wm_pid, XA_CARDINAL);
  return pid.size() == 1 ? std::to_string(pid[0]) : "?";
}

}  // namespace

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "window_watch: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(watch::ignore_error);
  const Atoms atoms{XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                    XInternAtom(d, "_NET_WM_PID", False)};
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  const watch::StopSignals signals;
  watch::line("ready", 0, "");
  std::map<Window, std::string> names;  // the last name written for each window
  // The name as it is now, written when it changed; the last one known when
  // the window is already gone.
  auto tell_name = [&](Window w) -> std::string {
    const std::optional<std::string> name = name_of(d, atoms, w);
    auto known = names.find(w);
    if (known == names.end()) return name.value_or("");
    if (name && *name != known->second) {
      known->second = *name;
      watch::line("name 0x%lx", w, *name);
    }
    return known->second;
  };

  bool drained = false;
  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      switch (e.type) {
        case CreateNotify: {
          const XCreateWindowEvent& c = e.xcreatewindow;
          if (c.parent != root) break;
          // Properties set from now on are seen; those set before are read below.
          XSelectInput(d, c.window, PropertyChangeMask);
          watch::line("create 0x%lx", c.window,
               std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.width) + "x" +
                   std::to_string(c.height) + (c.override_redirect ? " override-redirect" : ""));
          names[c.window] = "";
          tell_name(c.window);
          break;
        }
        case PropertyNotify:
          if (e.xproperty.atom == XA_WM_NAME || e.xproperty.atom == atoms.net_wm_name)
            tell_name(e.xproperty.window);
          break;
        case MapNotify:
          if (e.xmap.event != root) break;
          watch::line("map 0x%lx", e.xmap.window, "pid=" + pid_of(d, atoms, e.xmap.window) + " " + tell_name(e.xmap.window));
          break;
        case UnmapNotify:
          // A withdrawn window also announces itself to the root by a sent
          // copy of the event: one line per real unmapping.
          if (e.xunmap.event == root && !e.xunmap.send_event) watch::line("unmap 0x%lx", e.xunmap.window, "");
          break;
        case DestroyNotify:
          if (e.xdestroywindow.event != root) break;
          watch::line("destroy 0x%lx", e.xdestroywindow.window, "");
          names.erase(e.xdestroywindow.window);
          break;
        default:
          break;
      }
    }
    if (watch::stop_asked) {
      if (drained) break;
      // What the server sent before the stop is still written.
      XSync(d, False);
      drained = true;
      continue;
    }
    if (!signals.wait_for_display(d)) break;
  }
  watch::line("stopped", 0, "");
  XCloseDisplay(d);
  return 0;
}
