// A window manager for tests, small enough to know exactly what it does. It
// frames every window it is asked to map, as most window managers do, and
// maps the window inside its frame at once; but the frame of a dialog is
// shown only when the test says so (SIGUSR1). Until then
// the dialog is mapped but not on screen, which real window managers make
// happen for a moment and which is where the keyboard given to it is refused.
// It never gives anyone the focus, and it ignores a request to activate a
// window that is shown, as some window managers do.
//
// Usage: frame_wm    (on the display of $DISPLAY; stops on SIGTERM or SIGINT)
//   SIGUSR1          shows every frame held back
//   a line "activate <id>" on standard output for each activation request
//   WM_CHANGE_STATE  (IconicState) minimises a window and its dialogs: their
//                    frames are hidden, the windows stay mapped inside
//   _NET_ACTIVE_WINDOW on a minimised window shows it again at once; its
//                    dialogs are held back until SIGUSR1
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "x_property.h"

namespace {

struct Client {
  Window frame;
  bool iconic = false;
  bool held = false;  // the frame waits for SIGUSR1
};

Display* d;
std::map<Window, Client> clients;
Atom wm_state, wm_change_state, net_active_window, net_wm_window_type, dialog_type;

int ignore_error(Display*, XErrorEvent*) { return 0; }

void set_wm_state(Window w, long state) {
  const long value[2] = {state, None};
  XChangeProperty(d, w, wm_state, wm_state, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(value), 2);
}

// A dialog by its window type, which a program sets before it maps the
// window (the window it is transient for may be named only later).
bool is_dialog(Window w) {
  const std::vector<unsigned long> types = xprop::items32(d, w, net_wm_window_type, XA_ATOM);
  return std::find(types.begin(), types.end(), dialog_type) != types.end();
}

bool dialog_of(Window dialog, Window w) {
  Window parent = None;
  return XGetTransientForHint(d, dialog, &parent) && parent == w;
}

void show(Window w, Client& c) {
  c.iconic = c.held = false;
  XMapWindow(d, c.frame);
  set_wm_state(w, NormalState);
}

void hold(Window w, Client& c) {
  c.iconic = false;
  c.held = true;
  set_wm_state(w, NormalState);
}

void manage(Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.override_redirect) {
    XMapWindow(d, w);
    return;
  }
  const Window frame = XCreateSimpleWindow(d, DefaultRootWindow(d), a.x, a.y, a.width, a.height, 0, 0, 0);
  XSelectInput(d, frame, SubstructureRedirectMask | SubstructureNotifyMask);
  XAddToSaveSet(d, w);
  XReparentWindow(d, w, frame, 0, 0);
  XMapWindow(d, w);
  Client& c = clients[w] = Client{frame};
  if (is_dialog(w)) hold(w, c);
  else show(w, c);
}

void unmanage(Window w) {
  const auto it = clients.find(w);
  if (it == clients.end()) return;
  XDestroyWindow(d, it->second.frame);
  clients.erase(it);
}

void minimise(Window w) {
  for (auto& [window, c] : clients) {
    if (window != w && !dialog_of(window, w)) continue;
    c.iconic = true;
    c.held = false;
    XUnmapWindow(d, c.frame);
    set_wm_state(window, IconicState);
  }
}

// Said on standard output, so that a test knows the request came.
void activate(Window w) {
  std::printf("activate %lu\n", w);
  std::fflush(stdout);
  const auto it = clients.find(w);
  if (it == clients.end() || !it->second.iconic) return;  // shown already: ignored
  show(w, it->second);
  for (auto& [window, c] : clients) {
    if (dialog_of(window, w) && c.iconic) hold(window, c);
  }
}

void show_held() {
  for (auto& [window, c] : clients) {
    if (c.held) show(window, c);
  }
}

void configure(const XConfigureRequestEvent& e) {
  XWindowChanges changes{e.x, e.y, e.width, e.height, e.border_width, e.above, e.detail};
  const auto it = clients.find(e.window);
  if (it == clients.end()) {
    XConfigureWindow(d, e.window, e.value_mask, &changes);
    return;
  }
  // The frame takes the place and the size; the window fills it.
  XConfigureWindow(d, it->second.frame, e.value_mask & (CWX | CWY | CWWidth | CWHeight), &changes);
  changes.x = changes.y = 0;
  XConfigureWindow(d, e.window, (e.value_mask & (CWWidth | CWHeight)) | CWX | CWY, &changes);
}

void handle(const XEvent& e) {
  switch (e.type) {
    case MapRequest:
      if (clients.count(e.xmaprequest.window)) XMapWindow(d, e.xmaprequest.window);
      else manage(e.xmaprequest.window);
      break;
    case ConfigureRequest:
      configure(e.xconfigurerequest);
      break;
    case UnmapNotify:
      // A window we framed that its program unmaps is given up.
      if (e.xunmap.event != DefaultRootWindow(d) && clients.count(e.xunmap.window)) {
        const Window w = e.xunmap.window;
        XReparentWindow(d, w, DefaultRootWindow(d), 0, 0);
        XRemoveFromSaveSet(d, w);
        XDeleteProperty(d, w, wm_state);
        unmanage(w);
      }
      break;
    case DestroyNotify:
      unmanage(e.xdestroywindow.window);
      break;
    case ClientMessage:
      if (e.xclient.message_type == wm_change_state && e.xclient.data.l[0] == IconicState)
        minimise(e.xclient.window);
      else if (e.xclient.message_type == net_active_window)
        activate(e.xclient.window);
      break;
    default:
      break;
  }
}

}  // namespace

int main() {
  d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "frame_wm: cannot open the display\n");
    return 1;
  }
  // Windows go away all the time while they are asked about.
  XSetErrorHandler(ignore_error);
  const Window root = DefaultRootWindow(d);
  wm_state = XInternAtom(d, "WM_STATE", False);
  wm_change_state = XInternAtom(d, "WM_CHANGE_STATE", False);
  net_active_window = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  net_wm_window_type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
  dialog_type = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);

  // The check window of the desktop's conventions: programs take it for a
  // window manager that follows them.
  const Window check = XCreateSimpleWindow(d, root, -1, -1, 1, 1, 0, 0, 0);
  const Atom supporting = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  for (const Window w : {root, check}) {
    XChangeProperty(d, w, supporting, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
  }
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  XChangeProperty(d, check, XInternAtom(d, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>("frame_wm"), 8);
  XSync(d, False);

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGUSR1);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  const int signal_fd = signalfd(-1, &signals, SFD_CLOEXEC);

  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      handle(e);
    }
    XFlush(d);
    pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {signal_fd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[0].revents & (POLLERR | POLLHUP)) break;
    if (fds[1].revents & POLLIN) {
      signalfd_siginfo info;
      if (read(signal_fd, &info, sizeof info) != sizeof info) continue;
      if (info.ssi_signo != SIGUSR1) break;
      show_held();
    }
  }
  XCloseDisplay(d);
  return 0;
}
