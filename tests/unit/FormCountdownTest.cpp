// SPDX-License-Identifier: Apache-2.0
// TForm1's countdown: the clock, the time-out, its results page.
#include "tests/unit/FormFixture.h"

namespace pubshell::test {
namespace {

TEST(ClockText, MinutesWithoutAndSecondsWithALeadingZero) {
  struct Case {
    std::int32_t minutes, seconds;
    const char* text;
  };
  for (const Case& c :
       {Case{60, 0, "60:00"}, Case{5, 7, "5:07"}, Case{10, 10, "10:10"}, Case{120, 0, "120:00"},
        Case{0, 9, "0:09"}, Case{9, 5, "9:05"}, Case{10, 0, "10:00"}, Case{0, 59, "0:59"}}) {
    EXPECT_EQ(ClockText(c.minutes, c.seconds), c.text);
  }
}

TEST_F(Shell, ATwoMinuteTestCountsDownAndTimesOutAfter121Seconds) {
  Start();
  Arrive(pub_ + "interface/index.htm");
  Arrive(pub_ + "content/tst1.htm");
  EXPECT_TRUE(clock_.visible);
  EXPECT_TRUE(timer_.enabled);
  EXPECT_EQ(clock_.caption, "2:00");
  Tick();
  EXPECT_EQ(clock_.caption, "1:59");
  Tick(60);
  EXPECT_EQ(clock_.caption, "0:59");
  Tick(59);
  EXPECT_EQ(clock_.caption, "0:00");
  EXPECT_TRUE(platform_.boxes.empty());
  Tick();  // the 121st second
  EXPECT_FALSE(timer_.enabled);
  EXPECT_FALSE(clock_.visible);
  EXPECT_EQ(wb_.calls.back(), "Navigate " + pub_ + "content/../content/test.htm");
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Message("Ваше время истекло!")});
  EXPECT_EQ(clock_.caption, "0:00");
}

TEST_F(Shell, OnAFramedPageTheTimeOutOpensTheResultsInFrameM) {
  Start("[Test]\nTime=1\n");
  ShowPage({}, 2);
  Arrive(pub_ + "interface/index.htm");
  Arrive(pub_ + "content/tst2.htm");  // a test page loaded into a frame
  Tick(61);
  EXPECT_EQ(wb_.calls.back(), "Navigate " + pub_ + "content/../content/test.htm 0 m");
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Message("Ваше время истекло!")});
}

TEST_F(Shell, ATestPageAfterATimeOutTimesOutAtTheNextTick) {
  Start("[Test]\nTime=1\n");
  Arrive(pub_ + "content/tst1.htm");
  Tick(61);
  Arrive(pub_ + "content/tst2.htm");
  EXPECT_TRUE(clock_.visible);
  EXPECT_EQ(clock_.caption, "0:00");
  Tick();
  EXPECT_EQ(platform_.boxes.size(), 2u);
  EXPECT_EQ(wb_.calls.back(), "Navigate " + pub_ + "content/../content/test.htm");
}

TEST_F(Shell, LeavingOrRevisitingATestPageKeepsTheCountdown) {
  Start();
  Arrive(pub_ + "content/tst1.htm");
  Tick(5);
  Arrive(pub_ + "content/intro.htm");
  EXPECT_TRUE(clock_.visible);
  Arrive(pub_ + "content/tst1.htm");
  EXPECT_EQ(clock_.caption, "1:55");
  Tick();
  EXPECT_EQ(clock_.caption, "1:54");
}

TEST_F(Shell, ATimeOfZeroNeverTimesAPage) {
  Start("[Test]\nTime=0\n");
  Arrive(pub_ + "content/tst1.htm");
  EXPECT_FALSE(clock_.visible);
  EXPECT_FALSE(timer_.enabled);
  // The tracker is still fed.
  EXPECT_EQ(form_->TestPages->AnswerFileName(), pub_ + "content/tst1.ts");
}

TEST_F(Shell, AnUnreadableDocumentAtTheTimeOutGoesToTheDefaultDisplay) {
  Start("[Test]\nTime=1\n");
  Arrive(pub_ + "content/tst1.htm");
  wb_.document.error = "No document";
  Tick(61);
  EXPECT_EQ(platform_.boxes, (std::vector<Box>{Box{true, "No document."}}));
  EXPECT_FALSE(timer_.enabled);
  EXPECT_FALSE(clock_.visible);
}

}  // namespace
}  // namespace pubshell::test
