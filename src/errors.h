// The error model: every operation runs through `op`, which carries the
// operation's fixed number. The first code raised inside wins; after the
// operation the report asks "Continue?": Yes goes on, No ends the run.
#pragma once

#include <string>
#include <type_traits>

#include "operations.h"
#include "platform/platform.h"

namespace err {

enum Code : int {
  kIllegalFunctionCall = 5,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

const char* message(int code);

// Raises `code` in the operation under way; a code already raised stays.
void raise(int code);
// The code raised so far in the operation under way, 0 when none.
int raised();
// Forgets a code raised outside any operation (start of a run).
void reset();

// Thrown after an operation when the run must end (No, or a stop request).
struct StopRun {};

namespace detail {
extern int pending;  // the code raised in the operation under way, 0 when none
void report_and_check_stop(Op line);
}  // namespace detail

// Ends the operation under way: shows its report when a code was raised, then
// throws StopRun when the user said No or a stop is requested. Inline: it ends
// every one of the millions of operations of a large map.
inline void end_operation(Op line) {
  if (detail::pending != 0 || platform::stop_requested()) detail::report_and_check_stop(line);
}

// The report's caption and text for a code raised in operation `line`.
std::string report_caption(int code);
std::string report_text(int code, Op line);

// Shows "Out of memory" in the OK box; the caller then ends the tool at once.
void report_out_of_memory();

// Runs one operation.
template <class F>
decltype(auto) op(Op line, F&& body) {
  if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
    body();
    end_operation(line);
  } else {
    auto value = body();
    end_operation(line);
    return value;
  }
}

// Runs one test: true when the condition holds, and also when evaluating it
// raised a code that the user answered with Yes.
template <class F>
bool test(Op line, F&& condition) {
  const bool holds = condition();
  const bool failed = raised() != 0;
  end_operation(line);
  return holds || failed;
}

}  // namespace err
