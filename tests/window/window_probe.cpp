// A small program on the real window (not the tool) for the real-window test:
// it runs a script of its own on the tool's thread and reports, line by line
// into a file, what it got, so that the driver script can type, answer and
// compare. Every "ready ..." line tells the driver what to do next.
//
// Usage: window_probe <report file> <folder for the expected grids>
//        window_probe --measure     (the cost of 30000 display requests)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/scripted.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/screen_image.h"
#include "platform/shared.h"
#include "platform/window.h"

namespace {

FILE* report_file = nullptr;

void report(const std::string& line) {
  std::fprintf(report_file, "%s\n", line.c_str());
  std::fflush(report_file);
}

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string hex(const std::string& text) {
  std::string out;
  char b[4];
  for (unsigned char c : text) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}

// Key-reader texts as they come, until `count` arrived or a stop is requested.
std::string read_keys(int count) {
  std::string seen;
  const auto start = std::chrono::steady_clock::now();
  while (count > 0 && !platform::stop_requested() && seconds_since(start) < 30) {
    const std::string k = platform::inkey();
    if (k.empty()) {
      platform::pause(0.01);
      continue;
    }
    seen += (seen.empty() ? "" : " ") + hex(k);
    --count;
  }
  return seen.empty() ? "-" : seen;
}

// What waits in both queues now, without waiting for more.
std::string waiting_keys() {
  std::string texts, codes;
  for (std::string k; !(k = platform::inkey()).empty();) texts += (texts.empty() ? "" : " ") + hex(k);
  for (int32_t c; (c = platform::key_hit()) != 0;) codes += (codes.empty() ? "" : " ") + std::to_string(c);
  return (texts.empty() ? "-" : texts) + " / " + (codes.empty() ? "-" : codes);
}

// Key events until `last` came (or two seconds without it): the release of the
// last key typed may still be on its way when its text has been read.
std::string read_events(int32_t last) {
  std::string seen;
  const auto start = std::chrono::steady_clock::now();
  while (seconds_since(start) < 2) {
    const int32_t code = platform::key_hit();
    if (code == 0) {
      platform::pause(0.01);
      continue;
    }
    seen += (seen.empty() ? "" : " ") + std::to_string(code);
    if (code == last) break;
  }
  return seen.empty() ? "-" : seen;
}

void save_grid(const std::string& path, const platform::Grid& grid) {
  std::ofstream(path, std::ios::binary)
      .write(grid.cells.data()->data(), sizeof grid.cells);
}

void probe(const std::string& grids) {
  // Line input: the driver types "hellp", Backspace, "o", Enter.
  platform::cls();
  platform::print("Type a line: ", false);
  report("ready line");
  report("line " + platform::input_text());

  // The key reader: Left, a shifted x whose Shift goes up first, Escape, Home.
  report("ready keys");
  report("keys " + read_keys(4));
  // Every press and release since start-up, the line's keys included.
  report("events " + read_events(-platform::event_code(platform::Key::Home)));

  // Boxes: the driver answers Enter, Escape, a click on No, then Enter on the OK box.
  report("ready box-yes");
  auto ask = [](const char* caption, const char* text) {
    report(std::string("answer ") + (platform::ask_yes_no(caption, text) ? "yes" : "no"));
  };
  ask("Probe question", "Line:1\nEnter?\nContinue?");
  report("ready box-no");
  ask("Probe question 2", "Line:2\nEscape?\nContinue?");
  {
    // The driver clicks the middle of No, in the box's own pixels.
    const char* caption = "Probe question 3";
    const char* text = "Line:3\nClick No\nContinue?";
    const platform::BoxLayout::Button no = platform::lay_out_box(caption, text, true).buttons.at(1);
    report("ready box-click " + std::to_string(no.column * platform::kCell + no.width * platform::kCell / 2) +
           " " + std::to_string(no.row * platform::kCell + platform::kCell / 2));
    ask(caption, text);
  }
  report("ready box-ok");
  platform::show_ok("Critical Error #7", "Out of memory");
  report("answer ok");
  // The keys that answered the boxes must not reach the tool.
  platform::pause(0.3);
  report("after boxes " + waiting_keys());

  // Automatic display: the window follows the grid as it is written.
  platform::cls();
  platform::print("Automatic display", true);
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  platform::locate(3, 1);
  platform::print(all_bytes, true);
  platform::locate(30, 62);
  platform::print("#", false);
  platform::auto_display();
  save_grid(grids + "/auto.grid", platform::shared().snapshot());
  report("ready shot-auto");
  const auto waiting = std::chrono::steady_clock::now();
  platform::wait_or_key(30);
  report(std::string("wait ended ") + (seconds_since(waiting) < 30 ? "by key" : "by time"));

  // Display requests: each shows its grid at once and costs only its copy, so
  // a burst of them ends long before a frame per request could be presented.
  for (int i = 0; i < 30000 && !platform::stop_requested(); ++i) {
    platform::locate(1 + i % 30, 1);
    platform::print(std::to_string(i), false);
    platform::display();
  }
  platform::cls();
  platform::print("Last display request", true);
  platform::locate(30, 1);
  platform::print("bottom row", false);
  platform::display();
  save_grid(grids + "/display.grid", platform::shared().snapshot());
  platform::locate(15, 20);
  platform::print("written after the display request: not shown", false);
  report("ready shot-display");

  // The close request ends the pause at once.
  const auto pausing = std::chrono::steady_clock::now();
  platform::pause(60);
  report(std::string(platform::stop_requested() ? "stopped" : "not stopped") + " after " +
         (seconds_since(pausing) < 60 ? "less than" : "all of") + " the pause");
}

// 30000 display requests, each after a print, on a backend already installed.
double display_burst() {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 30000; ++i) {
    platform::locate(1 + i % 30, 1);
    platform::print(std::to_string(i), false);
    platform::display();
  }
  return seconds_since(start);
}

int measure() {
  double keeping = 0, counting = 0, window = 0;
  {
    platform::Scripted p;
    keeping = display_burst();
  }
  {
    platform::Scripted p;
    p.keep_displays = false;
    counting = display_burst();
  }
  const int rc = platform::run_in_window([&] { window = display_burst(); });
  if (rc != 0) return rc;
  auto line = [](const char* what, double s) {
    std::printf("%-40s %9.2f ms  (%.3f us per request)\n", what, s * 1e3, s * 1e6 / 30000);
  };
  std::printf("30000 display requests, each after a print:\n");
  line("real window", window);
  line("scripted platform, keeping every grid", keeping);
  line("scripted platform, counting only", counting);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--measure") == 0) return measure();
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_probe <report file> <grid folder> | --measure\n");
    return 2;
  }
  report_file = std::fopen(argv[1], "w");
  if (!report_file) return 2;
  const std::string grids = argv[2];
  const int rc = platform::run_in_window([&] { probe(grids); });
  report("exit");
  std::fclose(report_file);
  return rc;
}
