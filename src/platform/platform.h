// The one list of what the tool may ask of the outside world. The tool's code
// calls nothing else: no SDL, no POSIX, no clock. Every call runs on the tool's
// own thread; the backend behind it (the SDL window or the scripted test
// platform) services the window and the key queues beside it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// ---- text screen: 62 columns by 30 rows, 1-based cursor --------------------
inline constexpr int kColumns = 62;
inline constexpr int kRows = 30;

void cls();                                     // clears the grid; cursor to row 1, column 1
void locate(int row, int column);               // places the cursor
void print(std::string_view text, bool line_break);  // prints at the cursor with wrap and scroll
int cursor_row();                               // where the next character goes
int cursor_column();

// ---- line input (keys from the key reader only) ---------------------------
std::string input_text();                       // text entry; gives up on a stop request
float input_number();                           // number entry; empty gives 0

// ---- keys -------------------------------------------------------------------
std::string inkey();                            // oldest waiting key: "c", "\0"+scan code, or ""
int32_t key_hit();                              // oldest key event: code of a press, -code of a release, 0
void wait_for_key_entry();                      // until either queue holds an entry, or a stop request

// ---- display control and timing --------------------------------------------
void auto_display();                            // show the grid about 30 times a second
void display();                                 // show the grid now; automatic display goes off
void pause(double seconds);                     // key presses do not end it; a stop request does
void wait_or_key(double seconds);               // ends on a key pressed during it, or a stop request

// ---- files: codes are 0 or the tool's error codes (52, 53, 68, 70, 75, 76) --
enum class File { MapCopy, Page };
inline constexpr int kFileCount = 2;

bool copy_file(const std::string& from, const std::string& to);  // false when it failed
int open_binary(File f, const std::string& name);  // read+write, else read, else write; created when missing
int open_output(File f, const std::string& name);  // creates or empties a text file for writing
int read_bytes(File f, void* into, int count, int* delivered);  // zeros past the end are the caller's
int write_bytes(File f, std::string_view bytes);   // 75 on a short write
void close_file(File f);                          // closing what is not open does nothing
void close_all_files();
bool is_open(File f);

// ---- outside programs --------------------------------------------------------
// Runs `program` from the tool's own folder (never PATH, never a shell) with
// `argument` as its only argument and waits for it; one that cannot start is skipped.
void run_program(const std::string& program, const std::string& argument);

// ---- message boxes ------------------------------------------------------------
bool ask_yes_no(const std::string& caption, const std::string& text);  // true for Yes
void show_ok(const std::string& caption, const std::string& text);

// ---- the stop request -----------------------------------------------------------
namespace detail {
extern std::atomic<bool> stop_flag;             // set by the backends through Shared::stop
}
// The window was closed, or the user said No. Inline: the run asks after every operation.
inline bool stop_requested() { return detail::stop_flag; }
void request_stop();

}  // namespace platform
