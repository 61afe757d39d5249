// Start-up: the executable's folder becomes the current folder, the run state
// is created, and the tool runs on its own thread beside the window.
#include <unistd.h>

#include <climits>
#include <memory>
#include <new>
#include <string>

#include "errors.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "run.h"

namespace {

void enter_executable_folder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return;
  std::string folder(path, static_cast<std::size_t>(n));
  folder.erase(folder.find_last_of('/') + 1);
  if (!folder.empty() && ::chdir(folder.c_str()) != 0) return;
}

}  // namespace

int main() {
  enter_executable_folder();
  std::unique_ptr<RunState> state;
  try {
    state = std::make_unique<RunState>();
  } catch (const std::bad_alloc&) {
    // Reported once the window is there; the tool then ends at once.
  }
  return platform::run_in_window([&] {
    try {
      if (!state) throw std::bad_alloc();
      run_tool(*state);
    } catch (const std::bad_alloc&) {
      err::report_out_of_memory();
      platform::close_all_files();
    }
  });
}
