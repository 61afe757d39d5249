// Error codes, their messages and the report after an operation.
#include "errors.h"

#include "platform/platform.h"

namespace err {

namespace detail {
// Read inline by end_operation after every operation, so it sits in detail rather than in an
// unnamed namespace; 0 means nothing to report.
int pending = 0;
}
using detail::pending;

// Any code outside the listed ones, 0 included, gets "Unprintable error".
const char* message(int code) {
  switch (code) {
    case kIllegalFunctionCall: return "Illegal function call";
    case kOutOfMemory: return "Out of memory";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kBadFileNameOrNumber: return "Bad file name or number";
    case kFileNotFound: return "File not found";
    case kDeviceUnavailable: return "Device unavailable";
    case kPermissionDenied: return "Permission denied";
    case kPathFileAccessError: return "Path/File access error";
    case kPathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

// Only the first code since the last report or reset is kept: raising 9 and then 52 in one
// operation reports 9.
void raise(int code) {
  if (pending == 0) pending = code;
}

int raised() { return pending; }

void reset() { pending = 0; }

std::string report_caption(int code) { return "Unhandled Error #" + std::to_string(code); }

std::string report_text(int code, Op line) {
  return "Line:" + std::to_string(static_cast<int>(line)) + "\n" + message(code) + "\nContinue?";
}

// Clears the code before asking, so the next operation starts with none; No becomes a stop
// request, and any stop request throws StopRun even when no code was raised.
void detail::report_and_check_stop(Op line) {
  if (pending != 0) {
    const int code = pending;
    pending = 0;
    if (!platform::ask_yes_no(report_caption(code), report_text(code, line))) platform::request_stop();
  }
  if (platform::stop_requested()) throw StopRun{};
}

// Drops any pending code: the tool ends right after this box, so no Continue report follows.
void report_out_of_memory() {
  pending = 0;
  platform::show_ok("Critical Error #7", message(kOutOfMemory));
}

}  // namespace err
