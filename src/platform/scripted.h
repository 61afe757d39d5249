// The scripted platform that every test of the tool runs on: a virtual clock,
// keys delivered at chosen moments or one per poll, scripted answers to boxes,
// a record of every display request and box, a stop request at a chosen moment,
// and faults for files and programs.
#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/key_queues.h"

namespace platform {

class Scripted : public Backend {
 public:
  // What a script can deliver: a typed character, an extended key, a raw event
  // code (event queue only), or a raw key-reader text (key reader only).
  struct RawEvent { int32_t code; };
  struct RawText { std::string text; };
  using Stroke = std::variant<char, Key, RawEvent, RawText>;

  struct Box {
    std::string caption;
    std::string text;
    bool yes_no;      // false for an OK box
    bool answer;      // what the script answered
    double at;
  };
  struct Shot {
    double at;
    Grid grid;
    std::string row(int r) const { return grid.row(r); }
  };

  Scripted();   // installs itself as the backend
  ~Scripted() override;

  // ---- script ----
  void at(double time, Stroke s);                 // delivered when the clock reaches `time`
  void at(double time, std::string_view chars);   // each character, in order, at `time`
  void per_poll(Stroke s);                        // one per key poll, in order
  void per_poll(std::string_view chars);
  void answer(bool yes) { answers.push_back(yes); }  // next box answers, in order
  std::deque<bool> answers;
  bool default_answer = true;                     // once `answers` is used up
  double stop_at = std::numeric_limits<double>::infinity();
  // Called after each box with its index; a test may request a stop from it.
  std::function<void(const Box&)> on_box;
  // Programs: by default recorded and not run; `on_program` stands in for one,
  // `real_programs` starts the real ones from the current folder.
  std::function<void(const std::string& program, const std::string& argument)> on_program;
  bool real_programs = false;
  FileFaults faults;                              // active for as long as this platform is

  // ---- record ----
  double clock = 0;
  std::vector<Box> boxes;
  std::vector<Shot> displays;                      // every display request, unless
  bool keep_displays = true;                       // switched off for long runs
  int display_count = 0;
  std::vector<std::string> commands;               // "convmap6 vorntemp.map", ...
  std::vector<std::pair<double, bool>> auto_display_changes;
  int polls = 0;
  bool script_ran_out = false;                     // a wait for keys with none left: stopped
  // A loop that polls without ever waiting is stopped after this many polls
  // that deliver nothing while the clock stands still (keys timed for later
  // can never arrive then), so a script that forgot a key cannot hang.
  long idle_poll_limit = 1000000;
  long idle_polls = 0;

  // The grid as it stands (not as last shown).
  static Grid screen();
  static std::string screen_row(int r) { return screen().row(r); }

  // ---- backend ----
  double now() override { return clock; }
  void wait_until(double deadline, const std::function<bool()>& done) override;
  void poll() override;
  void show() override;
  void set_auto_display(bool on) override;
  bool ask_yes_no(const std::string& caption, const std::string& text) override;
  void show_ok(const std::string& caption, const std::string& text) override;
  void run_program(const std::string& program, const std::string& argument) override;

 private:
  struct Timed { double at; Stroke stroke; };
  void deliver(const Stroke& s);
  void deliver_due();
  std::deque<Timed> timed_;        // kept in order of time, ties in order given
  std::deque<Stroke> per_poll_;
  double idle_since_ = -1;  // the clock when the current run of idle polls began
};

}  // namespace platform
