// Arbitrary bytes as the main map and the comparison map, through a whole run
// on the scripted platform with every report answered Yes. The first bytes of
// the input choose the extra parameters too.
//
// Input: byte 0 choice, byte 1 flags (bit 0 comparison, bit 1 open the extra
// parameters), bytes 2-3 and 4-5 the X and Y offsets (signed, typed as
// numbers), bytes 6-7 the main map's length; then the main map, then the
// comparison map.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/scripted.h"
#include "run.h"
#include "state.h"

namespace {

constexpr std::size_t kMaxInput = 1 << 16;  // keeps one run short

void write_file(const char* name, const uint8_t* data, std::size_t size) {
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void enter_scratch_folder() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/mapplan-fuzz-XXXXXX";
  if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
  entered = true;
}

int16_t s16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 8 || size > kMaxInput) return -1;
  enter_scratch_folder();
  const int choice = data[0] % 7 + 1;
  const bool compare = data[1] & 1;
  const bool extra = data[1] & 2;
  const int16_t offset_x = s16(data + 2), offset_y = s16(data + 4);
  std::size_t main_size = static_cast<std::size_t>(data[6] | (data[7] << 8));
  const uint8_t* maps = data + 8;
  const std::size_t rest = size - 8;
  if (main_size > rest) main_size = rest;
  write_file("a.map", maps, main_size);
  write_file("b.map", maps + main_size, rest - main_size);
  std::remove("vorntemp.map");
  std::remove("a.html");

  platform::Scripted p;
  p.keep_displays = false;
  p.idle_poll_limit = 20000;
  p.per_poll("a\r");
  p.per_poll(compare ? "b\r" : "\r");
  if (extra) {
    p.per_poll(' ');
    for (int i = 1; i < choice; ++i) p.per_poll(' ');
    p.per_poll("x" + std::to_string(offset_x) + "\r");
    p.per_poll("y" + std::to_string(offset_y) + "\r");
    p.per_poll('\r');
  }
  auto state = std::make_unique<RunState>();
  run_tool(*state);
  return 0;
}
