// The real window: opened by start-up, serviced on the main thread while the
// tool runs on its own.
#pragma once

#include <functional>

namespace platform {

// Opens the 500 by 240 window, runs `tool` on a thread of its own and services
// the window until the tool returns. Returns the process's exit code: non-zero
// only when no window could be opened.
int run_in_window(const std::function<void()>& tool);

}  // namespace platform
