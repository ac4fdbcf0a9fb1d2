// SPDX-License-Identifier: Apache-2.0
// TForm1's grading run, a session end to end, and a publication made on Windows.
#include "tests/unit/FormFixture.h"

#include "grading/TextRules.h"

namespace pubshell::test {
namespace {

TEST_F(Grading, VerdictsAtTheThreshold) {
  struct Case {
    const char* name;
    std::string answers;
    std::vector<FormSnapshot> forms;
    const char* verdict;
  };
  const std::string line(250, 'a');
  // The verdict compares the unrounded percentage with Proc, while the box shows it rounded: 149
  // of 250 is 59.6, which fails at 60 yet reads 60%. Kind 0 gives credit per matching position, so
  // aaabb against aaaaa is 3 of 5. Weights average the questions: (1 * 1 + 3 * 0.5) / 4 is 0.625,
  // shown as 62 because ties go to the even number. In kind 1 the place of the x decides, so x---
  // earns nothing against --x- although two dashes agree.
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
    // Assigning a fresh fake drops the boxes of the row before, but also the executable path from
    // which the form finds its folder, so the path has to be set again before StartTest.
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    StartTest();
    EXPECT_EQ(Grade(c.forms), W(c.verdict)) << c.name;
    // The results address is compared as text, with its content/../content part left unresolved.
    EXPECT_EQ(wb_.calls, std::vector<std::string>{"Navigate " + pub_ + "content/../content/test.htm"})
        << c.name;
  }
}

TEST_F(Grading, ExactlyOnTheThresholdPasses) {
  // 3 of 4 is 75 exactly, as a float and times 100.
  WriteAnswers("content/tst1.ts", "a\r\nb\r\nc\r\nd");
  // Three right answers of four land on Proc itself, so a test for strictly greater would fail
  // here.
  StartTest("[Main]\nTitle=Book\n[Test]\nProc=75\nTime=2\n");
  EXPECT_EQ(Grade({Question("a"), Question("b"), Question("c"), Question("x")}), W("Сдано: вы набрали 75%"));
  platform_.boxes.clear();
  // No page arrives between the two runs: the tracker still names tst1, and the same answer file
  // is scored again, now with 2 of 4.
  EXPECT_EQ(Grade({Question("a"), Question("b"), Question("x"), Question("x")}),
            W("Не сдано: вы набрали 50%"));
}

TEST(VerdictText, ThePercentageRoundedTiesToEvenAndWrittenOut) {
  struct Case {
    float percentage;
    const char* shown;
  };
  // The ties 62.5 and 87.5 go to the even neighbours 62 and 88. A result of zero must not keep the
  // minus sign of -0.4. The last two rows exceed 64-bit integers, so their digits have to come
  // from the float's exact value and not from a cast.
  for (const Case& c : {
           Case{62.5f, "62"},
           Case{87.5f, "88"},
           Case{-0.4f, "0"},
           Case{-2.5f, "-2"},
           Case{99.5f, "100"},
           Case{1e22f, "9999999778196308361216"},
           Case{3.4028235e38f, "340282346638528859811704183484516925440"},
       }) {
    EXPECT_EQ(VerdictText(c.percentage, 50),
              (c.percentage < 50 ? W("Не сдано: вы набрали ") : W("Сдано: вы набрали ")) + c.shown + "%")
        << c.percentage;
  }
}

TEST(DefaultErrorText, AFullStopOnlyAfterACharacterAboveIt) {
  struct Case {
    std::string message, shown;
  };
  // The full stop is 0x2E. Space, !, ) and - lie below it and end the text as they are; / is 0x2F
  // and 9 is 0x39, so both gain one. The 1251 letters and 0x98 gain one too, which needs bytes
  // compared as unsigned: as negative chars they would fall below 0x2E.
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
  // With frames the call carries the click's flags, 4, and the frame name; a run on an unframed
  // page logs neither.
  EXPECT_EQ(wb_.calls, std::vector<std::string>{"Navigate " + pub_ + "content/../content/test.htm 4 m"});
}

TEST_F(Grading, AMissingAnswerFileStopsTheClockThenShowsError102) {
  StartTest();
  // Ten seconds take the clock to 1:50, so the 2:00 expected below shows that stopping also
  // restored the full time.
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
  // The cuts after characters 5 and 12 lose nothing: joined without their line ends, the three
  // pieces give the good text again.
  const std::string split = good.substr(0, 5) + "\r\n" + good.substr(5, 7) + "\n" + good.substr(12) + "\r\n";
  // Line ends and whatever follows Ctrl-Z are ignored, but a blank before a line end stays in the
  // text and spoils the decoding. Three answer lines for two questions decode well and fail one
  // step later, as 105.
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
    const bool verdict = std::string(c.box).find("%") != std::string::npos;
    EXPECT_EQ(wb_.calls.empty(), !verdict) << c.name << ": results page only after a verdict";
  }
}

