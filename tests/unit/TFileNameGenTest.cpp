// SPDX-License-Identifier: Apache-2.0
// The tracker's path rules: the Windows examples with "\" and ":" as delimiters, and their
// Linux counterparts with "/".
#include <gtest/gtest.h>

#include <ostream>

#include "base/EProgException.h"
#include "shell/TFileNameGen.h"

namespace pubshell {
namespace {

struct Case {
  std::string_view delimiters;
  std::vector<std::string> noted;
  std::string answerFile, resultsPage;  // empty: error 101
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << "noted";
  for (const std::string& url : c.noted) *out << " \"" << url << '"';
  *out << " with delimiters \"" << c.delimiters << '"';
}

class Tracker : public testing::TestWithParam<Case> {};

TEST_P(Tracker, RemembersAndDerivesNames) {
  const Case& c = GetParam();
  const std::string results =
      c.delimiters == kWindowsDelimiters ? "..\\content\\test.htm" : "../content/test.htm";
  TFileNameGen tracker("base", ".ts", results, c.delimiters);
  for (const auto& url : c.noted) tracker.NoteUrl(url);
  if (c.answerFile.empty()) {
    for (auto name : {&TFileNameGen::AnswerFileName, &TFileNameGen::ResultsPageName}) {
      try {
        (tracker.*name)();
        FAIL() << "no page was remembered";
      } catch (const EProgException& e) {
        EXPECT_EQ(e.FCode, 101);
        EXPECT_EQ(e.Message(), "TFileNameGen");
      }
    }
    return;
  }
  EXPECT_EQ(tracker.AnswerFileName(), c.answerFile);
  EXPECT_EQ(tracker.ResultsPageName(), c.resultsPage);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Tracker,
    testing::Values(
        Case{kWindowsDelimiters,
             {"C:\\pub\\content\\tst3.htm"},
             "C:\\pub\\content\\tst3.ts",
             "C:\\pub\\content\\..\\content\\test.htm"},
        Case{kWindowsDelimiters,
             {"C:\\pub\\interface\\index.htm", "C:\\pub\\content\\intro.htm"},
             "C:\\pub\\interface\\index.ts",
             "C:\\pub\\interface\\..\\content\\test.htm"},
        Case{kWindowsDelimiters,
             {"C:\\pub\\interface\\index.htm", "C:\\pub\\tst\\intro.htm"},
             "C:\\pub\\tst\\intro.ts",
             "C:\\pub\\tst\\..\\content\\test.htm"},
        Case{kWindowsDelimiters,
             {"C:\\a\\index.htm", "C:\\pub\\TST1.htm"},
             "C:\\a\\index.ts",
             "C:\\a\\..\\content\\test.htm"},
        Case{kWindowsDelimiters, {""}, "", ""}, Case{kWindowsDelimiters, {}, "", ""},
        Case{kWindowsDelimiters, {"", "C:\\p\\x.htm"}, "C:\\p\\x.ts", "C:\\p\\..\\content\\test.htm"},
        Case{kWindowsDelimiters,
             {"C:\\pub\\content\\tst3"},
             "C:\\pub\\content\\tst3.ts",
             "C:\\pub\\content\\..\\content\\test.htm"},
        Case{kWindowsDelimiters,
             {"C:\\pub.old\\tst3"},
             "C:\\pub.old\\tst3.ts",
             "C:\\pub.old\\..\\content\\test.htm"},
        Case{kWindowsDelimiters, {"tst1.htm"}, "tst1.ts", "..\\content\\test.htm"},
        Case{kWindowsDelimiters,
             {"file:///C:/pub/content/tst3.htm"},
             "file:///C:/pub/content/tst3.ts",
             "file:///C:..\\content\\test.htm"}));

INSTANTIATE_TEST_SUITE_P(Native, Tracker,
                         testing::Values(Case{kNativeDelimiters,
                                              {"/pub/content/tst3.htm"},
                                              "/pub/content/tst3.ts",
                                              "/pub/content/../content/test.htm"},
                                         Case{kNativeDelimiters,
                                              {"/pub/interface/index.htm", "/pub/content/intro.htm"},
                                              "/pub/interface/index.ts",
                                              "/pub/interface/../content/test.htm"},
                                         Case{kNativeDelimiters,
                                              {"/pub/content/tst3"},
                                              "/pub/content/tst3.ts",
                                              "/pub/content/../content/test.htm"},
                                         Case{kNativeDelimiters,
                                              {"/pub.old/tst3"},
                                              "/pub.old/tst3.ts",
                                              "/pub.old/../content/test.htm"},
                                         Case{kNativeDelimiters,
                                              {"/a/index.htm", "/b/tst2.htm", "/c/other.htm"},
                                              "/b/tst2.ts",
                                              "/b/../content/test.htm"},
                                         Case{kNativeDelimiters, {""}, "", ""}));

TEST(Tracker, WhichUrlsAreTestPages) {
  struct Row {
    std::string_view delimiters;
    std::string url;
    bool test;
  };
  for (const Row& r :
       {Row{kWindowsDelimiters, "C:\\pub\\content\\tst3.htm", true},
        Row{kWindowsDelimiters, "C:\\pub\\tst\\intro.htm", false},
        Row{kWindowsDelimiters, "C:\\pub\\content\\xtst.htm", false},
        Row{kWindowsDelimiters, "TST1.htm", false}, Row{kWindowsDelimiters, "tst", true},
        Row{kWindowsDelimiters, "file:///C:/pub/content/tst3.htm", false},
        Row{kWindowsDelimiters, "C:tst1.htm", true}, Row{kNativeDelimiters, "/pub/content/tst3.htm", true},
        Row{kNativeDelimiters, "/pub/tst/intro.htm", false},
        Row{kNativeDelimiters, "/pub/content/xtst.htm", false},
        Row{kNativeDelimiters, "/pub/TST1.htm", false}, Row{kNativeDelimiters, "", false}}) {
    TFileNameGen tracker("", ".ts", "", r.delimiters);
    EXPECT_EQ(tracker.IsTestPage(r.url), r.test) << r.url;
  }
}

TEST(Tracker, XtstIsRememberedButNotATestPage) {
  TFileNameGen tracker("", ".ts", "r", kWindowsDelimiters);
  tracker.NoteUrl("C:\\pub\\index.htm");
  tracker.NoteUrl("C:\\pub\\content\\xtst.htm");
  EXPECT_EQ(tracker.AnswerFileName(), "C:\\pub\\content\\xtst.ts");
  EXPECT_FALSE(tracker.IsTestPage("C:\\pub\\content\\xtst.htm"));
}

}  // namespace
}  // namespace pubshell
