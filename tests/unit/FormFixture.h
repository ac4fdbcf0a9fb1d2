// SPDX-License-Identifier: Apache-2.0
// TForm1 driven as the desktop program drives it, with fake components over real publication
// folders and answer files made by the real cipher: the fixtures the Form*Test files share.
// Box texts are compared byte for byte with the Russian texts written in UTF-8 and converted to
// 1251.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/BuildConfig.h"
#include "base/Cp1251.h"
#include "cipher/CipherText.h"
#include "tests/unit/ShellFakes.h"

namespace pubshell::test {

namespace fs = std::filesystem;

inline std::string W(const char* utf8) {
  return Utf8ToCp1251(utf8);
}
inline Box Message(const char* utf8) {
  return {false, W(utf8)};
}
inline Box Error(const char* utf8) {
  return {true, W(utf8)};
}

inline FormSnapshot Question(std::string val, std::string weight = "1", std::string kind = "0") {
  return {std::move(val), std::move(weight), std::move(kind)};
}

class Shell : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pubshell-form-XXXXXX";
    dir_ = mkdtemp(pattern);
    pub_ = dir_.string() + "/";
    platform_.executable = pub_ + "pubshell";
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(pub_ + relative).parent_path());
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
    if (ini) Write("main.ini", *ini);
    form_ = std::make_unique<TForm1>(wb_, clock_, timer_, platform_, kBuiltinPassphrase);
    RunHandler(platform_, [&] { form_->FormCreate(); });
  }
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
      ASSERT_TRUE(timer_.enabled) << "tick " << i << " of a stopped timer";
      RunHandler(platform_, [&] { form_->TestTimeTimer(); });
    }
  }
  void ShowPage(std::vector<FormSnapshot> forms, std::int32_t frames = 0) {
    wb_.document = {};
    wb_.document.framesLength = frames;
    (frames > 0 ? wb_.document.firstFrameForms : wb_.document.topForms).forms = std::move(forms);
  }

  fs::path dir_;
  std::string pub_;
  test::FakeBrowser wb_;
  test::FakeClock clock_;
  test::FakeTimer timer_;
  test::FakePlatform platform_;
  std::unique_ptr<TForm1> form_;
};

class Grading : public Shell {
 protected:
  // A test page tst1 with a 250-character kind-0 question; the answer file expects 250 "a".
  void StartTest(const std::string& ini = "[Main]\nTitle=Book\n[Test]\nProc=60\nTime=2\n") {
    Start(ini);
    Arrive(pub_ + "interface/index.htm");
    Arrive(pub_ + "content/tst1.htm");
  }
  std::string Grade(std::vector<FormSnapshot> forms, std::int32_t frames = 0) {
    ShowPage(std::move(forms), frames);
    platform_.boxes.clear();
    wb_.calls.clear();
    EXPECT_TRUE(Click("http://res/", 4));
    return platform_.boxes.empty() ? "<no box>" : platform_.boxes.back().text;
  }
};

}  // namespace pubshell::test
