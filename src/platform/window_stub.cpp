// Start-up without a window backend: says so and fails.
#include <cstdio>

#include "platform/window.h"

namespace platform {

int run_in_window(const std::function<void()>&) {
  std::fprintf(stderr, "mapplan: no window could be opened\n");
  return 1;
}

}  // namespace platform
