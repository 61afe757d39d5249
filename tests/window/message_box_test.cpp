// The error report's box: its width, its text lines, its buttons and what a
// click answers.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/message_box.h"
#include "platform/sdl/screen_image.h"

namespace {

TEST(MessageBoxLayout, TextLinesThenButtonsThatAnswerByPlace) {
  const platform::BoxLayout box =
      platform::lay_out_box("Box", "Line:12\nSubscript out of range\nContinue?", true);
  ASSERT_EQ(box.columns, 26);  // the widest line and two blank cells each side
  ASSERT_EQ(box.rows, 7);
  EXPECT_EQ(box.cells[1], "  Line:12                 ");
  EXPECT_EQ(box.cells[2], "  Subscript out of range  ");
  EXPECT_EQ(box.cells[3], "  Continue?               ");
  EXPECT_EQ(box.cells[5], "       Yes      No        ");
  // Cells 5..11 are Yes and 14..20 No, on row 5 (pixels 40..47).
  EXPECT_EQ(platform::button_at(box, 5 * 8, 40), true);
  EXPECT_EQ(platform::button_at(box, 12 * 8 - 1, 47), true);
  EXPECT_EQ(platform::button_at(box, 12 * 8, 44), std::nullopt);  // between the buttons
  EXPECT_EQ(platform::button_at(box, 14 * 8, 44), false);
  EXPECT_EQ(platform::button_at(box, 20 * 8 + 7, 44), false);
  EXPECT_EQ(platform::button_at(box, 21 * 8, 44), std::nullopt);
  EXPECT_EQ(platform::button_at(box, 16 * 8, 39), std::nullopt);  // the row above
}

// A window manager's title bar shows the caption whole only beside room for
// the frame's icon and buttons: 22 cells more than the caption's own.
TEST(MessageBoxLayout, WideEnoughForItsCaptionInATitleBar) {
  struct Case {
    std::string caption;
    std::string text;
    bool yes_no;
    int columns;
  };
  const Case cases[] = {
      {"Unhandled Error #53", "Line:110\nFile not found\nContinue?", true, 19 + 22},
      {"Unhandled Error #75", "Line:5\nPath/File access error\nContinue?", true, 19 + 22},
      {"Critical Error #7", "Out of memory", false, 17 + 22},
      {"", "", false, 22},
      {"Unhandled Error #9", std::string(40, 'x'), true, 40 + 4},  // the text is wider
  };
  for (const Case& c : cases) {
    const platform::BoxLayout box = platform::lay_out_box(c.caption, c.text, c.yes_no);
    EXPECT_EQ(box.columns, c.columns) << c.caption;
  }
}

TEST(MessageBoxLayout, AWideBoxKeepsItsTextAtTheLeftAndItsButtonsInTheMiddle) {
  const platform::BoxLayout box =
      platform::lay_out_box("Unhandled Error #53", "Line:110\nFile not found\nContinue?", true);
  ASSERT_EQ(box.columns, 41);
  EXPECT_EQ(box.cells[1], "  Line:110" + std::string(31, ' '));
  EXPECT_EQ(box.cells[5], std::string(12, ' ') + "  Yes      No   " + std::string(13, ' '));
  ASSERT_EQ(box.buttons.size(), 2u);
  EXPECT_EQ(box.buttons[0].column, 12);
  EXPECT_EQ(box.buttons[1].column, 21);

  const platform::BoxLayout ok = platform::lay_out_box("Critical Error #7", "Out of memory", false);
  EXPECT_EQ(ok.cells[ok.rows - 2], std::string(16, ' ') + "  OK   " + std::string(16, ' '));
  ASSERT_EQ(ok.buttons.size(), 1u);
  EXPECT_TRUE(ok.buttons[0].answer);
}

TEST(MessageBoxLayout, ButtonsAreDrawnInverseInsideAWhiteFrame) {
  const platform::BoxLayout box = platform::lay_out_box("Critical Error #7", "Out of memory", false);
  const std::vector<uint32_t> p = platform::box_pixels(box);
  const int width = box.columns * 8;
  ASSERT_EQ(p.size(), static_cast<std::size_t>(width * box.rows * 8));
  auto at = [&](int x, int y) { return p[y * width + x]; };
  EXPECT_EQ(at(0, 0), platform::kInk);  // frame
  EXPECT_EQ(at(width - 1, box.rows * 8 - 1), platform::kInk);
  EXPECT_EQ(at(8, 8), platform::kPaper);  // blank text cell
  const auto& ok = box.buttons[0];
  EXPECT_EQ(at(ok.column * 8, ok.row * 8), platform::kInk);  // a blank cell of the button
}

}  // namespace