TEST_F(Grading, AnUnreadableFirstFrameFailsBeforeTheAnswerFileIsLookedFor) {
  StartTest();  // no answer file: the run would end in 102 if it got that far
  // ShowPage and Click are called directly because the frame's error has to be planted between
  // them, which Grade leaves no room for.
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
  // The file exists and is found, which separates this case from 102; the fake platform is told to
  // refuse the reading.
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
  // A weight that is no number, or a run without questions and so without a weight to divide by,
  // ends in an error box with a final full stop. A bad kind is reported by the program itself, as
  // 106 in an ordinary message box.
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
  // The answer file is there, so the box cannot come from a failed search: what is absent is an
  // arrived page to derive the file name from.
  WriteAnswers("content/tst1.ts", "abc");
  ShowPage({Question("abc")});
  EXPECT_TRUE(Click("http://res/"));
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Message("Ошибка 101 в TFileNameGen")});
}

// ---- one session end to end ---------------------------------------------------------------

TEST_F(Shell, ASessionFromStartToClose) {
  Write("interface/fonts/serif.ttf", "font");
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
  // The form without values takes no answer line, so three lines serve the three questions around
  // it. 0000 agrees with 1010 in two of four places, which gives the 0.5 in the sum below.
  EXPECT_TRUE(Click("http://res/", 0));
  EXPECT_FALSE(clock_.visible);
  EXPECT_FALSE(timer_.enabled);
  // (2 * 1 + 1 * 1 + 1 * 0.5) / 4 = 0.875
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Message("Сдано: вы набрали 88%")});
  // The click carried flags 0, and the 0 is still written out because the page has frames.
  EXPECT_EQ(wb_.calls.back(), "Navigate " + pub_ + "content/../content/test.htm 0 m");
  EXPECT_TRUE(Click("http://exit/"));
  EXPECT_TRUE(platform_.closed);
  // The exit command sets a flag in the fake platform, so the close handler is run by hand.
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_EQ(platform_.removed, std::vector<std::string>{pub_ + "interface/fonts/serif.ttf"});
}

// ---- publications made on Windows ---------------------------------------------------------

TEST_F(Grading, WindowsNamesAreFoundInAnyCaseWhileTheTrackerSeesThePageAsLinked) {
  Write("Main.ini", "[Main]\nTitle=Book\n[Test]\nProc=80\nTime=2\n[Font]\nNum=1\nFont1=ttf\\PTS55F.TTF\n");
  Write("INTERFACE/FONTS/TTF/PTS55F.ttf", "font");
  WriteAnswers("CONTENT/TST1.TS", "abc");
  platform_.executable = pub_ + "pubshell";
  // The form is built here without Start, which leaves Main.ini as the one settings file in the
  // folder.
  form_ = std::make_unique<TForm1>(wb_, clock_, timer_, platform_, kBuiltinPassphrase);
  RunHandler(platform_, [&] { form_->FormCreate(); });
  EXPECT_EQ(platform_.title, "Book");
  EXPECT_EQ(form_->PassPercent, 80);
  // The backslash became a folder separator, and the path took the spelling found on disk.
  EXPECT_EQ(platform_.added, std::vector<std::string>{pub_ + "INTERFACE/FONTS/TTF/PTS55F.ttf"});
  Arrive(pub_ + "interface/index.htm");
  Arrive(pub_ + "content/tst1.htm");  // linked in lower case: a test page, timed
  EXPECT_TRUE(timer_.enabled);
  // abb matches abc in 2 of 3 places, 66.7, which is below the 80 read from Main.ini. The answers
  // came from CONTENT/TST1.TS.
  EXPECT_EQ(Grade({Question("abb")}), W("Не сдано: вы набрали 67%"));
  // Unlike the file lookups, the results address keeps the lower-case spelling of the link.
  EXPECT_EQ(wb_.calls, std::vector<std::string>{"Navigate " + pub_ + "content/../content/test.htm"});
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_EQ(platform_.removed, std::vector<std::string>{pub_ + "INTERFACE/FONTS/TTF/PTS55F.ttf"});
}

}  // namespace
}  // namespace pubshell::test
