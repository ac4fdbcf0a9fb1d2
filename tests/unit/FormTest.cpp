// SPDX-License-Identifier: Apache-2.0
// TForm1 driven as the desktop program drives it, with fake components over real publication
// folders and answer files made by the real cipher. Box texts are compared byte for byte with
// the Russian texts written here in UTF-8 and converted to 1251.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "base/BuildConfig.h"
#include "base/Cp1251.h"
#include "cipher/CipherText.h"
#include "grading/TextRules.h"
#include "tests/unit/ShellFakes.h"

namespace pubshell {
namespace {

namespace fs = std::filesystem;
using test::Box;

std::string W(const char* utf8) {
  return Utf8ToCp1251(utf8);
}
// False marks a plain message box, used for verdicts and the program's own numbered errors; Error
// below sets the flag for error boxes. Since the flag is part of Box, comparing boxes checks the
// kind as well as the text.
Box Message(const char* utf8) {
  return {false, W(utf8)};
}
Box Error(const char* utf8) {
  return {true, W(utf8)};
}

// Weight and kind stay text because they are parsed during grading, which lets tests pass values
// such as heavy or one. The defaults give a kind-0 question of weight 1.
FormSnapshot Question(std::string val, std::string weight = "1", std::string kind = "0") {
  return {std::move(val), std::move(weight), std::move(kind)};
}

// Drives one TForm1 over a real temporary folder and fake components. A test writes files, calls
// Start, plays browser and timer events through Click, Arrive and Tick, and reads the effects back
// from the fakes. Nothing runs on its own: posted work waits for RunPosted, and seconds pass by
// Tick.
class Shell : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/pubshell-form-XXXXXX";
    dir_ = mkdtemp(pattern);
    // Paths are built by plain concatenation throughout the tests, which relies on this trailing
    // slash.
    pub_ = dir_.string() + "/";
    platform_.executable = pub_ + "pubshell";
  }
  // Symbolic links are deleted as links and not followed, so a test that makes files outside dir_
  // has to remove them itself.
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(pub_ + relative).parent_path());
    // Binary mode keeps CR LF, NUL and Ctrl-Z as given. An existing file is overwritten.
    std::ofstream(pub_ + relative, std::ios::binary) << bytes;
  }
  // An answer file made as authors make it, under the shell's built-in key.
  void WriteAnswers(const std::string& relative, const std::string& plaintext,
                    const std::string& lineEnd = "\r\n") {
    Write(relative,
          TripleDesString(plaintext, AnswerKeyFromPassphrase(kBuiltinPassphrase), Direction::kEncrypt) +
              lineEnd);
  }
  void Start(
      const std::optional<std::string>& ini = "[Main]\r\nTitle=Demo\r\n[Test]\r\nProc=60\r\nTime=2\r\n") {
    // Without a value no file is written, but a main.ini left by an earlier call stays in place;
    // the settings test therefore deletes it between rows.
    if (ini) Write("main.ini", *ini);
    form_ = std::make_unique<TForm1>(wb_, clock_, timer_, platform_, kBuiltinPassphrase);
    RunHandler(platform_, [&] { form_->FormCreate(); });
  }
  // Plays one navigation: the handler decides about cancelling, then the work it posted is run.
  // The result is true if the shell kept the address from the browser. A test that needs the state
  // between the two steps calls the handler itself.
  bool Click(const std::string& url, std::int32_t flags = 0) {
    bool cancel = false;
    RunHandler(platform_, [&] { form_->WBBeforeNavigate2(url, flags, cancel); });
    platform_.RunPosted();
    return cancel;
  }
  void Arrive(const std::string& url) {
    RunHandler(platform_, [&] { form_->WBNavigateComplete2(url); });
  }
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) {
      // The handler is called directly, whether or not the timer is enabled, so without this check
      // a test could count down a stopped clock. ASSERT returns from this helper only; the calling
      // test goes on after the failure.
      ASSERT_TRUE(timer_.enabled) << "tick " << i << " of a stopped timer";
      RunHandler(platform_, [&] { form_->TestTimeTimer(); });
    }
  }
  void ShowPage(std::vector<FormSnapshot> forms, std::int32_t frames = 0) {
    // This also wipes an error planted in the document earlier, so errors have to be set after
    // ShowPage.
    wb_.document = {};
    // With frames the forms go to the first frame, otherwise to the top document; the other side
    // stays empty.
    wb_.document.framesLength = frames;
    (frames > 0 ? wb_.document.firstFrameForms : wb_.document.topForms).forms = std::move(forms);
  }

  fs::path dir_;
  std::string pub_;
  test::FakeBrowser wb_;
  test::FakeClock clock_;
  test::FakeTimer timer_;
  test::FakePlatform platform_;
  // Declared after the fakes it is built over, and therefore destroyed before them.
  std::unique_ptr<TForm1> form_;
};

// ---- start-up and settings ----------------------------------------------------------------

