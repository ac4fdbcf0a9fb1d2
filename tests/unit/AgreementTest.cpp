// SPDX-License-Identifier: Apache-2.0
// The shell and `pubtool check` grade the same page alike: each fixture is graded by TForm1
// (with fake components) and checked by the checker, and the reader's box must read the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/BuildConfig.h"
#include "base/Cp1251.h"
#include "cipher/CipherText.h"
#include "grading/TextRules.h"
#include "tests/unit/ShellFakes.h"
#include "tools/check/TestPageCheck.h"

namespace pubshell {
namespace {

namespace fs = std::filesystem;

struct Fixture {
  const char* name;
  std::vector<FormSnapshot> forms;
  std::optional<std::string> answerFile = std::nullopt;  // the file's bytes; none: no answer file
  std::int32_t framesLength = 0;
  std::optional<std::string> firstFrameError = std::nullopt;
};

std::string Encrypted(const std::string& utf8) {
  return TripleDesString(Utf8ToCp1251(utf8), AnswerKeyFromPassphrase(kBuiltinPassphrase),
                         Direction::kEncrypt) +
         "\r\n";
}

TEST(Agreement, TheShellAndTheCheckerTellTheReaderTheSame) {
  const auto q = [](std::string value, std::string weight = "1", std::string kind = "0") {
    return FormSnapshot{std::move(value), std::move(weight), std::move(kind)};
  };
  for (const Fixture& f : {
           Fixture{"all right", {q("a"), q("b")}, Encrypted("a\r\nb")},
           Fixture{"two thirds", {q("a"), q("x"), q("c")}, Encrypted("a\r\nb\r\nc")},
           Fixture{"no answer file", {q("a")}, std::nullopt},
           Fixture{"undecodable", {q("a")}, std::string("not base64 at all\r\n")},
           Fixture{"empty answer file", {q("a")}, std::string()},
           Fixture{"fewer lines", {q("a"), q("b")}, Encrypted("a")},
           Fixture{"kind not a number", {q("a", "1", "one")}, Encrypted("a")},
           Fixture{"weight not a number", {q("a", "heavy")}, Encrypted("a")},
           Fixture{"weights summing to 0", {q("a", "0")}, Encrypted("a")},
           Fixture{
               "huge percentage", {q("a", "1e20"), q("b", "-1e20"), q("b", "1")}, Encrypted("a\r\na\r\na")},
           Fixture{"framed", {q("a")}, Encrypted("a"), 2},
           Fixture{"unreadable first frame", {q("a")}, std::nullopt, 1, std::string("Blocked a frame")},
       }) {
    char pattern[] = "/tmp/pubshell-agree-XXXXXX";
    const std::string dir = std::string(mkdtemp(pattern)) + "/";
    fs::create_directories(dir + "content");
    std::ofstream(dir + "main.ini") << "[Test]\r\nProc=60\r\n";
    if (f.answerFile) std::ofstream(dir + "content/tst1.ts", std::ios::binary) << *f.answerFile;
    DocumentSnapshot snapshot;
    snapshot.framesLength = f.framesLength;
    (f.framesLength > 0 ? snapshot.firstFrameForms : snapshot.topForms).forms = f.forms;
    if (f.firstFrameError) snapshot.firstFrameForms.error = f.firstFrameError;

    // The shell, graded as a reader's click asks it.
    test::FakeBrowser wb;
    test::FakeClock clock;
    test::FakeTimer timer;
    test::FakePlatform platform;
    platform.executable = dir + "pubshell";
    wb.document = snapshot;
    TForm1 form(wb, clock, timer, platform, kBuiltinPassphrase);
    RunHandler(platform, [&] { form.FormCreate(); });
    RunHandler(platform, [&] { form.WBNavigateComplete2(dir + "content/tst1.htm"); });
    bool cancel = false;
    RunHandler(platform, [&] { form.WBBeforeNavigate2("http://res/", 0, cancel); });
    platform.RunPosted();
    ASSERT_EQ(platform.boxes.size(), 1u) << f.name;

    // The checker, on the same page.
    check::CheckReport report;
    report.settings.passPercent = 60;
    check::CheckTestPage(dir, dir + "content/tst1.htm", snapshot, AnswerKeyFromPassphrase(kBuiltinPassphrase),
                         report);
    ASSERT_EQ(report.pages.size(), 1u) << f.name;
    EXPECT_EQ(report.pages[0].readerSees, Cp1251ToUtf8(platform.boxes[0].text)) << f.name;
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace pubshell
