// The real window: SDL2 on the main thread (events, presenting, message boxes),
// the tool on a thread of its own. The two meet only in the shared state, the
// front buffer of the last display request and the one box waiting to be shown.
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/key_translator.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/screen_image.h"
#include "platform/shared.h"

namespace platform {

namespace {

constexpr double kFrameSeconds = 1.0 / 30;
constexpr auto kWaitSlice = std::chrono::milliseconds(20);
// How often the main thread looks for new events. It never sleeps inside SDL:
// SDL wakes a sleeping event wait by a message to one of its windows, and a
// box window destroyed meanwhile makes that message a fatal X error.
constexpr double kPollSeconds = 0.005;

class Window : public Backend {
 public:
  explicit Window(SDL_Window* window)
      : window_(window), translator_(shared().keys), start_(std::chrono::steady_clock::now()) {}

  // ---- the tool's thread ----
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  void wait_until(double deadline, const std::function<bool()>& done) override {
    std::unique_lock lock(wake_mutex_);
    while (!done() && !shared().stop) {
      const double left = deadline - now();
      if (left <= 0) return;
      wake_.wait_for(lock, std::min<std::chrono::duration<double>>(
                               std::chrono::duration<double>(left), kWaitSlice));
    }
  }

  // One copy, straight into the front buffer; the screen's lock is taken
  // inside the front buffer's, as everywhere.
  void show() override {
    std::lock_guard lock(front_mutex_);
    shared().copy_grid(front_);
    automatic_ = false;
  }

  void set_auto_display(bool on) override {
    std::lock_guard lock(front_mutex_);
    // Switching off freezes the screen as it stands until the next display request.
    if (!on && automatic_) front_ = shared().snapshot();
    automatic_ = on;
  }

  bool ask_yes_no(const std::string& caption, const std::string& text) override {
    return ask(Box{caption, text, true});
  }

  void show_ok(const std::string& caption, const std::string& text) override {
    ask(Box{caption, text, false});
  }

  void tool_returned() {
    std::lock_guard lock(box_mutex_);
    tool_done_ = true;
    main_wake_.notify_all();
  }

  // ---- the main thread ----
  void service() {
    double next_frame = now();
    for (;;) {
      bool any = false;
      for (SDL_Event e; SDL_PollEvent(&e); any = true) {
        if (is_close_request(e)) shared().stop = true;
        translator_.take(e);
      }
      if (any) {
        translator_.settle();
        wake_tool();
      }
      if (!show_waiting_box() && !sleep_main(next_frame)) return;
      present_if_due(next_frame);
    }
  }

 private:
  struct Box {
    std::string caption;
    std::string text;
    bool yes_no;
  };

  void wake_tool() {
    std::lock_guard lock(wake_mutex_);
    wake_.notify_all();
  }

  bool ask(Box box) {
    std::unique_lock lock(box_mutex_);
    box_ = std::move(box);
    answer_.reset();
    main_wake_.notify_all();
    answered_.wait(lock, [&] { return answer_.has_value(); });
    return *answer_;
  }

  // Sleeps until the next look for events, or a box or the tool's end comes
  // sooner; false once the tool has returned.
  bool sleep_main(double next_frame) {
    const double seconds = std::clamp(next_frame - now(), 0.0, kPollSeconds);
    std::unique_lock lock(box_mutex_);
    main_wake_.wait_for(lock, std::chrono::duration<double>(seconds),
                        [&] { return box_.has_value() || tool_done_; });
    return !tool_done_;
  }

  bool is_close_request(const SDL_Event& e) const {
    return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                  e.window.windowID == SDL_GetWindowID(window_));
  }

  // Shows the box that the tool asks for, if any, and hands over its answer.
  bool show_waiting_box() {
    Box box;
    {
      std::lock_guard lock(box_mutex_);
      if (!box_) return false;
      box = std::move(*box_);
      box_.reset();
    }
    const bool yes = run_box(box);
    std::lock_guard lock(box_mutex_);
    answer_ = box.yes_no ? yes : true;
    answered_.notify_all();
    return true;
  }

  // The box is modal: until it is answered the window takes no keys, though
  // it goes on showing the screen. Closing the window answers No and stops.
  bool run_box(const Box& box) {
    MessageBox shown(window_, box.caption, box.text, box.yes_no);
    if (!shown.shown()) {
      // Nobody can answer: the run must not go on as if the user had said Yes.
      std::fprintf(stderr, "mapplan: message box \"%s\" could not be shown: %s\n",
                   box.caption.c_str(), SDL_GetError());
      return false;
    }
    double next_frame = now();
    for (;;) {
      for (SDL_Event e; SDL_PollEvent(&e);) {
        if (const auto answer = shown.answer(e)) return *answer;
        if (is_close_request(e)) {
          shared().stop = true;
          wake_tool();
          return false;
        }
        // A key held when the box came up still gets its release.
        if (e.type == SDL_KEYUP) translator_.take(e);
      }
      if (now() >= next_frame) shown.present();
      present_if_due(next_frame);
      SDL_Delay(static_cast<Uint32>(kPollSeconds * 1000));
    }
  }

  void present_if_due(double& next_frame) {
    if (now() < next_frame) return;
    next_frame = std::max(next_frame + kFrameSeconds, now());
    Grid grid;
    {
      std::lock_guard lock(front_mutex_);
      grid = automatic_ ? shared().snapshot() : front_;
    }
    draw_screen(grid, pixels_.data(), kScreenWidth);
    present_pixels(window_, pixels_, kScreenWidth, kScreenHeight);
  }

  SDL_Window* window_;
  KeyTranslator translator_;
  std::vector<uint32_t> pixels_ =
      std::vector<uint32_t>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  const std::chrono::steady_clock::time_point start_;

  std::mutex wake_mutex_;  // the tool's waits sleep on it; new keys or a stop wake them
  std::condition_variable wake_;

  std::mutex front_mutex_;
  Grid front_{};
  bool automatic_ = true;

  std::mutex box_mutex_;             // the box asked for, its answer, the tool's end
  std::condition_variable main_wake_;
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
  if (SDL_Init(0) != 0 || !start_video()) return no_window("no display to show it on");
  SDL_Window* w = SDL_CreateWindow("Untitled", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth, kScreenHeight, SDL_WINDOW_SHOWN);
  if (!w) return no_window(SDL_GetError());
  SDL_StartTextInput();  // typed characters arrive as text, shift and layout applied
  {
    Window window(w);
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
