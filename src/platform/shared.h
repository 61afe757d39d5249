// State that the flat calls share with the backends: the screen, the key
// queues and the stop request. Backends touch it only through these members.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/key_queues.h"
#include "platform/platform.h"
#include "platform/text_screen.h"

namespace platform {

// The screen's lock. It is held only for one print or one copy of the grid,
// and taken for every print of the tool, so it costs one atomic exchange when
// free; a thread that finds it held yields until it is free.
class ScreenLock {
 public:
  void lock() {
    while (held_.exchange(true, std::memory_order_acquire)) {
      while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> held_{false};
};

struct Shared {
  ScreenLock screen_mutex;        // the window thread copies the grid under it
  TextScreen screen;
  KeyQueues keys;
  std::atomic<bool>& stop = detail::stop_flag;  // the stop request
  std::atomic<bool> auto_display{true};
  // Set by a backend that sleeps until the grid changes: the next change (a
  // print, a display request) clears it and calls Backend::screen_changed.
  // Clear, it costs a print one load.
  std::atomic<bool> change_wanted{false};

  Grid snapshot() {
    std::lock_guard lock(screen_mutex);
    return screen.grid();
  }
  void copy_grid(Grid& into) {
    std::lock_guard lock(screen_mutex);
    into = screen.grid();
  }
};

Shared& shared();

}  // namespace platform
