// The real window: SDL2 on the main thread (events, presenting, message boxes),
// the tool on a thread of its own. The two meet only in the shared state, the
// front buffer of the last display request and the one box waiting to be shown.
#include "platform/window.h"

#include <SDL.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/key_translator.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/screen_image.h"
#include "platform/sdl/x11_display.h"
#include "platform/shared.h"

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 30;
constexpr double kForever = std::numeric_limits<double>::infinity();
// Where the display's connection cannot be watched, the main thread looks for
// events this often.
constexpr double kFallbackPollSeconds = 0.01;

// The main thread: events, frames and boxes, sleeping while none of them has
// anything to do. It sleeps on the display's connection and on an eventfd of
// its own that the tool's thread writes to, never inside SDL: SDL wakes its
// own event wait by a message to one of its windows, and a box window
// destroyed meanwhile makes that message a fatal X error.
class Window : public Backend {
 public:
  Window(SDL_Window* window, int display_fd)
      : window_(window),
        display_fd_(display_fd),
        wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
        translator_(shared().keys),
        start_(std::chrono::steady_clock::now()) {}
  ~Window() override {
    if (wake_fd_ >= 0) close(wake_fd_);
  }

  // ---- the tool's thread ----
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  // Every key, close request and stop that can end a wait notifies `wake_`.
  void wait_until(double deadline, const std::function<bool()>& done) override {
    std::unique_lock lock(wake_mutex_);
    while (!done() && !shared().stop) {
      if (deadline == kForever) {
        wake_.wait(lock);
        continue;
      }
      const double left = deadline - now();
      if (left <= 0) return;
      wake_.wait_for(lock, std::chrono::duration<double>(left));
    }
  }

  // One copy, straight into the front buffer; the screen's lock is taken
  // inside the front buffer's, as everywhere. The main thread hears of it
  // (screen_changed) only when it sleeps waiting for a change.
  void show() override {
    std::lock_guard lock(front_mutex_);
    shared().copy_grid(front_);
    automatic_ = false;
  }

  void set_auto_display(bool on) override {
    {
      std::lock_guard lock(front_mutex_);
      // Switching off freezes the screen as it stands until the next display request.
      if (!on && automatic_) front_ = shared().snapshot();
      automatic_ = on;
    }
    wake_main();
  }

  void screen_changed() override { wake_main(); }

  bool ask_yes_no(const std::string& caption, const std::string& text) override {
    return ask(Box{caption, text, true});
  }

  void show_ok(const std::string& caption, const std::string& text) override {
    ask(Box{caption, text, false});
  }

  void tool_returned() {
    {
      std::lock_guard lock(box_mutex_);
      tool_done_ = true;
    }
    wake_main();
  }

  // ---- the main thread ----
  void service() {
    for (;;) {
      // Nothing that talks to the display may come between the last look for
      // events and the sleep: it could take events off the connection that
      // the sleep would then not see. So every such step goes round again.
      take_events();
      if (!open_box_ && open_waiting_box()) continue;
      if (finished()) return;
      const double wait = frame_wait();
      if (wait == 0) {
        present();
        continue;
      }
      sleep_main(wait);
    }
  }

 private:
  struct Box {
    std::string caption;
    std::string text;
    bool yes_no;
  };

  void wake_main() {
    const uint64_t one = 1;
    // A failed write leaves the counter above zero: the main thread wakes anyway.
    if (write(wake_fd_, &one, sizeof one) < 0) return;
  }

  void wake_tool() {
    std::lock_guard lock(wake_mutex_);
    wake_.notify_all();
  }

  bool ask(Box box) {
    std::unique_lock lock(box_mutex_);
    box_ = std::move(box);
    answer_.reset();
    wake_main();
    answered_.wait(lock, [&] { return answer_.has_value(); });
    return *answer_;
  }

  bool finished() {
    std::lock_guard lock(box_mutex_);
    return tool_done_ && !box_;
  }

