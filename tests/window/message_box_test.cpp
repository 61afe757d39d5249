// The error report's box: its text lines, its buttons and what a click answers.
#include <gtest/gtest.h>

#include "platform/sdl/message_box.h"
#include "platform/sdl/screen_image.h"

namespace {

TEST(MessageBoxLayout, TextLinesThenButtonsThatAnswerByPlace) {
  const platform::BoxLayout box =
      platform::lay_out_box("Line:12\nSubscript out of range\nContinue?", true);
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

TEST(MessageBoxLayout, OkBoxIsAtLeastAsWideAsItsButton) {
  const platform::BoxLayout box = platform::lay_out_box("", false);
  EXPECT_EQ(box.columns, 11);
  EXPECT_EQ(box.cells[box.rows - 2], "    OK     ");
  ASSERT_EQ(box.buttons.size(), 1u);
  EXPECT_TRUE(box.buttons[0].answer);
}

TEST(MessageBoxLayout, ButtonsAreDrawnInverseInsideAWhiteFrame) {
  const platform::BoxLayout box = platform::lay_out_box("Out of memory", false);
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