TEST_F(Shell, StartsWithTheSettingsOfMainIni) {
  struct Case {
    const char* name;
    std::optional<std::string> ini;
    std::string title;
    std::int32_t pass, minutes;
    std::string clock;
  };
  // Time=0x1E and Time=$1E both mean 16 + 14 = 30. Text that is no number leaves the defaults of
  // 60 minutes and 50 percent, while -5 is a number and is kept, even on the clock. Title= with
  // nothing after it gives an empty title, not the default one. The garbage row needs an explicit
  // length, or its string would stop at the NUL after two bytes.
  for (const Case& c : {
           Case{"no main.ini", std::nullopt, W("Электронное издание"), 50, 60, "60:00"},
           Case{"all keys", "[Main]\nTitle=Book\n[Test]\nProc=70\nTime=45\n", "Book", 70, 45, "45:00"},
           Case{"hex time", "[Test]\nTime=0x1E\n", W("Электронное издание"), 50, 30, "30:00"},
           Case{"dollar hex", "[Test]\nTime=$1E\n", W("Электронное издание"), 50, 30, "30:00"},
           Case{"not a number", "[Test]\nTime=abc\nProc=x\n", W("Электронное издание"), 50, 60, "60:00"},
           Case{"negative", "[Test]\nTime=-5\n", W("Электронное издание"), 50, -5, "-5:00"},
           Case{"empty title", "[Main]\nTitle=\n", "", 50, 60, "60:00"},
           Case{"binary garbage", std::string("\xFF\xFE\0[Main\n\x01=\x02\n", 14), W("Электронное издание"),
                50, 60, "60:00"},
       }) {
    fs::remove(pub_ + "main.ini");
    // The reset takes the executable path with it. It must be set again before Start, because the
    // form derives its folder, and with it main.ini and the start page, from that path.
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    wb_.calls.clear();
    Start(c.ini);
    EXPECT_EQ(platform_.title, c.title) << c.name;
    EXPECT_EQ(form_->PassPercent, c.pass) << c.name;
    EXPECT_EQ(form_->TestMinutes, c.minutes) << c.name;
    EXPECT_EQ(clock_.caption, c.clock) << c.name;
    EXPECT_FALSE(clock_.visible) << c.name;
    // The broadcast does not depend on fonts: no row names one, and one is still sent.
    EXPECT_EQ(platform_.broadcasts, 1) << c.name;
    EXPECT_TRUE(platform_.boxes.empty()) << c.name;
    EXPECT_TRUE(platform_.maximized) << c.name;
    EXPECT_EQ(wb_.calls, std::vector<std::string>{"Navigate " + pub_ + "interface/index.htm"}) << c.name;
  }
}

TEST_F(Shell, TheStartPageAndKeyComeFromTheExecutablesFolderNotTheCurrentOne) {
  // Set before Start, so a path built from the current directory during start-up would show in the
  // checks below.
  platform_.currentDirectory = "/somewhere/else";
  Start();
  EXPECT_EQ(form_->ExeDir, pub_);
  EXPECT_EQ(wb_.calls.back(), "Navigate " + pub_ + "interface/index.htm");
  EXPECT_EQ(form_->AnswerKey, AnswerKeyFromPassphrase(kBuiltinPassphrase));
}

TEST_F(Shell, AMissingSecondFontStopsTheStartUp) {
  Write("interface/fonts/one.ttf", "font");
  Write("interface/fonts/three.ttf", "font");
  // The start-up order shows in what is left undone: the title is already set, the first font is
  // registered, and then the missing file ends the run before the broadcast, the tracker, the key,
  // the minutes and the start page. The third font is not tried although its file exists.
  Start("[Main]\nTitle=Book\n[Font]\nNum=3\nFont1=one.ttf\nFont2=missing.ttf\nFont3=three.ttf\n");
  EXPECT_EQ(platform_.added, std::vector<std::string>{pub_ + "interface/fonts/one.ttf"});
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Error("шрифтах.")});
  EXPECT_EQ(platform_.title, "Book");  // the box is captioned with the title already read
  EXPECT_EQ(platform_.broadcasts, 0);
  EXPECT_FALSE(platform_.maximized);
  EXPECT_TRUE(wb_.calls.empty());
  EXPECT_EQ(form_->TestPages, nullptr);
  EXPECT_EQ(form_->AnswerKey, TripleDesKey{});
  EXPECT_EQ(form_->MinutesLeft, 0);
  // The window stays usable: a page arriving or a grade request reaches the default display.
  Arrive(pub_ + "content/tst1.htm");
  EXPECT_TRUE(Click("http://res/"));
  // The start-up's box is still in the list; the page and the click add one each.
  EXPECT_EQ(platform_.boxes.size(), 3u);
  // At close all three names are removed, the registered one and the two that were not.
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_EQ(platform_.removed,
            (std::vector<std::string>{pub_ + "interface/fonts/one.ttf", pub_ + "interface/fonts/missing.ttf",
                                      pub_ + "interface/fonts/three.ttf"}));
  // The failed start-up sent none, so the one counted here comes from closing.
  EXPECT_EQ(platform_.broadcasts, 1);
}

TEST_F(Shell, FontsAreRegisteredForTheRunAndTheNamesAreReadAgainAtClose) {
  Write("interface/fonts/a.ttf", "font");
  Write("interface/fonts/sub/b.ttf", "font");
  Start("[Font]\nNum=2\nFont1=a.ttf\nFont2=sub\\b.ttf\nFont3=never.ttf\n");
  EXPECT_EQ(platform_.added,
            (std::vector<std::string>{pub_ + "interface/fonts/a.ttf", pub_ + "interface/fonts/sub/b.ttf"}));
  EXPECT_TRUE(platform_.boxes.empty());
  // The close works from main.ini as it is at that moment, not from a list kept since the start.
  // changed.ttf is therefore handed over for removal without having been registered, and a.ttf is
  // not.
  Write("main.ini", "[Font]\nNum=2\nFont1=changed.ttf\nFont2=sub\\b.ttf\n");
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_EQ(platform_.removed, (std::vector<std::string>{pub_ + "interface/fonts/changed.ttf",
                                                         pub_ + "interface/fonts/sub/b.ttf"}));
  // One broadcast after registering at the start, one after removing at the close.
  EXPECT_EQ(platform_.broadcasts, 2);
  EXPECT_EQ(form_->TestPages, nullptr);
}

