// What a platform backend supplies behind the flat calls of platform.h: the
// clock and its waits, presenting the grid, message boxes and outside programs.
// The text screen, the key queues, line input and files are shared code.
#pragma once

#include <functional>
#include <string>

#include "platform/text_screen.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  // Seconds since start-up on this backend's clock.
  virtual double now() = 0;
  // Returns once `done()` holds, the clock reaches `deadline`, or a stop is requested.
  // Keys that are due arrive in the queues meanwhile.
  virtual void wait_until(double deadline, const std::function<bool()>& done) = 0;
  // The tool is about to read a key queue: deliver what is due (scripted keys, events).
  virtual void poll() {}
  // A display request: the backend copies the grid as it stands now into a grid
  // of its own (Shared::copy_grid), once, before it returns.
  virtual void show() = 0;
  // Automatic display switched on or off.
  virtual void set_auto_display(bool on) = 0;
  // The grid, or the picture of it that a display request leaves, changed
  // after the backend had asked to hear of it (Shared::change_wanted); called
  // on the tool's thread, once per asking.
  virtual void screen_changed() {}
  virtual bool ask_yes_no(const std::string& caption, const std::string& text) = 0;
  virtual void show_ok(const std::string& caption, const std::string& text) = 0;
  // Runs a program of the tool's folder and waits; the default starts a real process.
  virtual void run_program(const std::string& program, const std::string& argument);
};

// Installs the backend that the flat calls use; the caller keeps ownership.
// Installing resets the shared state: screen, queues, stop request, open files.
void install_backend(Backend* backend);
Backend& backend();

// Starts `program` from the current folder without a shell and waits for it.
void spawn_and_wait(const std::string& program, const std::string& argument);

}  // namespace platform
