// State that the flat calls share with the backends: the screen, the key
// queues and the stop request. Backends touch it only through these members.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/key_queues.h"
#include "platform/text_screen.h"

namespace platform {

struct Shared {
  std::mutex screen_mutex;        // the window thread copies the grid under it
  TextScreen screen;
  KeyQueues keys;
  std::atomic<bool> stop{false};
  std::atomic<bool> auto_display{true};

  Grid snapshot() {
    std::lock_guard lock(screen_mutex);
    return screen.grid();
  }
};

Shared& shared();

}  // namespace platform
