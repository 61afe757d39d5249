// The whole run that one fuzz input drives. Keys are delivered one per poll of
// a key queue, each straight into the queue that reads it, so every cycle of
// the extra-parameters screen reads exactly the text and the code meant for it.
#include "fuzz_input.h"

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "map_writer.h"
#include "run.h"

namespace fuzzing {

namespace {

using platform::Scripted;

void write_file(const char* name, const std::string& bytes) {
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int16_t s16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

Input decode(const uint8_t* data, std::size_t size) {
  Input in;
  in.choice = data[0] % 7 + 1;
  in.flags = data[1];
  in.offset_x = s16(data + 2);
  in.offset_y = s16(data + 4);
  std::size_t main_size = static_cast<std::size_t>(data[6] | (data[7] << 8));
  const char* maps = reinterpret_cast<const char*>(data + kHeaderSize);
  const std::size_t rest = size - kHeaderSize;
  if (main_size > rest) main_size = rest;
  in.main_map.assign(maps, main_size);
  in.comparison_map.assign(maps + main_size, rest - main_size);
  return in;
}

// Text for the key reader, taken by the poll that delivers it.
void text(Scripted& p, const std::string& t) { p.per_poll(Scripted::RawText{t}); }

// One cycle of the extra-parameters screen: its key text, then its key event.
void cycle(Scripted& p, const std::string& t, int32_t code) {
  text(p, t);
  p.per_poll(Scripted::RawEvent{code});
}

// A number entry opened by the event `letter`, typed character by character.
void enter_number(Scripted& p, int32_t letter, int value) {
  cycle(p, "", letter);
  for (char c : std::to_string(value)) text(p, std::string(1, c));
  text(p, "\r");
}

void script_keys(Scripted& p, const Input& in) {
  for (const char* key : {"a", "\r"}) text(p, key);
  if (in.flags & kCompare) text(p, "b");
  text(p, "\r");
  if (!(in.flags & kExtraScreen)) return;
  text(p, " ");  // the first reading of the wait
  for (int c = 1; c < in.choice; ++c) cycle(p, " ", 0);
  enter_number(p, 'x', in.offset_x);
  enter_number(p, 'y', in.offset_y);
  if (in.flags & kArrows) {
    cycle(p, "", platform::event_code(platform::Key::Right));
    cycle(p, "", platform::event_code(platform::Key::Down));
  }
  cycle(p, "\r", (in.flags & kArrowWithEnter) ? platform::event_code(platform::Key::Left) : 0);
}

}  // namespace

std::string frame(const Input& in) {
  std::string out;
  out += static_cast<char>(in.choice - 1);
  out += static_cast<char>(in.flags);
  mapwriter::put_u16(out, static_cast<uint16_t>(in.offset_x));
  mapwriter::put_u16(out, static_cast<uint16_t>(in.offset_y));
  mapwriter::put_u16(out, static_cast<uint16_t>(in.main_map.size()));
  return out + in.main_map + in.comparison_map;
}

bool run_input(const uint8_t* data, std::size_t size, Outcome* out) {
  if (size < kHeaderSize || size > kMaxInput) return false;
  const Input in = decode(data, size);
  write_file("a.map", in.main_map);
  write_file("b.map", in.comparison_map);
  std::remove("vorntemp.map");
  std::remove("a.html");

  Scripted p;
  p.keep_displays = false;
  script_keys(p, in);
  const bool page_refused = in.flags & kPageRefused, copy_refused = in.flags & kCopyRefused;
  if (page_refused || copy_refused) {
    p.faults.open = [=](platform::File f, const std::string&, int) {
      return (f == platform::File::Page ? page_refused : copy_refused) ? EACCES : 0;
    };
  }
  bool capped = false;
  p.on_box = [&](const Scripted::Box&) {
    if (static_cast<int>(p.boxes.size()) >= kMaxReports) {
      capped = true;
      platform::request_stop();
    }
  };
  auto state = std::make_unique<RunState>();
  run_tool(*state);
  if (out) {
    out->state = std::move(state);
    out->reports = static_cast<int>(p.boxes.size());
    out->stopped_at_cap = capped;
  }
  return true;
}

}  // namespace fuzzing
