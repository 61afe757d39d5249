// What whole-run tests share: a folder of their own, the scripted platform and
// a fresh run state.
#pragma once

#include <memory>
#include <string>

#include "map_writer.h"
#include "platform/scripted.h"
#include "run.h"
#include "state.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, made the current folder
// for the object's lifetime and removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;  // "" when missing
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

// Screen row r as it stands now, without its trailing blanks.
std::string screen_text(int r);

// One run of the tool: set up the folder and the script, then run().
struct ToolRun {
  TempFolder folder;
  platform::Scripted platform;
  std::unique_ptr<RunState> state = std::make_unique<RunState>();

  void map(const std::string& name, const mapwriter::Map& m) const {
    folder.write(name + ".map", mapwriter::map_bytes(m));
  }
  // Types the answers of the dialogue at the start, one key per poll:
  // the map name, the comparison map name, then `wait_key` ("" for none).
  void answer_dialogue(const std::string& map_name, const std::string& compare_name = "",
                       const std::string& wait_key = "");
  void run() { run_tool(*state); }
  std::string page() const { return folder.read(state->settings.page_name); }
};

}  // namespace testing_support