TEST_F(Shell, AnEmptyFontKeyNamesTheFolderAndFails) {
  // An empty Font1 leaves the path of the fonts folder itself. The folder exists here, so the
  // failure shows that existing is not enough for a font.
  fs::create_directories(pub_ + "interface/fonts");
  Start("[Font]\nNum=1\n");
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Error("шрифтах.")});
}

TEST_F(Shell, NumZeroNeverReadsTheFontKeys) {
  Write("interface/fonts/a.ttf", "font");
  // The key and its file are both present, so only the count of zero explains why nothing is added
  // at the start or removed at the close.
  Start("[Font]\nNum=0\nFont1=a.ttf\n");
  EXPECT_TRUE(platform_.added.empty());
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_TRUE(platform_.removed.empty());
}

// ---- the countdown ------------------------------------------------------------------------

TEST(ClockText, MinutesWithoutAndSecondsWithALeadingZero) {
  struct Case {
    std::int32_t minutes, seconds;
    const char* text;
  };
  // Minutes go unpadded and may exceed 60, as in 120:00; seconds below ten gain a zero, so 5 and 7
  // give 5:07.
  for (const Case& c :
       {Case{60, 0, "60:00"}, Case{5, 7, "5:07"}, Case{10, 10, "10:10"}, Case{120, 0, "120:00"},
        Case{0, 9, "0:09"}, Case{9, 5, "9:05"}, Case{10, 0, "10:00"}, Case{0, 59, "0:59"}}) {
    EXPECT_EQ(ClockText(c.minutes, c.seconds), c.text);
  }
}

// The clock shows 0:00 for a whole second before time is up: 1 + 60 + 59 ticks lead from 2:00 to
// 0:00, and one more fires the time-out.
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
  // A time-out stops the clock without refilling it, so the caption stays at zero for the next
  // test page.
  EXPECT_EQ(clock_.caption, "0:00");
}

TEST_F(Shell, OnAFramedPageTheTimeOutOpensTheResultsInFrameM) {
  Start("[Test]\nTime=1\n");
  // The document is consulted again when the time runs out, and its frame count then decides
  // between a plain navigation and one into frame m.
  ShowPage({}, 2);
  Arrive(pub_ + "interface/index.htm");
  Arrive(pub_ + "content/tst2.htm");  // a test page loaded into a frame
  Tick(61);
  // There is no click to take flags from, and 0 is passed.
  EXPECT_EQ(wb_.calls.back(), "Navigate " + pub_ + "content/../content/test.htm 0 m");
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Message("Ваше время истекло!")});
}

// Grading and going back refill the count; running out does not. The next test page therefore
// opens at 0:00 and expires on its first tick, with a second box.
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
  // Five seconds off 2:00 give 1:55. Neither the ordinary page nor the second arrival at tst1
  // stops or restarts the count.
  Tick(5);
  Arrive(pub_ + "content/intro.htm");
  EXPECT_TRUE(clock_.visible);
  Arrive(pub_ + "content/tst1.htm");
  EXPECT_EQ(clock_.caption, "1:55");
  Tick();
  EXPECT_EQ(clock_.caption, "1:54");
}

TEST_F(Shell, ATimeOfZeroNeverTimesAPage) {
  // Zero switches the timing off instead of expiring at once. Page arrivals still have to reach
  // the tracker, or grading could not name its answer file.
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
  // Planted after the arrival, so the page is timed normally and the time-out meets the error.
  // Clock and timer must be stopped before the document is read, or the error would come back with
  // the next second. The box saying that time is up does not appear.
  wb_.document.error = "No document";
  Tick(61);
  EXPECT_EQ(platform_.boxes, (std::vector<Box>{Box{true, "No document."}}));
  EXPECT_FALSE(timer_.enabled);
  EXPECT_FALSE(clock_.visible);
}

// ---- the commands -------------------------------------------------------------------------

// The core compares the address it is handed, exactly. The engine hands over addresses in their
// canonical form, so "http://EXIT" arrives as "http://exit/": CommandsTest plays the spellings
// through the real engine.
TEST_F(Shell, TheCoreTakesOnlyTheExactAddressItIsHanded) {
  Start();
  // The list varies letter case, the final slash, a query, a fragment and the scheme. False means
  // that the browser is left to load the address.
  for (const std::string& url : std::vector<std::string>{"http://EXIT/", "http://exit", "http://exit/?x",
                                                         "http://exit/#a", "HTTP://exit/", "http://res",
                                                         pub_ + "content/intro.htm", "https://exit/", ""}) {
    EXPECT_FALSE(Click(url)) << url;
  }
  EXPECT_FALSE(platform_.closed);
  EXPECT_TRUE(platform_.boxes.empty());
  EXPECT_TRUE(Click("http://exit/"));
  EXPECT_TRUE(platform_.closed);
}