  // Every event waiting: keys into the queues, close requests, exposures, and
  // the answer of the box that is up. While a box is up the window takes no
  // keys, though it goes on showing the screen.
  void take_events() {
    bool keys = false;
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (is_window_event(e, SDL_WINDOWEVENT_EXPOSED, window_)) force_frame_ = true;
      if (open_box_) {
        take_box_event(e, keys);
        continue;
      }
      if (is_close_request(e)) shared().stop = true;
      translator_.take(e);
      keys = true;
    }
    if (keys) {
      translator_.settle();
      wake_tool();
    }
  }

  void take_box_event(const SDL_Event& e, bool& keys) {
    if (const auto answer = open_box_->answer(e)) {
      answer_box(*answer);
    } else if (is_close_request(e)) {
      // Closing the window answers No and stops.
      shared().stop = true;
      keys = true;
      answer_box(false);
    } else if (e.type == SDL_KEYUP) {
      // A key held when the box came up still gets its release.
      translator_.take(e);
      keys = true;
    } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(open_box_->window())) {
      open_box_->take_window_event(e.window);
    } else if (is_window_event(e, SDL_WINDOWEVENT_FOCUS_GAINED, window_)) {
      // The box keeps the keyboard until it is answered: when a click on the
      // tool's window, or the window manager, gives that window the focus,
      // the box takes it back.
      open_box_->take_focus();
    }
  }

  // Shows the box that the tool asks for, if any; true when one was asked for.
  bool open_waiting_box() {
    Box box;
    {
      std::lock_guard lock(box_mutex_);
      if (!box_) return false;
      box = *box_;
    }
    auto shown = std::make_unique<MessageBox>(window_, box.caption, box.text, box.yes_no);
    if (!shown->shown()) {
      // Nobody can answer: the run must not go on as if the user had said Yes.
      std::fprintf(stderr, "mapplan: message box \"%s\" could not be shown: %s\n",
                   box.caption.c_str(), SDL_GetError());
      hand_over(false);
      return true;
    }
    open_box_ = std::move(shown);
    return true;
  }

  void answer_box(bool yes) {
    open_box_.reset();
    force_frame_ = true;  // what the box covered is drawn again
    hand_over(yes);
  }

  // The box asked for stays in box_ until its answer is handed over.
  void hand_over(bool yes) {
    std::lock_guard lock(box_mutex_);
    answer_ = box_->yes_no ? yes : true;
    box_.reset();
    answered_.notify_all();
  }

  bool is_close_request(const SDL_Event& e) const {
    return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                  e.window.windowID == SDL_GetWindowID(window_));
  }

  static bool is_window_event(const SDL_Event& e, SDL_WindowEventID event, SDL_Window* w) {
    return e.type == SDL_WINDOWEVENT && e.window.event == event && e.window.windowID == SDL_GetWindowID(w);
  }

  // What the window must show now.
  Grid picture() {
    std::lock_guard lock(front_mutex_);
    return automatic_ ? shared().snapshot() : front_;
  }

  // 0 when a frame is due now; the seconds until one is due when the picture
  // changed within the last frame's time; kForever when nothing changed. In
  // that last case the tool's next change of the grid wakes the main thread.
  double frame_wait() {
    if (!force_frame_ && picture() == drawn_) {
      shared().change_wanted = true;
      // A change made just before the asking is seen here.
      if (picture() == drawn_) return kForever;
      shared().change_wanted = false;
    }
    return std::max(0.0, next_frame_ - now());
  }

  void present() {
    drawn_ = picture();
    force_frame_ = false;
    next_frame_ = now() + kFrameSeconds;
    draw_screen(drawn_, pixels_.data(), kScreenWidth);
    present_pixels(window_, pixels_, kScreenWidth, kScreenHeight);
  }

  // Sleeps until the display sends something, the tool's thread writes to the
  // eventfd, or `seconds` have passed.
  void sleep_main(double seconds) {
    if (display_fd_ < 0 || wake_fd_ < 0) seconds = std::min(seconds, kFallbackPollSeconds);
    const int ms = seconds == kForever ? -1 : static_cast<int>(std::ceil(seconds * 1000));
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {display_fd_, POLLIN, 0}};
    ::poll(fds, 2, ms);  // a negative descriptor is left out
    shared().change_wanted = false;
    // Reading resets the eventfd's count: however many wake-ups came, one is
    // enough; a failed read leaves the next poll to return at once.
    uint64_t count = 0;
    if ((fds[0].revents & POLLIN) && read(wake_fd_, &count, sizeof count) < 0) return;
  }

  SDL_Window* window_;
  const int display_fd_;  // -1: none to sleep on
  const int wake_fd_;
  KeyTranslator translator_;
  std::vector<uint32_t> pixels_ =
      std::vector<uint32_t>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  const std::chrono::steady_clock::time_point start_;

  std::mutex wake_mutex_;  // the tool's waits sleep on it; new keys or a stop wake them
  std::condition_variable wake_;

  std::mutex front_mutex_;
  Grid front_{};
  bool automatic_ = true;

  // The main thread's own.
  Grid drawn_{};            // what the window shows
  bool force_frame_ = true;  // drawn_ is not on the window: the first frame, an exposure
  double next_frame_ = 0;
  std::unique_ptr<MessageBox> open_box_;

  std::mutex box_mutex_;  // the box asked for, its answer, the tool's end
  std::condition_variable answered_;
  std::optional<Box> box_;
  std::optional<bool> answer_;
  bool tool_done_ = false;
};

int no_window(const std::string& why) {
  std::fprintf(stderr, "mapplan: no window could be opened: %s\n", why.c_str());
  SDL_Quit();
  return 1;
}

// SDL falls back to drivers that draw into memory only; a tool that waits for
// keys in a window nobody can see must say so instead.
bool shows_a_window(const char* driver) {
  return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
         std::strcmp(driver, "evdev") != 0;
}

// Starts SDL's video on the first driver that reaches a display; false when none does.
bool start_video() {
  if (SDL_getenv("SDL_VIDEODRIVER")) {  // SDL's own choice of driver, taken as given
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && shows_a_window(SDL_GetCurrentVideoDriver());
  }
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!shows_a_window(driver)) continue;
    // Without a compositor named, libwayland tries a default socket and prints
    // its own complaint; a session that has one names it.
    if (std::strcmp(driver, "wayland") == 0 && !SDL_getenv("WAYLAND_DISPLAY")) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}

}  // namespace

int run_in_window(const std::function<void()>& tool) {
  // A desktop tool that waits for the user must not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The plain software surface: a text screen needs no OpenGL, and SDL would
  // make the window again (twice) to give it one.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(0) != 0 || !start_video()) return no_window("no display to show it on");
  // A desktop may refuse what the tool asks for its windows (the keyboard
  // for a box, say): that must not end it.
  let_refused_requests_pass();
  SDL_Window* w = SDL_CreateWindow("Untitled", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth, kScreenHeight, SDL_WINDOW_SHOWN);
  if (!w) return no_window(SDL_GetError());
  SDL_StartTextInput();  // typed characters arrive as text, shift and layout applied
  {
    Window window(w, display_connection_fd(w));
    install_backend(&window);
    std::thread worker([&] {
      tool();
      window.tool_returned();
    });
    window.service();
    worker.join();
    install_backend(nullptr);
  }
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

}  // namespace platform
