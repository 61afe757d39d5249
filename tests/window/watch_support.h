// What the display watchers of the window tests share: lines stamped with the
// seconds since watching began, flushed at once, and a stop on SIGTERM or
// SIGINT that is seen at the next wait instead of cutting a line short.
#pragma once

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace watch {

inline const auto start = std::chrono::steady_clock::now();

inline double seconds_since_start() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One line: the seconds, then `format` with the id filled in, then `rest`.
inline void line(const char* format, unsigned long id, const std::string& rest = "") {
  std::printf("%.3f ", seconds_since_start());
  std::printf(format, id);
  if (!rest.empty()) std::printf(" %s", rest.c_str());
  std::printf("\n");
  std::fflush(stdout);
}

// A watched window may be gone by the time it is asked about: that is what a
// watcher meets all the time, not a reason to end.
inline int ignore_error(Display*, XErrorEvent*) { return 0; }

inline volatile sig_atomic_t stop_asked = 0;

// The stop signals are let through only while waiting (see wait_for_display),
// so a stop asked at any other moment is seen at the next wait, not lost.
class StopSignals {
 public:
  StopSignals() {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    sigprocmask(SIG_BLOCK, &blocked, &waiting_);
    struct sigaction on_stop {};
    on_stop.sa_handler = [](int) { stop_asked = 1; };
    sigaction(SIGTERM, &on_stop, nullptr);
    sigaction(SIGINT, &on_stop, nullptr);
  }

  // Waits until the display sends something, a stop signal comes, or
  // `timeout` passes (none: no limit); false when the display went away.
  bool wait_for_display(Display* d, const timespec* timeout = nullptr) const {
    pollfd x{ConnectionNumber(d), POLLIN, 0};
    const int ready = ppoll(&x, 1, timeout, &waiting_);
    return !(ready > 0 && (x.revents & (POLLERR | POLLHUP)));
  }

 private:
  sigset_t waiting_;
};

}  // namespace watch
