// What a window manager would do to a test's window, for virtual displays that
// have none: send the close request (WM_DELETE_WINDOW), or show the size hints.
// Usage: wm_request close <window id> | wm_request size-hints <window id>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wm_request close|size-hints <window id>\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "wm_request: cannot open the display\n");
    return 1;
  }
  const Window w = std::strtoul(argv[2], nullptr, 0);
  int rc = 0;
  if (std::strcmp(argv[1], "close") == 0) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(d, w, False, NoEventMask, &e)) rc = 1;
    XSync(d, False);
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
