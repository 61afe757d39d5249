// The scripted platform drives what the tool asks of the outside world.
#include <gtest/gtest.h>

#include <cerrno>

#include "errors.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "tool_run.h"

using platform::File;
using platform::Scripted;

namespace {

TEST(ScriptedPlatform, DrivesALoopThatNeverPauses) {
  Scripted p;
  p.per_poll("ab");
  p.per_poll(platform::Key::Left);
  std::string texts;
  std::vector<int32_t> codes;
  for (int i = 0; i < 8; ++i) {
    texts += platform::inkey();
    codes.push_back(platform::key_hit());
  }
  // Text queued per poll comes out one key per poll, with the Left key as the two characters NUL
  // and K. An empty queue gives an empty string.
  EXPECT_EQ(texts, std::string("ab\0K", 4));
  // Each key shows first as its code and then as the negated code. An empty queue gives 0.
  EXPECT_EQ(codes, (std::vector<int32_t>{97, -97, 98, -98, 19200, -19200, 0, 0}));
  // Polling never moves the clock.
  EXPECT_EQ(p.clock, 0.0);
}

TEST(ScriptedPlatform, WaitCutShortByAKeyAtAChosenMoment) {
  Scripted p;
  p.at(0.4, 'q');
  // The wait ends at the moment the scheduled key arrives.
  platform::wait_or_key(1.0);
  EXPECT_DOUBLE_EQ(p.clock, 0.4);
  platform::wait_or_key(1.0);  // the key waiting in the queue does not end it
  EXPECT_DOUBLE_EQ(p.clock, 1.4);
}

TEST(ScriptedPlatform, PauseIgnoresKeysAndStopEndsWaits) {
  Scripted p;
  p.at(0.1, 'q');
  // A pause runs its full length, and the key that arrives during it stays queued for the next
  // inkey.
  platform::pause(0.2);
  EXPECT_DOUBLE_EQ(p.clock, 0.2);
  EXPECT_EQ(platform::inkey(), "q");
  p.stop_at = 0.5;
  // Reaching stop_at ends any wait at that moment and leaves the stop request set.
  platform::wait_or_key(10);
  EXPECT_DOUBLE_EQ(p.clock, 0.5);
  EXPECT_TRUE(platform::stop_requested());
}

TEST(ScriptedPlatform, LineInputEchoesAndTakesTimedKeys) {
  Scripted p;
  platform::print("Map name: ", false);
  // The keys arrive at 1.0. Their echo lands after the prompt, and Enter moves the cursor to row
  // 2.
  p.at(1.0, "e1m1\r");
  EXPECT_EQ(platform::input_text(), "e1m1");
  EXPECT_EQ(Scripted::screen_row(1).substr(0, 14), "Map name: e1m1");
  EXPECT_EQ(platform::cursor_row(), 2);
  EXPECT_DOUBLE_EQ(p.clock, 1.0);
}

TEST(ScriptedPlatform, LineInputGivesUpOnStop) {
  Scripted p;
  p.at(0.0, "ab");
  p.stop_at = 3.0;
  // With no Enter, the stop returns whatever was typed so far.
  EXPECT_EQ(platform::input_text(), "ab");
  EXPECT_TRUE(platform::stop_requested());
}

TEST(ScriptedPlatform, RecordsDisplaysAndAutoDisplay) {
  Scripted p;
  platform::print("hello", false);
  platform::display();
  // display records a snapshot of the screen and switches automatic display off. auto_display
  // switches it back on.
  platform::auto_display();
  ASSERT_EQ(p.displays.size(), 1u);
  EXPECT_EQ(p.displays[0].row(1).substr(0, 5), "hello");
  ASSERT_EQ(p.auto_display_changes.size(), 2u);
  EXPECT_FALSE(p.auto_display_changes[0].second);
  EXPECT_TRUE(p.auto_display_changes[1].second);
}

TEST(ScriptedPlatform, InjectedFailedOpenAndShortWriteReachTheirCodes) {
  testing_support::TempFolder folder;
  Scripted p;
  p.faults.open = [](File, const std::string&, int) { return EACCES; };
  // A refused open reports 70 for both kinds of open.
  EXPECT_EQ(platform::open_output(File::Page, "page.html"), 70);
  EXPECT_EQ(platform::open_binary(File::MapCopy, "vorntemp.map"), 70);
  EXPECT_FALSE(platform::is_open(File::Page));
  // Writing to a file that is not open gives 52.
  EXPECT_EQ(platform::write_bytes(File::Page, "x"), 52);

  p.faults.open = nullptr;
  p.faults.write = [](File, std::size_t* count) {
    *count = *count / 2;
    return 0;
  };
  ASSERT_EQ(platform::open_output(File::Page, "page.html"), 0);
  EXPECT_EQ(platform::write_bytes(File::Page, "abcd"), 75);
  platform::close_file(File::Page);
  EXPECT_EQ(folder.read("page.html"), "ab");
}

TEST(ScriptedPlatform, OpenFallsBackAndReadsDeliverWhatIsThere) {
  testing_support::TempFolder folder;
  Scripted p;
  folder.write("vorntemp.map", "\x01\x02\x03");
  // The attempt number lets the first try be refused while the second succeeds.
  p.faults.open = [](File, const std::string&, int attempt) { return attempt == 0 ? EACCES : 0; };
  ASSERT_EQ(platform::open_binary(File::MapCopy, "vorntemp.map"), 0);
  unsigned char b[4] = {9, 9, 9, 9};
  int got = 0;
  // Asking for more bytes than remain is not an error: it delivers the 3 that are there.
  EXPECT_EQ(platform::read_bytes(File::MapCopy, b, 4, &got), 0);
  EXPECT_EQ(got, 3);
  EXPECT_EQ(b[2], 3);
  EXPECT_EQ(platform::read_bytes(File::MapCopy, b, 2, &got), 0);
  EXPECT_EQ(got, 0);
  platform::close_file(File::MapCopy);
  platform::close_file(File::MapCopy);  // closing what is not open does nothing
  // Reading a closed file gives 52.
  EXPECT_EQ(platform::read_bytes(File::MapCopy, b, 1, &got), 52);
}

TEST(ScriptedPlatform, MissingFolderAndWriteOnlyCopy) {
  testing_support::TempFolder folder;
  Scripted p;
  EXPECT_EQ(platform::open_output(File::Page, "no/such/page.html"), 76);
  // The first two attempts are refused. The third opens a copy that cannot be read, so the read
  // gives 75.
  p.faults.open = [](File, const std::string&, int attempt) { return attempt < 2 ? EACCES : 0; };
  ASSERT_EQ(platform::open_binary(File::MapCopy, "vorntemp.map"), 0);
  unsigned char b[1];
  int got = 0;
  EXPECT_EQ(platform::read_bytes(File::MapCopy, b, 1, &got), 75);
}

TEST(ScriptedPlatform, CopyLeavesTheTargetAloneWhenTheSourceIsMissing) {
  testing_support::TempFolder folder;
  Scripted p;
  folder.write("vorntemp.map", "old");
  EXPECT_FALSE(platform::copy_file("missing.map", "vorntemp.map"));
  EXPECT_EQ(folder.read("vorntemp.map"), "old");
  folder.write("new.map", std::string("n\0w", 3));
  EXPECT_TRUE(platform::copy_file("new.map", "vorntemp.map"));
  EXPECT_EQ(folder.read("vorntemp.map"), std::string("n\0w", 3));
}

// A call is recorded as the program name and its argument joined by a space.
TEST(ScriptedPlatform, ProgramsAreRecordedAndMissingOnesSkipped) {
  testing_support::TempFolder folder;
  Scripted p;
  platform::run_program("convmap6", "vorntemp.map");
  EXPECT_EQ(p.commands, std::vector<std::string>{"convmap6 vorntemp.map"});
  p.real_programs = true;
  platform::run_program("convmap7", "vorntemp.map");  // not in the folder: skipped
  // A program that is skipped under real_programs is still recorded.
  EXPECT_EQ(p.commands.size(), 2u);
}

}  // namespace
