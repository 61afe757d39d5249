// The scripted platform: virtual time, scripted keys and answers, records.
#include "platform/scripted.h"

#include <algorithm>

#include "platform/shared.h"

namespace platform {

Scripted::Scripted() {
  // Installing resets the screen, the key queues and the stop request. Pointing the hooks at the
  // member faults makes them live for this object's lifetime.
  install_backend(this);
  set_file_faults(&faults);
}

Scripted::~Scripted() {
  // The hooks are cleared first so they never refer to faults once this object is gone.
  set_file_faults(nullptr);
  close_all_files();
}

void Scripted::at(double time, Stroke s) {
  // upper_bound places a new stroke after others with the same time. at(2,'a') then at(2,'b')
  // delivers a before b.
  auto pos = std::upper_bound(timed_.begin(), timed_.end(), time,
                              [](double t, const Timed& e) { return t < e.at; });
  timed_.insert(pos, Timed{time, std::move(s)});
}

void Scripted::at(double time, std::string_view chars) {
  for (char c : chars) at(time, Stroke{c});
}

void Scripted::per_poll(Stroke s) { per_poll_.push_back(std::move(s)); }
void Scripted::per_poll(std::string_view chars) {
  for (char c : chars) per_poll(Stroke{c});
}

Grid Scripted::screen() { return shared().snapshot(); }

void Scripted::deliver(const Stroke& s) {
  KeyQueues& k = shared().keys;
  // A char gives text plus a press and release, and a Key gives the two-byte text plus its events.
  // RawEvent reaches only the event queue, and RawText only the key reader.
  if (auto c = std::get_if<char>(&s)) k.type_char(*c);
  else if (auto key = std::get_if<Key>(&s)) k.type_key(*key);
  else if (auto ev = std::get_if<RawEvent>(&s)) k.push_event(ev->code);
  else k.push_text(std::get<RawText>(s).text);
}

void Scripted::deliver_due() {
  while (!timed_.empty() && timed_.front().at <= clock) {
    deliver(timed_.front().stroke);
    timed_.pop_front();
  }
  // The stop request is raised once the clock reaches stop_at, after every stroke due by then has
  // been delivered.
  if (clock >= stop_at) shared().stop = true;
}

void Scripted::poll() {
  ++polls;
  const std::size_t waiting = timed_.size();
  deliver_due();
  // Per-poll strokes go out one per poll, after the due timed ones, and such a poll never counts
  // as idle.
  if (!per_poll_.empty()) {
    deliver(per_poll_.front());
    per_poll_.pop_front();
    idle_polls = 0;
    return;
  }
  // An idle run restarts whenever a timed stroke arrived or the clock moved. With the limit at
  // 1000000, the 1000001st still poll stops the run.
  if (timed_.size() != waiting || clock != idle_since_) {
    idle_since_ = clock;
    idle_polls = 0;
  }
  if (++idle_polls > idle_poll_limit) {
    script_ran_out = true;
    shared().stop = true;
  }
}

// No real sleeping happens here. The clock jumps to the earliest of the deadline, the next timed
// stroke and stop_at.
void Scripted::wait_until(double deadline, const std::function<bool()>& done) {
  deliver_due();
  while (!done() && !shared().stop && clock < deadline) {
    double next = deadline;
    if (!timed_.empty()) next = std::min(next, timed_.front().at);
    next = std::min(next, stop_at);
    // This is infinite only when the deadline, the timed queue and stop_at all offer nothing.
    if (next == std::numeric_limits<double>::infinity()) {
      // Waiting for a key that no script will ever deliver: end the run.
      if (!per_poll_.empty()) {
        // Per-poll strokes arrive only through poll, so they are tried before giving up.
        poll();
        continue;
      }
      script_ran_out = true;
      shared().stop = true;
      break;
    }
    // max keeps the clock from ever moving back.
    clock = std::max(clock, next);
    deliver_due();
  }
}

void Scripted::show() {
  ++display_count;
  // display_count counts every display, even when keep_displays is off.
  if (keep_displays) displays.push_back(Shot{clock, shared().snapshot()});
}

void Scripted::set_auto_display(bool on) { auto_display_changes.emplace_back(clock, on); }

bool Scripted::ask_yes_no(const std::string& caption, const std::string& text) {
  // Answers are used in order, then default_answer.
  bool yes = default_answer;
  if (!answers.empty()) {
    yes = answers.front();
    answers.pop_front();
  }
  boxes.push_back(Box{caption, text, true, yes, clock});
  // on_box sees the box already recorded and may request a stop.
  if (on_box) on_box(boxes.back());
  return yes;
}

void Scripted::show_ok(const std::string& caption, const std::string& text) {
  boxes.push_back(Box{caption, text, false, true, clock});
  if (on_box) on_box(boxes.back());
}

void Scripted::run_program(const std::string& program, const std::string& argument) {
  // The command is recorded as "program argument". on_program takes precedence over real_programs,
  // and with neither set nothing runs.
  commands.push_back(program + " " + argument);
  if (on_program) on_program(program, argument);
  else if (real_programs) spawn_and_wait(program, argument);
}

}  // namespace platform
