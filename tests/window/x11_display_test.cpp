// The X side of the window, on a real display: which X errors are let pass
// and which go on to the handling before them, and when a window counts as
// on screen. Needs $DISPLAY (with_display.sh gives it a virtual one).
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/sdl/x11_display.h"

// Last: Xlib's macros (None, Bool, ...) would spoil the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

// The errors that reached the handling behind ours.
std::vector<XErrorEvent> passed_on;
int record(Display*, XErrorEvent* e) {
  passed_on.push_back(*e);
  return 0;
}

class X11Display : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Stands in for what was there before: SDL's handler, which ends the tool.
    XSetErrorHandler(record);
    platform::let_refused_requests_pass();
    d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
  }
  static void TearDownTestSuite() {
    XCloseDisplay(d);
    SDL_Quit();
  }
  void SetUp() override { passed_on.clear(); }

  // A window that is gone: its id was ours once.
  static Window gone() {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, w);
    return w;
  }
  // A window mapped inside a parent that is not: mapped, but not on screen,
  // as a window is inside a window manager's frame not shown yet.
  static Window mapped_in_hidden_frame() {
    const Window frame = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    const Window w = XCreateSimpleWindow(d, frame, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(d, w);
    return w;
  }

  static Display* d;
};
Display* X11Display::d = nullptr;

struct Request {
  const char* what;
  std::function<void(Display*)> send;
  int request_code;
  int error_code;
};

TEST_F(X11Display, RefusedWindowRequestsArePassedOver) {
  const std::vector<Request> refused = {
      {"the keyboard for a window not on screen",
       [](Display* d) { XSetInputFocus(d, mapped_in_hidden_frame(), RevertToNone, CurrentTime); },
       X_SetInputFocus, BadMatch},
      {"the keyboard for a window gone",
       [](Display* d) { XSetInputFocus(d, gone(), RevertToNone, CurrentTime); }, X_SetInputFocus, BadWindow},
      {"a raise of a window gone", [](Display* d) { XRaiseWindow(d, gone()); }, X_ConfigureWindow, BadWindow},
      {"a hint on a window gone",
       [](Display* d) {
         const long value = 0;
         XChangeProperty(d, gone(), XA_WM_HINTS, XA_WM_HINTS, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(&value), 1);
       },
       X_ChangeProperty, BadWindow},
  };
  for (const Request& r : refused) {
    passed_on.clear();
    r.send(d);
    XSync(d, False);
    EXPECT_TRUE(passed_on.empty()) << r.what;
    // The same request, with nothing in between, is refused as expected.
    XSetErrorHandler(record);
    r.send(d);
    XSync(d, False);
    platform::let_refused_requests_pass();
    ASSERT_EQ(passed_on.size(), 1u) << r.what;
    EXPECT_EQ(passed_on[0].request_code, r.request_code) << r.what;
    EXPECT_EQ(passed_on[0].error_code, r.error_code) << r.what;
  }
}

TEST_F(X11Display, OtherErrorsGoOnToTheHandlingBefore) {
  const std::vector<Request> faults = {
      {"a map of a window gone", [](Display* d) { XMapWindow(d, gone()); }, X_MapWindow, BadWindow},
      {"the keyboard with a revert mode that does not exist",
       [](Display* d) { XSetInputFocus(d, DefaultRootWindow(d), 7, CurrentTime); }, X_SetInputFocus,
       BadValue},
      {"a property of a window gone", [](Display* d) { XDeleteProperty(d, gone(), XA_WM_NAME); },
       X_DeleteProperty, BadWindow},
  };
  for (const Request& r : faults) {
    passed_on.clear();
    r.send(d);
    XSync(d, False);
    ASSERT_EQ(passed_on.size(), 1u) << r.what;
    EXPECT_EQ(passed_on[0].request_code, r.request_code) << r.what;
    EXPECT_EQ(passed_on[0].error_code, r.error_code) << r.what;
  }
}

TEST_F(X11Display, AWindowIsViewableOnlyOnceShown) {
  SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 40, 20, SDL_WINDOW_HIDDEN);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  EXPECT_FALSE(platform::window_viewable(w));
  SDL_ShowWindow(w);  // returns once the window is mapped; with no window manager, on screen
  EXPECT_TRUE(platform::window_viewable(w));
  SDL_HideWindow(w);
  EXPECT_FALSE(platform::window_viewable(w));
  SDL_DestroyWindow(w);
}

}  // namespace
