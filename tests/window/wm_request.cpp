// What a window manager would do to a test's window, for virtual displays that
// have none, and what it reads of the window: send the close request
// (WM_DELETE_WINDOW); ask the window manager to activate a window, as a pager
// or task bar does; show the size hints, the window type, the window states,
// the window a window is transient for, the window manager's own window, the
// state the window manager keeps of a window (normal or iconic) and whether
// the window is on screen; map a window of its own to see whether a window
// manager shows it.
// Usage: wm_request close|activate|size-hints|type|state|transient-for|wm-state|map-state <window id>
//        wm_request manager     (the window manager's check window, or none)
//        wm_request stacking    (the windows it manages, bottom first, or none)
//        wm_request probe       (exit 0 when a window mapped now is shown within 2 s)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "x_property.h"

namespace {

// The values of a property of 32-bit items of the given type; empty when the
// window has none.
std::vector<unsigned long> property(Display* d, Window w, const char* name, Atom type) {
  return xprop::items32(d, w, XInternAtom(d, name, False), type);
}

// Sends a client message of 32-bit items about `window` to `to`, with
// `mask` for the clients that select it there (none: the window's owner).
bool send_message(Display* d, Window to, long mask, Window window, const char* type, long first) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = first;
  e.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(d, to, False, mask, &e);
  XSync(d, False);
  return sent;
}

// Maps a window of our own and waits up to `seconds` for it to be shown. With
// a window manager, only the manager maps it: once it does, the manager is
// handling requests, not just started. A window mapped while the manager
// still starts up may be lost to it, so a caller probes again.
bool probe_shown(Display* d, double seconds) {
  const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(d, probe, StructureNotifyMask);
  XMapWindow(d, probe);
  XFlush(d);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool shown = false;
  while (!shown) {
    while (!shown && XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      shown = e.type == MapNotify && e.xmap.window == probe;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (shown || left.count() <= 0) break;
    pollfd x{ConnectionNumber(d), POLLIN, 0};
    ::poll(&x, 1, static_cast<int>(left.count()));
  }
  XDestroyWindow(d, probe);
  XSync(d, False);
  return shown;
}

// The atoms' names, one space between them; "none" for none.
void print_atoms(Display* d, const std::vector<unsigned long>& atoms) {
  if (atoms.empty()) std::printf("none");
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    char* name = XGetAtomName(d, atoms[i]);
    std::printf("%s%s", i ? " " : "", name ? name : "?");
    if (name) XFree(name);
  }
  std::printf("\n");
}

// Window ids as xdotool prints them (decimal), one space between them;
// "none" for none.
void print_windows(const std::vector<unsigned long>& windows) {
  if (windows.empty()) std::printf("none");
  for (std::size_t i = 0; i < windows.size(); ++i) std::printf("%s%lu", i ? " " : "", windows[i]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const bool of_display =
      argc == 2 && (std::strcmp(argv[1], "manager") == 0 || std::strcmp(argv[1], "stacking") == 0 ||
                    std::strcmp(argv[1], "probe") == 0);
  if (argc != 3 && !of_display) {
    std::fprintf(stderr, "usage: wm_request close|activate|size-hints|type|state|transient-for|wm-state|map-state"
                         " <window id>\n"
                         "       wm_request manager|stacking|probe\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "wm_request: cannot open the display\n");
    return 1;
  }
  const Window w = argc == 3 ? std::strtoul(argv[2], nullptr, 0) : DefaultRootWindow(d);
  int rc = 0;
  if (std::strcmp(argv[1], "close") == 0) {
    const long delete_window = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    if (!send_message(d, w, NoEventMask, w, "WM_PROTOCOLS", delete_window)) rc = 1;
  } else if (std::strcmp(argv[1], "activate") == 0) {
    // Source 2: a pager's request, which a window manager carries out.
    if (!send_message(d, DefaultRootWindow(d), SubstructureRedirectMask | SubstructureNotifyMask, w,
                      "_NET_ACTIVE_WINDOW", 2))
      rc = 1;
  } else if (std::strcmp(argv[1], "type") == 0) {
    print_atoms(d, property(d, w, "_NET_WM_WINDOW_TYPE", XA_ATOM));
  } else if (std::strcmp(argv[1], "state") == 0) {
    print_atoms(d, property(d, w, "_NET_WM_STATE", XA_ATOM));
  } else if (std::strcmp(argv[1], "transient-for") == 0) {
    print_windows(property(d, w, "WM_TRANSIENT_FOR", XA_WINDOW));
  } else if (std::strcmp(argv[1], "wm-state") == 0) {
    // What a window manager records on each window it manages.
    const Atom wm_state = XInternAtom(d, "WM_STATE", False);
    const std::vector<unsigned long> state = property(d, w, "WM_STATE", wm_state);
    const char* names[] = {"withdrawn", "normal", "?", "iconic"};
    std::printf("%s\n", state.empty() ? "none" : state[0] < 4 ? names[state[0]] : "?");
  } else if (std::strcmp(argv[1], "map-state") == 0) {
    XWindowAttributes attributes{};
    const char* names[] = {"unmapped", "unviewable", "viewable"};
    if (!XGetWindowAttributes(d, w, &attributes)) rc = 1;
    else std::printf("%s\n", names[attributes.map_state]);
  } else if (std::strcmp(argv[1], "manager") == 0) {
    // A window manager that follows the desktop's conventions names a window
    // of its own on the root once it manages windows.
    print_windows(property(d, w, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW));
  } else if (std::strcmp(argv[1], "stacking") == 0) {
    print_windows(property(d, w, "_NET_CLIENT_LIST_STACKING", XA_WINDOW));
  } else if (std::strcmp(argv[1], "probe") == 0) {
    const bool shown = probe_shown(d, 2);
    std::printf(shown ? "shown\n" : "not shown\n");
    if (!shown) rc = 1;
  } else if (std::strcmp(argv[1], "size-hints") == 0) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(d, w, &hints, &supplied)) {
      std::printf("none\n");
    } else {
      std::printf("min %dx%d max %dx%d\n", hints.flags & PMinSize ? hints.min_width : 0,
                  hints.flags & PMinSize ? hints.min_height : 0,
                  hints.flags & PMaxSize ? hints.max_width : 0,
                  hints.flags & PMaxSize ? hints.max_height : 0);
    }
  } else {
    std::fprintf(stderr, "wm_request: unknown request %s\n", argv[1]);
    rc = 2;
  }
  XCloseDisplay(d);
  return rc;
}
