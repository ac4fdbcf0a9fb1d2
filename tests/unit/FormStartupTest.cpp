// SPDX-License-Identifier: Apache-2.0
// TForm1 at start-up and close: main.ini, the fonts, the start page and the key.
#include "tests/unit/FormFixture.h"

namespace pubshell::test {
namespace {

TEST_F(Shell, StartsWithTheSettingsOfMainIni) {
  struct Case {
    const char* name;
    std::optional<std::string> ini;
    std::string title;
    std::int32_t pass, minutes;
    std::string clock;
  };
  // Hex is accepted in both spellings, 0x1E and $1E, each 16 + 14 = 30 minutes. Unreadable numbers
  // fall back to 60 and 50, a negative one is kept, and an empty title counts as given, unlike a
  // missing one. The garbage row passes its length because the NUL inside the literal would
  // otherwise end the string after two bytes.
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
    // The form of the row before is still alive here; assigning in place keeps valid any reference
    // it holds to the fake.
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    wb_.calls.clear();
    Start(c.ini);
    EXPECT_EQ(platform_.title, c.title) << c.name;
    EXPECT_EQ(form_->PassPercent, c.pass) << c.name;
    EXPECT_EQ(form_->TestMinutes, c.minutes) << c.name;
    EXPECT_EQ(clock_.caption, c.clock) << c.name;
    EXPECT_FALSE(clock_.visible) << c.name;
    // One broadcast goes out even when no font was registered.
    EXPECT_EQ(platform_.broadcasts, 1) << c.name;
    EXPECT_TRUE(platform_.boxes.empty()) << c.name;
    EXPECT_TRUE(platform_.maximized) << c.name;
    EXPECT_EQ(wb_.calls, std::vector<std::string>{"Navigate " + pub_ + "interface/index.htm"}) << c.name;
  }
}

TEST_F(Shell, TheStartPageAndKeyComeFromTheExecutablesFolder) {
  Start();
  EXPECT_EQ(form_->ExeDir, pub_);
  EXPECT_EQ(wb_.calls.back(), "Navigate " + pub_ + "interface/index.htm");
  EXPECT_EQ(form_->AnswerKey, AnswerKeyFromPassphrase(kBuiltinPassphrase));
}

TEST_F(Shell, AMissingSecondFontStopsTheStartUp) {
  Write("interface/fonts/one.ttf", "font");
  Write("interface/fonts/three.ttf", "font");
  // The title is read before the fonts, and what follows the fonts is skipped once one fails: the
  // key, the tracker, the minutes, the start page and the maximizing. The third font exists but is
  // not reached.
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
  // One box from the start-up, one from the page and one from the click.
  EXPECT_EQ(platform_.boxes.size(), 3u);
  // At close all three names are removed, the registered one and the two that were not.
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_EQ(platform_.removed,
            (std::vector<std::string>{pub_ + "interface/fonts/one.ttf", pub_ + "interface/fonts/missing.ttf",
                                      pub_ + "interface/fonts/three.ttf"}));
  // The start-up stopped before its own broadcast, so this one belongs to the close.
  EXPECT_EQ(platform_.broadcasts, 1);
}

TEST_F(Shell, FontsAreRegisteredForTheRunAndTheNamesAreReadAgainAtClose) {
  Write("interface/fonts/a.ttf", "font");
  Write("interface/fonts/sub/b.ttf", "font");
  Start("[Font]\nNum=2\nFont1=a.ttf\nFont2=sub\\b.ttf\nFont3=never.ttf\n");
  EXPECT_EQ(platform_.added,
            (std::vector<std::string>{pub_ + "interface/fonts/a.ttf", pub_ + "interface/fonts/sub/b.ttf"}));
  EXPECT_TRUE(platform_.boxes.empty());
  // Rewritten while the form runs, so the close reads other names than the start did: changed.ttf
  // is removed though it was not registered, and a.ttf is left out.
  Write("main.ini", "[Font]\nNum=2\nFont1=changed.ttf\nFont2=sub\\b.ttf\n");
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_EQ(platform_.removed, (std::vector<std::string>{pub_ + "interface/fonts/changed.ttf",
                                                         pub_ + "interface/fonts/sub/b.ttf"}));
  EXPECT_EQ(platform_.broadcasts, 2);
  EXPECT_EQ(form_->TestPages, nullptr);
}

TEST_F(Shell, AnEmptyFontKeyNamesTheFolderAndFails) {
  // The folder is created so that the path left by an empty name does exist. A check for mere
  // existence would let it through, yet the start-up has to stop.
  fs::create_directories(pub_ + "interface/fonts");
  Start("[Font]\nNum=1\n");
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Error("шрифтах.")});
}

TEST_F(Shell, NumZeroNeverReadsTheFontKeys) {
  Write("interface/fonts/a.ttf", "font");
  // Font1 is given and its file exists, so the empty lists here and at close come from Num alone.
  Start("[Font]\nNum=0\nFont1=a.ttf\n");
  EXPECT_TRUE(platform_.added.empty());
  RunHandler(platform_, [&] { form_->FormClose(); });
  EXPECT_TRUE(platform_.removed.empty());
}

}  // namespace
}  // namespace pubshell::test
