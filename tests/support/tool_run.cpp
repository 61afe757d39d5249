/*
 * Gives each whole-run test a folder of its own that is the current folder while the object lives,
 * and reads and writes names inside it. The constructor records the current folder, makes a fresh
 * one with mkdtemp and enters it; the destructor goes back and removes it with all its contents.
 * answer_dialogue only queues keys on the scripted platform, so it must come before run().
 */
#include "tool_run.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd)) previous_ = cwd;
  std::string pattern = (std::filesystem::temp_directory_path() / "mapplan-test-XXXXXX").string();
  // mkdtemp overwrites the trailing XXXXXX of the pattern in place, which is why path_ is taken
  // from it afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (::chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

TempFolder::~TempFolder() {
  if (!previous_.empty() && ::chdir(previous_.c_str()) != 0) {
  }
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream f(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream f(path_ + "/" + name, std::ios::binary);
  // For a missing file the stream has failed, the two iterators compare equal and the result is
  // "".
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool TempFolder::exists(const std::string& name) const {
  return std::filesystem::exists(path_ + "/" + name);
}

std::string screen_text(int r) {
  const std::string s = platform::Scripted::screen_row(r);
  // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // "".
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

void ToolRun::answer_dialogue(const std::string& map_name, const std::string& compare_name,
                              const std::string& wait_key) {
  platform.per_poll(map_name);
  platform.per_poll('\r');
  platform.per_poll(compare_name);
  platform.per_poll('\r');
  if (!wait_key.empty()) platform.per_poll(wait_key);
}

}  // namespace testing_support
