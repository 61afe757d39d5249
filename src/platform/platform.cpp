// The flat calls of platform.h over the shared state and the installed backend.
#include "platform/platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <limits>
#include <vector>

#include "platform/backend.h"
#include "platform/line_input.h"
#include "platform/shared.h"

extern char** environ;

namespace platform {

std::atomic<bool> detail::stop_flag{false};

namespace {
Backend* current = nullptr;
Shared state;

constexpr double kForever = std::numeric_limits<double>::infinity();

// What the backend shows changed: a backend that asked to hear of it is told,
// once. Called after the lock, so a backend that asked and then looks at the
// grid under the lock either sees the change or is told of it.
void screen_changed() {
  if (state.change_wanted.load() && state.change_wanted.exchange(false)) current->screen_changed();
}

template <class F>
void on_screen(F&& f) {
  {
    std::lock_guard lock(state.screen_mutex);
    f(state.screen);
  }
  screen_changed();
}

// The key reader's next text for a line entry; "" once a stop is requested.
std::string next_entry_key() {
  for (;;) {
    current->poll();
    std::string k = state.keys.pop_text();
    if (!k.empty()) return k;
    if (state.stop) return {};
    current->wait_until(kForever, [] { return state.keys.has_text() || state.stop; });
  }
}

LineEntry run_entry(LineEntry::Mode mode) {
  LineEntry entry(mode);
  while (!state.stop) {
    const std::string k = next_entry_key();
    if (k.empty()) break;
    switch (entry.key(k)) {
      case LineEntry::Outcome::Taken:
        on_screen([&](TextScreen& s) { s.put(entry.typed().back()); });
        break;
      case LineEntry::Outcome::Erased:
        on_screen([](TextScreen& s) { s.backspace(); });
        break;
      case LineEntry::Outcome::Done:
        on_screen([](TextScreen& s) { s.line_break(); });
        return entry;
      case LineEntry::Outcome::Refused:
        break;
    }
  }
  return entry;
}

}  // namespace

Shared& shared() { return state; }

void install_backend(Backend* b) {
  close_all_files();
  current = b;
  on_screen([](TextScreen& s) { s.clear(); });
  state.keys.clear();
  state.stop = false;
  state.auto_display = true;
  state.change_wanted = false;
}

Backend& backend() { return *current; }

void cls() { on_screen([](TextScreen& s) { s.clear(); }); }
void locate(int row, int column) { on_screen([&](TextScreen& s) { s.locate(row, column); }); }
void print(std::string_view text, bool line_break) {
  on_screen([&](TextScreen& s) { s.print(text, line_break); });
}
int cursor_row() { return state.screen.row(); }
int cursor_column() { return state.screen.column(); }

std::string input_text() { return run_entry(LineEntry::Mode::Text).text(); }
float input_number() { return run_entry(LineEntry::Mode::Number).number(); }

std::string inkey() {
  current->poll();
  return state.keys.pop_text();
}

int32_t key_hit() {
  current->poll();
  return state.keys.pop_event();
}

void wait_for_key_entry() {
  current->wait_until(kForever, [] { return state.keys.has_entry() || state.stop; });
}

void auto_display() {
  state.auto_display = true;
  current->set_auto_display(true);
}

void display() {
  state.auto_display = false;
  current->set_auto_display(false);
  current->show();
  screen_changed();
}

void pause(double seconds) {
  current->wait_until(current->now() + seconds, [] { return false; });
}

void wait_or_key(double seconds) {
  const uint64_t before = state.keys.presses();
  current->wait_until(current->now() + seconds,
                      [before] { return state.keys.presses() != before; });
}

void run_program(const std::string& program, const std::string& argument) {
  current->run_program(program, argument);
}

void Backend::run_program(const std::string& program, const std::string& argument) {
  spawn_and_wait(program, argument);
}

void spawn_and_wait(const std::string& program, const std::string& argument) {
  // The tool's own folder only: a name with a folder part is not looked up elsewhere.
  const std::string path = "./" + program;
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
                          nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

bool ask_yes_no(const std::string& caption, const std::string& text) {
  return current->ask_yes_no(caption, text);
}

void show_ok(const std::string& caption, const std::string& text) {
  current->show_ok(caption, text);
}

void request_stop() { state.stop = true; }

}  // namespace platform