TEST_F(Shell, TheNotificationOnlyCancelsAndTheWorkRunsFromTheEventLoop) {
  WriteAnswers("content/tst1.ts", "abc");
  Start();
  Arrive(pub_ + "content/tst1.htm");
  ShowPage({Question("abc")});
  // The exit command stands last because it closes the window, and the rows before it check that
  // the window is open.
  for (const char* url : {"http://res/", "http://back/", "http://vc_inst/", "http://exit/"}) {
    // A copy of the log from before the notification; finding it unchanged afterwards shows that
    // the browser was not called from inside its own event.
    const auto calls = wb_.calls;
    bool cancel = false;
    RunHandler(platform_, [&] { form_->WBBeforeNavigate2(url, 0, cancel); });
    EXPECT_TRUE(cancel) << url;
    EXPECT_EQ(wb_.calls, calls) << url;
    EXPECT_TRUE(platform_.boxes.empty()) << url;
    EXPECT_FALSE(platform_.closed) << url;
    // Each command posts one piece of work. The count holds for later rows because RunPosted below
    // empties the queue.
    EXPECT_EQ(platform_.posted.size(), 1u) << url;
    platform_.RunPosted();
    platform_.boxes.clear();
  }
  EXPECT_TRUE(platform_.closed);
}

TEST_F(Shell, BackStopsARunningClockAndGoesBack) {
  Start();
  Arrive(pub_ + "content/tst1.htm");
  // The clock stands at 1:57 after this, so the 2:00 expected below shows the refill.
  Tick(3);
  EXPECT_TRUE(Click("http://back/"));
  EXPECT_FALSE(clock_.visible);
  EXPECT_FALSE(timer_.enabled);
  EXPECT_EQ(clock_.caption, "2:00");
  EXPECT_EQ(wb_.calls.back(), "GoBack");
  // A later test page starts with the full time.
  Arrive(pub_ + "content/tst2.htm");
  Tick();
  EXPECT_EQ(clock_.caption, "1:59");
}

TEST_F(Shell, BackWithoutATestGoesBackAndLeavesTheClock) {
  Start();
  form_->MinutesLeft = 7;  // a stopped count that StopTestTimer would reset
  EXPECT_TRUE(Click("http://back/"));
  EXPECT_EQ(wb_.calls.back(), "GoBack");
  EXPECT_EQ(form_->MinutesLeft, 7);
}

TEST_F(Shell, InstallersComeFromProgsOfTheCurrentDirectory) {
  struct Case {
    const char* url;
    const char* file;
    const char* failure;
  };
  for (const Case& c : {Case{"http://fp_inst/", "FP8_AX.exe", "Ошибка при установке Flash player."},
                        Case{"http://vc_inst/", "VCodec.exe", "Ошибка при установке видеокодека."}}) {
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    Start();
    // This differs from the executable's folder, which lets the steps below tell the two progs
    // folders apart.
    platform_.currentDirectory = pub_ + "cwd";
    // Missing: the error box without its code, the window stays open.
    EXPECT_TRUE(Click(c.url));
    EXPECT_EQ(platform_.boxes, std::vector<Box>{Error(c.failure)}) << c.url;
    EXPECT_FALSE(platform_.closed);
    // An installer beside the executable is not the one looked for.
    Write(std::string("progs/") + c.file, "MZ");
    EXPECT_TRUE(Click(c.url));
    // The same failure a second time: the file that now lies beside the executable did not count.
    EXPECT_EQ(platform_.boxes.size(), 2u);
    // Present under the current directory: opened, then the window closes.
    Write(std::string("cwd/progs/") + c.file, "MZ");
    EXPECT_TRUE(Click(c.url));
    EXPECT_EQ(platform_.opened, std::vector<std::string>{pub_ + "cwd/progs/" + c.file});
    EXPECT_TRUE(platform_.closed);
  }
}

// ---- the grading run ----------------------------------------------------------------------

class Grading : public Shell {
 protected:
  // A test page tst1 with a 250-character kind-0 question; the answer file expects 250 "a".
  void StartTest(const std::string& ini = "[Main]\nTitle=Book\n[Test]\nProc=60\nTime=2\n") {
    Start(ini);
    Arrive(pub_ + "interface/index.htm");
    // The tracker derives tst1.ts from this page, and with Time above zero the clock starts here.
    Arrive(pub_ + "content/tst1.htm");
  }
  std::string Grade(std::vector<FormSnapshot> forms, std::int32_t frames = 0) {
    ShowPage(std::move(forms), frames);
    // What the start-up or an earlier run left behind is dropped, including the start page's
    // Navigate, so the boxes and calls that a test reads afterwards belong to this run.
    platform_.boxes.clear();
    wb_.calls.clear();
    // The flags value 4 differs from Click's default of 0, so a framed run shows whether the
    // click's own flags were passed on.
    EXPECT_TRUE(Click("http://res/", 4));
    // The text alone is returned, and of several boxes the last; a test that cares about the kind
    // or the number of boxes looks at platform_.boxes.
    return platform_.boxes.empty() ? "<no box>" : platform_.boxes.back().text;
  }
};

