// Files behind the seam: POSIX calls, each failure mapped to the tool's codes,
// with hooks through which tests refuse an open, fail a read or cut a write.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace platform {

struct FileFaults {
  // Each returns an errno to fail with, or 0 to let the call go ahead.
  std::function<int(File, const std::string& name, int attempt)> open;  // attempt 0 read+write, 1 read, 2 write; 3 output
  std::function<int(File)> read;
  std::function<int(File, std::size_t* count)> write;  // may shorten *count
  std::function<bool(const std::string& from, const std::string& to)> copy;  // false fails it
};
void set_file_faults(const FileFaults* faults);  // nullptr: none

// errno of a failed open, read or write, as the tool's error code.
int open_error_code(int err);
int read_error_code(int err);
int write_error_code(int err);

}  // namespace platform
