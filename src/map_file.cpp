// The map copy and its field readers: the user's map is copied to
// "vorntemp.map", which the tool then only ever reads, strictly forwards.
#include "map_file.h"

#include "errors.h"
#include "number_text.h"
#include "platform/platform.h"
#include "screen_ops.h"

using platform::File;

namespace {

// Read and write, else read, else write; created empty when missing.
void open_copy(Op line) {
  err::op(line, [] {
    if (int code = platform::open_binary(File::MapCopy, kMapCopyName)) err::raise(code);
  });
}

// One field of `width` bytes. A good read replaces its width's buffer, with
// zeros for bytes past the end of the file (they are the high-order bytes); a
// failed read leaves the buffer as it was, so its last good value comes back.
// byte_position counts the width either way.
uint32_t read_field(RunState& st, Op line, int width) {
  return err::op(line, [&] {
    unsigned char bytes[4] = {0, 0, 0, 0};
    int delivered = 0;
    if (int code = platform::read_bytes(File::MapCopy, bytes, width, &delivered)) {
      err::raise(code);
    } else {
      const uint32_t value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
      if (width == 4) st.buffer32 = static_cast<int32_t>(value);
      if (width == 2) st.buffer16 = static_cast<uint16_t>(value);
      if (width == 1) st.buffer8 = static_cast<uint8_t>(value);
    }
    st.byte_position = st.byte_position + static_cast<float>(width);
    if (width == 4) return static_cast<uint32_t>(st.buffer32);
    return width == 2 ? uint32_t{st.buffer16} : uint32_t{st.buffer8};
  });
}

struct ConversionStep {
  const char* message;
  const char* program;
};

// Step K brings the copy from version K to K + 1; every message names the goal, 7.
constexpr ConversionStep kConversionSteps[] = {
    {"Converting map format 3 -> 7", "convmap4"},
    {"Converting map format 4 -> 7", "convmap5"},
    {"Converting map format 5 -> 7", "convmap6"},
    {"Converting map format 6 -> 7", "convmap7"},
};

// Versions 3 to 6: the converters rewrite the closed copy one version up each;
// what they leave is read with the version-7 layout, its version field skipped.
void convert_map_copy(RunState& st, int version) {
  err::op(Op::kCloseForConversion, [] { platform::close_file(File::MapCopy); });
  for (int k = version; k <= 6; ++k) {
    const ConversionStep& step = kConversionSteps[k - 3];
    locate_op(Op::kLocateConversionMessage, 1, 1);
    print_line_op(Op::kPrintConversionMessage, step.message);
    err::op(Op::kRunConverter, [&] { platform::run_program(step.program, kMapCopyName); });
    err::op(Op::kPauseAfterConverter, [] { platform::pause(0.2); });
  }
  open_copy(Op::kReopenCopy);
  read_s32(st);
}

}  // namespace

void open_map_copy(RunState&, const std::string& map_name) {
  // A failed copy is no error: the copy then holds what it held before.
  err::op(Op::kCopyMap, [&] { platform::copy_file(map_name + ".map", kMapCopyName); });
  open_copy(Op::kOpenCopy);
}

float read_s32(RunState& st) {
  return static_cast<float>(static_cast<int32_t>(read_field(st, Op::kReadS32, 4)));
}
float read_u16(RunState& st) { return static_cast<float>(read_field(st, Op::kReadU16, 2)); }
float read_u8(RunState& st) { return static_cast<float>(read_field(st, Op::kReadU8, 1)); }

void read_map_header(RunState& st) {
  MapHeader& h = st.header;
  h.version = read_s32(st);
  if (h.version >= 3 && h.version <= 6) convert_map_copy(st, static_cast<int>(h.version));
  h.start_x = read_s32(st);
  h.start_y = read_s32(st);
  h.start_z = read_s32(st);
  h.start_angle = read_u16(st);
  h.start_sector = read_u16(st);
  locate_op(Op::kLocateHeaderLine, 1, 1);
  print_line_op(Op::kPrintHeaderLine,
                "V." + float_text(h.version) + " X=" + float_text(h.start_x) + " Y=" +
                    float_text(h.start_y) + " Z=" + float_text(h.start_z) +
                    " ang=" + float_text(h.start_angle) + " sec=" + float_text(h.start_sector));
  h.numsectors = read_u16(st);
  print_line_op(Op::kPrintSectorCount, float_text(h.numsectors) + " ");
  print_line_op(Op::kPrintNextByte, "Next byte:" + float_text(st.byte_position));
}

void reset_byte_position(RunState& st) { st.byte_position = 1; }
void reset_map_header(RunState& st) { st.header = MapHeader{}; }