TEST_F(Grading, VerdictsAtTheThreshold) {
  struct Case {
    const char* name;
    std::string answers;
    std::vector<FormSnapshot> forms;
    const char* verdict;
  };
  const std::string line(250, 'a');
  // Pass or fail is decided on the exact percentage and rounding comes after, so 149 / 250 = 59.6
  // fails under a shown 60%. In the 62.5 row the first question earns 1 of 1 and the second, with
  // 2 of 4 characters right, 1.5 of 3: 2.5 / 4. Kind 1 has no such part credit for matching
  // dashes; x--- against --x- scores zero. Its 00x0 does match --x-, so the unmarked places may
  // differ in character.
  for (const Case& c : {
           Case{"59.6 fails, shown as 60",
                line,
                {Question(std::string(149, 'a'))},
                "Не сдано: вы набрали 60%"},
           Case{"exactly 60 passes", "aaaaa", {Question("aaabb")}, "Сдано: вы набрали 60%"},
           Case{"62.5 shows 62",
                "ab\r\nabcd",
                {Question("ab", "1"), Question("ab00", "3")},
                "Сдано: вы набрали 62%"},
           Case{"87.5 shows 88", "abcdefgh", {Question("abcdefg0")}, "Сдано: вы набрали 88%"},
           Case{"all wrong",
                "abc\r\n--x-\r\n",
                {Question("xyz"), Question("x---", "2", "1")},
                "Не сдано: вы набрали 0%"},
           Case{"all right",
                "0110\r\n--x-\r\nParis\r\n",
                {Question("0110"), Question("00x0", "1", "1"), Question("Paris", "1", "8")},
                "Сдано: вы набрали 100%"},
       }) {
    fs::remove_all(pub_ + "content");
    WriteAnswers("content/tst1.ts", c.answers);
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    StartTest();
    EXPECT_EQ(Grade(c.forms), W(c.verdict)) << c.name;
    EXPECT_EQ(wb_.calls, std::vector<std::string>{"Navigate " + pub_ + "content/../content/test.htm"})
        << c.name;
  }
}

TEST_F(Grading, ExactlyOnTheThresholdPasses) {
  // 3 of 4 is 75 exactly, as a float and times 100.
  WriteAnswers("content/tst1.ts", "a\r\nb\r\nc\r\nd");
  // Proc equals the score of the first run below, so this pins the comparison as reached or above.
  StartTest("[Main]\nTitle=Book\n[Test]\nProc=75\nTime=2\n");
  EXPECT_EQ(Grade({Question("a"), Question("b"), Question("c"), Question("x")}), W("Сдано: вы набрали 75%"));
  platform_.boxes.clear();
  // The second request is graded without a new page: the tracker keeps its last test page, so the
  // file of four answers is used again.
  EXPECT_EQ(Grade({Question("a"), Question("b"), Question("x"), Question("x")}),
            W("Не сдано: вы набрали 50%"));
}

TEST(VerdictText, ThePercentageRoundedTiesToEvenAndWrittenOut) {
  struct Case {
    float percentage;
    const char* shown;
  };
  // 62.5, 87.5, -2.5 and 99.5 are exact as floats, so they are true ties and go to the even
  // neighbour. -0.4 rounds to zero and must be written without a sign. 1e22f prints the value the
  // float really holds, not 1 followed by zeros, and the last row has 39 digits, too many for a
  // 64-bit integer.
  for (const Case& c : {
           Case{62.5f, "62"},
           Case{87.5f, "88"},
           Case{-0.4f, "0"},
           Case{-2.5f, "-2"},
           Case{99.5f, "100"},
           Case{1e22f, "9999999778196308361216"},
           Case{3.4028235e38f, "340282346638528859811704183484516925440"},
       }) {
    // The expected wording switches at the same 50 that is passed in, so the two negative rows
    // read as fails.
    EXPECT_EQ(VerdictText(c.percentage, 50),
              (c.percentage < 50 ? W("Не сдано: вы набрали ") : W("Сдано: вы набрали ")) + c.shown + "%")
        << c.percentage;
  }
}

TEST(DefaultErrorText, AFullStopOnlyAfterACharacterAboveIt) {
  struct Case {
    std::string message, shown;
  };
  // The last byte decides, compared with the full stop's 0x2E: - is 0x2D and stays bare, / is 0x2F
  // and gets a full stop. The Cyrillic row ends in a 1251 byte above 0x7F, so the comparison must
  // be unsigned; a signed char would be negative and leave it bare. Empty text has no last byte
  // and stays empty.
  for (const Case& c : {
           Case{"abc", "abc."},
           Case{"abc.", "abc."},
           Case{"abc!", "abc!"},
           Case{"abc)", "abc)"},
           Case{"abc-", "abc-"},
           Case{"abc/", "abc/."},
           Case{"abc 9", "abc 9."},
           Case{"abc ", "abc "},
           Case{"", ""},
           Case{W("шрифтах"), W("шрифтах.")},
           Case{"\x98", "\x98."},
       }) {
    EXPECT_EQ(DefaultErrorText(c.message), c.shown) << c.message;
  }
}

TEST_F(Grading, AFramedTestOpensTheResultsInFrameMWithTheNotificationsFlags) {
  WriteAnswers("content/tst1.ts", "abc");
  StartTest();
  EXPECT_EQ(Grade({Question("abc")}, 3), W("Сдано: вы набрали 100%"));
  // Flags and frame name are added because the page has frames; on an unframed page the call holds
  // the address alone.
  EXPECT_EQ(wb_.calls, std::vector<std::string>{"Navigate " + pub_ + "content/../content/test.htm 4 m"});
}

