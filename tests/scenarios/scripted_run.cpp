// A scenario's run on the scripted platform: the same keys that the real-window
// run typed, in the same order, so that the two pages can be compared.
// Usage: scripted_run FOLDER KEYS BOXES
//   FOLDER  the tool's folder (fixture maps and converters in it)
//   KEYS    what the real run did, one step a line:
//             type TEXT     characters typed
//             key NAME      one key, by its xdotool name (Return, space, Left, n, ...)
//             settle        the real run waited here for the screen to catch up
//             box yes|no    a message box answered
//   BOXES   written: the caption of every box, one a line
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "platform/scripted.h"
#include "platform/shared.h"
#include "run.h"
#include "state.h"

namespace {

using platform::Key;
using platform::Scripted;

// Delivers the steps one per key poll; a settle is a stretch of polls that
// deliver nothing, so the tool's loops empty their queues as they did while
// the real run waited for the window.
class Driven : public Scripted {
 public:
  struct Step {
    Stroke stroke;
    int quiet_polls = 0;
  };
  std::deque<Step> steps;

  void poll() override {
    if (quiet_ > 0) {
      --quiet_;
      return;
    }
    if (!steps.empty()) {
      Step s = steps.front();
      steps.pop_front();
      if (s.quiet_polls > 0) {
        quiet_ = s.quiet_polls - 1;
        return;
      }
      per_poll(s.stroke);
    }
    Scripted::poll();
  }

  // A wait for keys goes on delivering the steps instead of ending the run.
  void wait_until(double deadline, const std::function<bool()>& done) override {
    if (deadline == std::numeric_limits<double>::infinity()) {
      while (!done() && !platform::shared().stop && (quiet_ > 0 || !steps.empty())) poll();
    }
    Scripted::wait_until(deadline, done);
  }

 private:
  int quiet_ = 0;
};

constexpr int kSettlePolls = 2000;

bool stroke_of(const std::string& name, Scripted::Stroke& out) {
  static const std::map<std::string, Scripted::Stroke> named = {
      {"Return", '\r'},        {"space", ' '},          {"Escape", '\x1b'},
      {"BackSpace", '\b'},     {"minus", '-'},          {"period", '.'},
      {"Left", Key::Left},     {"Right", Key::Right},   {"Up", Key::Up},
      {"Down", Key::Down},
  };
  if (const auto it = named.find(name); it != named.end()) {
    out = it->second;
    return true;
  }
  if (name.size() == 1) {
    out = name[0];
    return true;
  }
  return false;
}

bool read_steps(const std::string& file, Driven& p) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "scripted_run: cannot read %s\n", file.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("type ", 0) == 0) {
      for (char c : line.substr(5)) p.steps.push_back({c});
    } else if (line.rfind("key ", 0) == 0) {
      Scripted::Stroke s;
      if (!stroke_of(line.substr(4), s)) {
        std::fprintf(stderr, "scripted_run: unknown key %s\n", line.c_str() + 4);
        return false;
      }
      p.steps.push_back({s});
    } else if (line == "settle") {
      p.steps.push_back({'\0', kSettlePolls});
    } else if (line == "box yes" || line == "box no") {
      p.answer(line == "box yes");
    } else {
      std::fprintf(stderr, "scripted_run: cannot replay '%s'\n", line.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: scripted_run FOLDER KEYS BOXES\n");
    return 2;
  }
  if (::chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  auto state = std::make_unique<RunState>();
  Driven p;
  p.real_programs = true;
  p.keep_displays = false;
  if (!read_steps(argv[2], p)) return 2;
  run_tool(*state);

  std::ofstream boxes(argv[3]);
  for (const auto& b : p.boxes) boxes << b.caption << "\n";
  if (p.script_ran_out) {
    std::fprintf(stderr, "scripted_run: the tool waited for keys that the real run never typed\n");
    return 1;
  }
  return 0;
}
