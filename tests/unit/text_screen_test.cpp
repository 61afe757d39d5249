// The wrap and scroll rules of the text grid.
#include "platform/text_screen.h"

#include <gtest/gtest.h>

using platform::TextScreen;

namespace {

// A row of spaces makes find_last_not_of return npos; npos + 1 wraps to 0, so the result is empty.
std::string trimmed(const TextScreen& s, int row) {
  std::string r = s.grid().row(row);
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

TEST(TextScreen, LineBreakGoesToColumnOneOfTheNextRow) {
  TextScreen s;
  s.print("Map name: ", false);
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.column(), 11);
  s.print("abc", true);
  EXPECT_EQ(trimmed(s, 1), "Map name: abc");
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.column(), 1);
}

// Columns 50 to 69 would pass column 62, so the whole text moves to row 6.
TEST(TextScreen, TextThatDoesNotFitTheRestOfTheRowStartsOnTheNext) {
  TextScreen s;
  s.locate(5, 50);
  s.print("twenty characters...", false);
  EXPECT_EQ(trimmed(s, 5), "");
  EXPECT_EQ(trimmed(s, 6), "twenty characters...");
}

// The 72 characters fill row 26, put 10 on row 27, and the line break moves to row 28.
TEST(TextScreen, FullRowContinuesOnTheNext) {
  TextScreen s;
  const std::string wrote = "Wrote: " + std::string(60, 'm') + ".html";
  s.locate(26, 1);
  s.print(wrote, true);
  EXPECT_EQ(s.grid().row(26), wrote.substr(0, 62));
  EXPECT_EQ(trimmed(s, 27), wrote.substr(62));
  EXPECT_EQ(s.row(), 28);
}

TEST(TextScreen, ExactlyFullRowThenLineBreakAdvancesOnce) {
  TextScreen s;
  s.print(std::string(62, 'a'), true);
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.column(), 1);
}

// Row 1's "top" scrolls away.
TEST(TextScreen, EndTextsScrollOnceBelowRow29) {
  // "DONE!" on 25, "Wrote:" on 26, three empty lines: 27, 28, then 29 scrolls.
  TextScreen s;
  s.locate(30, 1);
  s.print("bottom row", false);
  s.locate(1, 1);
  s.print("top", false);
  s.locate(25, 1);
  s.print("DONE!", true);
  s.print("Wrote: m.html", true);
  for (int i = 0; i < 3; ++i) s.print("", true);
  EXPECT_EQ(trimmed(s, 24), "DONE!");
  EXPECT_EQ(trimmed(s, 25), "Wrote: m.html");
  EXPECT_EQ(trimmed(s, 1), "");
  EXPECT_EQ(trimmed(s, 29), "");
  EXPECT_EQ(trimmed(s, 30), "bottom row");  // row 30 never scrolls
  EXPECT_EQ(s.row(), 29);
}

TEST(TextScreen, WrapOnRow29Scrolls) {
  TextScreen s;
  s.locate(29, 1);
  s.print(std::string(62, 'a') + "bc", false);
  EXPECT_EQ(s.grid().row(28), std::string(62, 'a'));
  EXPECT_EQ(trimmed(s, 29), "bc");
}

// The "y" does not fit on full row 3 and goes to row 4. The first backspace erases it, and the
// second steps back onto row 3 and blanks column 62.
TEST(TextScreen, ClearAndBackspace) {
  TextScreen s;
  s.print("ab", false);
  s.backspace();
  EXPECT_EQ(trimmed(s, 1), "a");
  EXPECT_EQ(s.column(), 2);
  s.locate(3, 1);
  s.print(std::string(62, 'x'), false);
  s.print("y", false);
  s.backspace();
  s.backspace();
  EXPECT_EQ(s.row(), 3);
  EXPECT_EQ(s.grid().row(3), std::string(61, 'x') + " ");
  s.clear();
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(trimmed(s, 3), "");
}

}  // namespace