TEST_F(Grading, AMissingAnswerFileStopsTheClockThenShowsError102) {
  StartTest();
  // The clock is at 1:50 when the run begins, so the 2:00 below comes from the stop, which happens
  // although the run then fails.
  Tick(10);
  EXPECT_EQ(Grade({Question("abc")}), W("Ошибка 102 в поиске файла ответов"));
  EXPECT_FALSE(platform_.boxes.back().error);
  EXPECT_FALSE(clock_.visible);
  EXPECT_FALSE(timer_.enabled);
  EXPECT_EQ(clock_.caption, "2:00");
  EXPECT_TRUE(wb_.calls.empty());
  EXPECT_EQ(platform_.title, "Book");
}

TEST_F(Grading, AnswerFileLayers) {
  struct Case {
    const char* name;
    std::string file;  // the file's bytes; "<lines>" splits the good text over lines
    const char* box;
  };
  const std::string good =
      TripleDesString("abc\r\nxyz", AnswerKeyFromPassphrase(kBuiltinPassphrase), Direction::kEncrypt);
  // Pieces of 5 and 7 characters and the rest: dropping the line ends restores the good text
  // exactly.
  const std::string split = good.substr(0, 5) + "\r\n" + good.substr(5, 7) + "\n" + good.substr(12) + "\r\n";
  // The layers fail in order. Reading joins the lines and ends at Ctrl-Z; a blank inside the text
  // is not removed, so decoding fails with 104, as it does for empty, NUL or too short data. The
  // last row decodes well and fails with 105, because three answer lines meet two questions.
  for (const Case& c : {
           Case{"one line", good + "\r\n", "Сдано: вы набрали 100%"},
           Case{"split with CR LF and LF", split, "Сдано: вы набрали 100%"},
           Case{"no line end", good, "Сдано: вы набрали 100%"},
           Case{"Ctrl-Z ends the data", good + "\x1A garbage", "Сдано: вы набрали 100%"},
           Case{"empty file", "", "Ошибка 104 в декодировании файла ответов"},
           Case{"blank at a line end", good.substr(0, 8) + " \r\n" + good.substr(8),
                "Ошибка 104 в декодировании файла ответов"},
           Case{"NUL bytes", std::string(40, '\0'), "Ошибка 104 в декодировании файла ответов"},
           Case{"too short to decipher", "QUJD\r\n", "Ошибка 104 в декодировании файла ответов"},
           Case{"one answer line too many",
                TripleDesString("abc\r\nxyz\r\nmore", AnswerKeyFromPassphrase(kBuiltinPassphrase),
                                Direction::kEncrypt),
                "Ошибка 105 в TDataProc"},
       }) {
    Write("content/tst1.ts", c.file);
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    StartTest();
    EXPECT_EQ(Grade({Question("abc"), Question("xyz")}), W(c.box)) << c.name;
    EXPECT_EQ(platform_.boxes.size(), 1u) << c.name;
    // Among the expected texts, the verdicts alone contain a percent sign, so it tells whether the
    // results page should have opened.
    const bool verdict = std::string(c.box).find("%") != std::string::npos;
    EXPECT_EQ(wb_.calls.empty(), !verdict) << c.name << ": results page only after a verdict";
  }
}

TEST_F(Grading, AnUnreadableFirstFrameFailsBeforeTheAnswerFileIsLookedFor) {
  StartTest();  // no answer file: the run would end in 102 if it got that far
  // Grade is not used because it calls ShowPage itself, which would wipe the error planted on the
  // next line.
  ShowPage({Question("abc")}, 1);
  wb_.document.firstFrameForms.error = "Blocked a frame with origin from accessing a cross-origin frame";
  platform_.boxes.clear();
  wb_.calls.clear();
  EXPECT_TRUE(Click("http://res/", 4));
  EXPECT_EQ(platform_.boxes,
            std::vector<Box>{Error("Blocked a frame with origin from accessing a cross-origin frame.")});
  EXPECT_TRUE(wb_.calls.empty());
}

TEST_F(Grading, AnUnreadableAnswerFileIsError103) {
  WriteAnswers("content/tst1.ts", "abc");
  StartTest();
  // The file is on disk and its name is found, so the run gets past 102 and fails at the reading.
  platform_.unreadable.insert(pub_ + "content/tst1.ts");
  EXPECT_EQ(Grade({Question("abc")}), W("Ошибка 103 в чтении файла ответов"));
}

TEST_F(Grading, ErrorsThatAreNotTheProgramsReachTheDefaultDisplay) {
  struct Case {
    const char* name;
    std::string answers;
    std::vector<FormSnapshot> forms;
    Box box;
  };
  // The first two rows end in error boxes whose texts carry the final full stop of the default
  // display; with no questions the weights add up to zero and the average cannot be formed. The
  // kind is checked by the program itself, which answers with its numbered message, so that row
  // expects the flag to be false.
  for (const Case& c : {
           Case{"weight not a number",
                "abc",
                {Question("abc", "heavy")},
                {true, "'heavy' is not a valid floating point value."}},
           Case{"no questions at all", "", {}, {true, "Invalid floating point operation."}},
           Case{"kind not a number", "abc", {Question("abc", "1", "one")}, Message("Ошибка 106 в TDataProc")},
       }) {
    WriteAnswers("content/tst1.ts", c.answers);
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    StartTest();
    Grade(c.forms);
    EXPECT_EQ(platform_.boxes, std::vector<Box>{c.box}) << c.name;
    EXPECT_TRUE(wb_.calls.empty()) << c.name;
  }
}

