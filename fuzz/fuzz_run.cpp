// The fuzz target: arbitrary bytes framed as a whole run (fuzz_input.h), run
// in a scratch folder of its own.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"

namespace {

void enter_scratch_folder() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/mapplan-fuzz-XXXXXX";
  if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
  entered = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  enter_scratch_folder();
  return fuzzing::run_input(data, size) ? 0 : -1;
}
