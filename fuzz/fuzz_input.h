// One fuzz input: the choice, the offsets and two maps framed in its bytes, and
// the whole run on the scripted platform that it drives.
//
// Input: byte 0 the choice (0 to 6 give 1 to 7), byte 1 flags (kCompare,
// kExtraScreen, ...), bytes 2-3 and 4-5 the X and Y offsets (signed, typed as
// numbers on the extra-parameters screen), bytes 6-7 the main map's length;
// then the main map, then the comparison map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scripted.h"
#include "state.h"

namespace fuzzing {

enum Flags : uint8_t {
  kCompare = 1,        // "b" is named at "Map to comapre with:"
  kExtraScreen = 2,    // a space in the wait opens the extra-parameters screen
  kArrows = 4,         // then Right and Down step the typed offsets
  kArrowWithEnter = 8, // the cycle that reads Enter also reads Left
  kPageRefused = 16,   // the page cannot be created
  kCopyRefused = 32,   // "vorntemp.map" cannot be opened at all
};

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kMaxInput = 1 << 16;
// After this many reports the run is stopped as a closed window stops it:
// a map's counts, not its size, set the work of a run, and over-capacity
// records bring a report per field.
constexpr int kMaxReports = 1000;

struct Input {
  int choice = 1;
  uint8_t flags = 0;
  int16_t offset_x = 0, offset_y = 0;
  std::string main_map, comparison_map;
};

// The framed bytes of an input, as the seeds and the tests write them.
std::string frame(const Input& in);

struct Outcome {
  std::unique_ptr<RunState> state;
  int reports = 0;
  bool stopped_at_cap = false;
};

// Writes the maps as "a.map" and "b.map" in the current folder and runs the
// whole tool over them, every report answered Yes. False, and no run, when the
// input is shorter than its header or longer than kMaxInput.
bool run_input(const uint8_t* data, std::size_t size, Outcome* out = nullptr);

}  // namespace fuzzing