TEST_F(Grading, AnAnswerFileOfAnotherKeyIsScoredAsArbitraryLines) {
  Write("content/tst1.ts", TripleDesString("abc", TripleDesKey{1, 2, 3}, Direction::kEncrypt));
  StartTest();
  // Under the built-in key this file's plaintext is one line, which matches nothing of "abc"
  // (pubtool decrypt shows it): an ordinary verdict, no error.
  EXPECT_EQ(Grade({Question("abc")}), W("Не сдано: вы набрали 0%"));
}

TEST_F(Grading, BeforeAnyPageTheTrackerRaises101) {
  Start();
  // With the answer file in place, the box cannot come from a failed search. No page has arrived,
  // so the tracker has nothing to derive a file name from.
  WriteAnswers("content/tst1.ts", "abc");
  ShowPage({Question("abc")});
  EXPECT_TRUE(Click("http://res/"));
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Message("Ошибка 101 в TFileNameGen")});
}

// ---- one session end to end ---------------------------------------------------------------

TEST_F(Shell, ASessionFromStartToClose) {
  Write("interface/fonts/serif.ttf", "font");
  // The answers are converted to 1251 before they are encrypted, the same encoding as the value
  // that the page gives for the city.
  WriteAnswers("content/tst1.ts", W("Москва\r\n--x-\r\n1010\r\n"));
  Start(
      W("[Main]\r\nTitle=Учебник\r\n[Test]\r\nProc=60\r\nTime=1\r\n[Font]\r\nNum=1\r\nFont1=serif.ttf\r\n"));
  EXPECT_EQ(platform_.title, W("Учебник"));
  EXPECT_EQ(clock_.caption, "1:00");
  ShowPage({}, 2);
  Arrive(pub_ + "interface/index.htm");
  Arrive(pub_ + "interface/menu.htm");
  Arrive(pub_ + "content/tst1.htm");
  EXPECT_TRUE(clock_.visible);
  Tick(30);
  EXPECT_EQ(clock_.caption, "0:30");
  // The reader answers two of three questions right; a button form stands between them.
  ShowPage({Question(W("Москва"), "2", "8"),
            {std::nullopt, std::nullopt, std::nullopt},
            Question("00x0", "1", "1"),
            Question("0000", "1", "0")},
           2);
  // The form without values takes no answer line: three lines serve the three questions around it.
  // 0000 agrees with 1010 in two of four places, hence the 0.5 in the sum, and 87.5 is then shown
  // as 88.
  EXPECT_TRUE(Click("http://res/", 0));
  EXPECT_FALSE(clock_.visible);
  EXPECT_FALSE(timer_.enabled);
  // (2 * 1 + 1 * 1 + 1 * 0.5) / 4 = 0.875
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Message("Сдано: вы набрали 88%")});
  // The flags of this click were 0, and they are written out because the page has frames.
  EXPECT_EQ(wb_.calls.back(), "Navigate " + pub_ + "content/../content/test.htm 0 m");
  EXPECT_TRUE(Click("http://exit/"));
  EXPECT_TRUE(platform_.closed);
  // The exit command only sets a flag in the fake platform; the close handler, which removes the
  // fonts, is run by hand.
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_EQ(platform_.removed, std::vector<std::string>{pub_ + "interface/fonts/serif.ttf"});
}

// ---- publications made on Windows ---------------------------------------------------------

TEST_F(Grading, WindowsNamesAreFoundInAnyCaseWhileTheTrackerSeesThePageAsLinked) {
  Write("Main.ini", "[Main]\nTitle=Book\n[Test]\nProc=80\nTime=2\n[Font]\nNum=1\nFont1=ttf\\PTS55F.TTF\n");
  Write("INTERFACE/FONTS/TTF/PTS55F.ttf", "font");
  WriteAnswers("CONTENT/TST1.TS", "abc");
  platform_.executable = pub_ + "pubshell";
  // Start would by default write a lower-case main.ini beside Main.ini, so the form is built by
  // hand.
  form_ = std::make_unique<TForm1>(wb_, clock_, timer_, platform_, kBuiltinPassphrase);
  RunHandler(platform_, [&] { form_->FormCreate(); });
  EXPECT_EQ(platform_.title, "Book");
  EXPECT_EQ(form_->PassPercent, 80);
  // The backslash from the settings became a folder separator, and the path registered is the one
  // spelled as on disk.
  EXPECT_EQ(platform_.added, std::vector<std::string>{pub_ + "INTERFACE/FONTS/TTF/PTS55F.ttf"});
  Arrive(pub_ + "interface/index.htm");
  Arrive(pub_ + "content/tst1.htm");  // linked in lower case: a test page, timed
  EXPECT_TRUE(timer_.enabled);
  // Two of three characters match, 66.7, shown as 67 and below the 80 of Main.ini. The answers
  // were found in CONTENT/TST1.TS although the page was linked as content/tst1.htm.
  EXPECT_EQ(Grade({Question("abb")}), W("Не сдано: вы набрали 67%"));
  // The address is built from the page as linked, so it keeps the lower case and is not matched to
  // the folder on disk.
  EXPECT_EQ(wb_.calls, std::vector<std::string>{"Navigate " + pub_ + "content/../content/test.htm"});
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_EQ(platform_.removed, std::vector<std::string>{pub_ + "INTERFACE/FONTS/TTF/PTS55F.ttf"});
}

