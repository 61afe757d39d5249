// The error model and the checked tables.
#include <gtest/gtest.h>

#include "errors.h"
#include "platform/scripted.h"
#include "tables.h"

namespace {

// A second raise inside the same operation adds no box. The box reports the operation's line
// (100), the first code's message and a Yes/No question, and the raised code is cleared once the
// operation ends.
TEST(Errors, FirstCodeRaisedInAnOperationWins) {
  platform::Scripted p;
  err::op(Op::kOpenScreen, [] {
    err::raise(70);
    err::raise(52);
  });
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_EQ(p.boxes[0].caption, "Unhandled Error #70");
  EXPECT_EQ(p.boxes[0].text, "Line:100\nPermission denied\nContinue?");
  EXPECT_TRUE(p.boxes[0].yes_no);
  EXPECT_EQ(err::raised(), 0);
}

// The body runs both times. After No, the stop request stays set and the operation throws StopRun.
TEST(Errors, YesGoesOnAndNoStopsTheRun) {
  platform::Scripted p;
  p.answer(true);
  p.answer(false);
  int ran = 0;
  auto failing = [&] {
    ++ran;
    err::raise(9);
  };
  err::op(Op::kOpenScreen, failing);
  EXPECT_FALSE(platform::stop_requested());
  EXPECT_THROW(err::op(Op::kOpenScreen, failing), err::StopRun);
  EXPECT_TRUE(platform::stop_requested());
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(p.boxes.size(), 2u);
}

// An operation with no error shows nothing, but a stop requested beforehand still makes it throw.
TEST(Errors, OperationWithoutErrorShowsNothingButStopsWhenAsked) {
  platform::Scripted p;
  err::op(Op::kOpenScreen, [] {});
  EXPECT_TRUE(p.boxes.empty());
  platform::request_stop();
  EXPECT_THROW(err::op(Op::kOpenScreen, [] {}), err::StopRun);
}

// The read at index 9 is out of range and raises 9. Once that box is answered, the test counts as
// passed even though the comparison was never made, so three tests give only one box.
TEST(Errors, TestWhoseReadRaisedCountsAsPassedAfterYes) {
  platform::Scripted p;
  Table<int32_t> t(3, 0);
  t.set(1, 0, 5);
  EXPECT_TRUE(err::test(Op::kOpenScreen, [&] { return t.get(9) > 100; }));
  EXPECT_FALSE(err::test(Op::kOpenScreen, [&] { return t.get(1) > 100; }));
  EXPECT_TRUE(err::test(Op::kOpenScreen, [&] { return t.get(1) > 1; }));
  EXPECT_EQ(p.boxes.size(), 1u);
}

TEST(Errors, OutOfMemoryIsAnOkBox) {
  platform::Scripted p;
  err::report_out_of_memory();
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_FALSE(p.boxes[0].yes_no);
  EXPECT_EQ(p.boxes[0].caption.rfind("Critical Error", 0), 0u);
  EXPECT_EQ(p.boxes[0].text, "Out of memory");
}

TEST(Errors, EveryCodeHasItsMessage) {
  const std::pair<int, const char*> table[] = {
      {5, "Illegal function call"}, {9, "Subscript out of range"},
      {52, "Bad file name or number"}, {53, "File not found"},
      {68, "Device unavailable"}, {70, "Permission denied"},
      {75, "Path/File access error"}, {76, "Path not found"}};
  for (auto [code, text] : table) EXPECT_STREQ(err::message(code), text) << code;
}

// A bad index falls back to index 0 of the dimension it is out on: get(5, 1) reads (0, 1) = 77,
// and get(4, 3) reads (4, 0).
TEST(Tables, OutOfRangeReadRaises9AndGivesIndexZeroOfThatDimension) {
  platform::Scripted p;
  Table<int32_t> t(4, 2);
  t.set(0, 1, 77);  // only to show which cell the fallback reads
  t.set(4, 2, 42);
  EXPECT_EQ(err::op(Op::kOpenScreen, [&] { return t.get(4, 2); }), 42);
  EXPECT_EQ(err::op(Op::kOpenScreen, [&] { return t.get(5, 1); }), 77);
  EXPECT_EQ(err::op(Op::kOpenScreen, [&] { return t.get(-1, 1); }), 77);
  EXPECT_EQ(err::op(Op::kOpenScreen, [&] { return t.get(4, 3); }), t.get(4, 0));
  EXPECT_EQ(p.boxes.size(), 3u);
}

// An out-of-range store writes nothing, so every cell of the 3-by-2 grid stays 0.
TEST(Tables, OutOfRangeStoreDoesNotHappen) {
  platform::Scripted p;
  Table<int32_t> t(2, 1);
  err::op(Op::kOpenScreen, [&] { t.set(3, 1, 9); });
  err::op(Op::kOpenScreen, [&] { t.set(1, 2, 9); });
  EXPECT_EQ(p.boxes.size(), 2u);
  for (int r = 0; r <= 2; ++r)
    for (int c = 0; c <= 1; ++c) EXPECT_EQ(t.get(r, c), 0);
}

// Real indexes are rounded half to even before the range check: 2.5 gives 2 and 3.5 gives 4, so
// 8.5 rounds to 8 and stays inside, while 9.5 rounds to 10 and falls outside.
TEST(Tables, RealIndexesRoundHalvesToEven) {
  platform::Scripted p;
  Table<int32_t> t(8, 0);
  for (int i = 0; i <= 8; ++i) t.set(i, i * 10);
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 20}, {2.5f, 20}, {3.5f, 40},
                                         {2.4f, 20}, {2.6f, 30}, {7.5f, 80}};
  for (auto [index, value] : cases) EXPECT_EQ(t.get(index), value) << index;
  EXPECT_EQ(t.get(8.5f), 80);  // rounds to 8, inside
  EXPECT_TRUE(p.boxes.empty());
  err::op(Op::kOpenScreen, [&] { t.get(9.5f); });  // rounds to 10, outside
  EXPECT_EQ(p.boxes.size(), 1u);
}

}  // namespace