TEST_F(Shell, DocumentsOfThePublicationGoToTheDesktopsOpener) {
  Write("Content/Docs/Plan.DOC", "doc");
  Start();
  // Found in any case and handed over by its real path.
  EXPECT_TRUE(Click(pub_ + "content/docs/plan.doc"));
  EXPECT_EQ(platform_.handedOver, std::vector<std::string>{pub_ + "Content/Docs/Plan.DOC"});
  EXPECT_TRUE(platform_.boxes.empty());
  // No program for it: a box says so.
  platform_.openerWorks = false;
  // The fake logs the path even when its opener fails, which is why two entries are expected from
  // here on.
  EXPECT_TRUE(Click(pub_ + "content/docs/plan.doc"));
  // Click has already drained the queue once; this second pass runs any work that was posted
  // meanwhile, before the boxes are compared.
  platform_.RunPosted();
  EXPECT_EQ(platform_.boxes,
            std::vector<Box>{
                Error("Не удалось открыть документ: на компьютере нет программы для файлов этого типа.")});
  // Not there: a box, nothing handed over.
  platform_.boxes.clear();
  EXPECT_TRUE(Click(pub_ + "content/missing.xls"));
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Error("Документ не найден.")});
  EXPECT_EQ(platform_.handedOver.size(), 2u);
  // Leading out of the publication: not found, nothing handed over.
  std::ofstream(dir_.string() + "/../outside.doc") << "doc";
  // The file does exist beside the temporary folder, so the refusal comes from where it lies. The
  // box for the missing file was not cleared, hence two.
  EXPECT_TRUE(Click(pub_ + "../outside.doc"));
  EXPECT_EQ(platform_.boxes.size(), 2u);
  fs::remove(dir_.string() + "/../outside.doc");
  // Elsewhere, or not a document: left to the browser.
  for (const std::string& url : {std::string("/etc/x.doc"), std::string("http://host/a.doc"),
                                 pub_ + "setup.exe", pub_ + "content/page.htm"}) {
    // The first two end in .doc but lie elsewhere; the other two lie inside the publication but
    // are not documents. Neither condition is enough by itself.
    EXPECT_FALSE(Click(url)) << url;
  }
  EXPECT_EQ(platform_.handedOver.size(), 2u);
}

// What the desktop's opener would do with a file decides nothing: a link out of the folder, a
// program or a file of another type never reaches it, whatever its name, and the box says why.
TEST_F(Shell, OnlyThePublicationsPlainDocumentsReachTheOpener) {
  // This name begins with the publication folder's own path, so a comparison of bare text
  // prefixes, without the separator, would take it for inside.
  const std::string outside = dir_.string() + "-outside";
  fs::create_directories(outside + "/docs");
  std::ofstream(outside + "/docs/plan.doc") << "doc";
  Write("docs/plain.doc", "doc");
  Write("docs/program.doc", "#!/bin/sh\n");
  // The execute bit is the mark that the refusal text speaks of; the name ends in .doc like the
  // others.
  fs::permissions(pub_ + "docs/program.doc", fs::perms::owner_exec, fs::perm_options::add);
  Write("docs/desktop.doc", "[Desktop Entry]\nExec=sh\n");
  // Tells the fake platform to report content of another type for this path.
  platform_.otherContent.insert(pub_ + "docs/desktop.doc");
  fs::create_symlink(outside + "/docs/plan.doc", pub_ + "docs/linked.doc");
  // Here the file itself is ordinary and a folder on the way is the link, so looking at the last
  // part of the path alone would miss it.
  fs::create_symlink(outside + "/docs", pub_ + "linked");
  // A relative target is resolved from the link's own folder, so this leads to docs/plain.doc.
  fs::create_symlink("plain.doc", pub_ + "docs/inside.doc");
  Start();
  const struct {
    const char* link;
    const char* box;  // nullptr: handed over
  } kCases[] = {
      {"docs/plain.doc", nullptr},
      {"docs/inside.doc", nullptr},  // a link that stays inside: the file it leads to
      {"docs/linked.doc", "Документ не открыт: он находится вне папки издания."},
      {"linked/plan.doc", "Документ не открыт: он находится вне папки издания."},
      {"docs/program.doc", "Документ не открыт: файл помечен как программа."},
      {"docs/desktop.doc", "Документ не открыт: его содержимое не соответствует типу документа."},
  };
  for (const auto& c : kCases) {
    platform_.boxes.clear();
    platform_.handedOver.clear();
    EXPECT_TRUE(Click(pub_ + c.link)) << c.link;
    // A refused row needs both checks: the box must give the right reason, and nothing may have
    // been handed over.
    if (c.box) {
      EXPECT_EQ(platform_.boxes, std::vector<Box>{Error(c.box)}) << c.link;
      EXPECT_TRUE(platform_.handedOver.empty()) << c.link;
    } else {
      EXPECT_TRUE(platform_.boxes.empty()) << c.link;
      // Both accepted rows expect plain.doc, because the link is resolved before the path is
      // handed over.
      EXPECT_EQ(platform_.handedOver, std::vector<std::string>{pub_ + "docs/plain.doc"}) << c.link;
    }
  }
  // TearDown clears dir_ alone, and this folder lies beside it.
  fs::remove_all(outside);
}

}  // namespace
}  // namespace pubshell
