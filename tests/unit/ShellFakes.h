// SPDX-License-Identifier: Apache-2.0
// Fakes of the form's components and of the platform, recording what the shell does, over a
// real publication folder on disk. Posted work is queued and run when the test says.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shell/Components.h"
#include "shell/ErrorDisplay.h"
#include "shell/StdFileAccess.h"
#include "shell/Unit1.h"

namespace pubshell::test {

struct FakeBrowser : IWebBrowser {
  std::vector<std::string> calls;  // "Navigate <url>", "Navigate <url> <flags> <frame>", "GoBack"
  DocumentSnapshot document;       // what ReadDocument hands over
  void Navigate(const std::string& url) override { calls.push_back("Navigate " + url); }
  void Navigate(const std::string& url, std::int32_t flags, const std::string& frame) override {
    calls.push_back("Navigate " + url + " " + std::to_string(flags) + " " + frame);
  }
  void GoBack() override { calls.push_back("GoBack"); }
  void ReadDocument(std::function<void(DocumentSnapshot)> done) override { done(document); }
  // ReadDocument above hands over the document whatever gave the command.
  void SnapshotOnClick(const std::string&) override {}
};

struct FakeClock : IStaticText {
  std::string caption;
  bool visible = false;
  void SetCaption(const std::string& text) override { caption = text; }
  void SetVisible(bool v) override { visible = v; }
};

struct FakeTimer : ITimer {
  bool enabled = false;
  void SetEnabled(bool e) override { enabled = e; }
  bool Enabled() const override { return enabled; }
};

struct Box {
  bool error;  // the default error display's box, with the error icon
  std::string text;
  bool operator==(const Box&) const = default;
};

struct FakePlatform : IPlatform {
  std::string executable;
  std::string title = "<unset>";
  bool maximized = false, closed = false;
  std::vector<Box> boxes;
  std::vector<std::string> added, removed, handedOver;
  bool openerWorks = true;
  int broadcasts = 0;
  std::set<std::string> unreadable;  // files that exist but fail to read
  std::deque<std::function<void()>> posted;

  std::string ExecutablePath() override { return executable; }
  void SetApplicationTitle(const std::string& t) override { title = t; }
  void ShowMaximized() override { maximized = true; }
  void CloseActiveWindow() override { closed = true; }
  void ShowMessage(const std::string& text) override { boxes.push_back({false, text}); }
  void ShowErrorBox(const std::string& text) override { boxes.push_back({true, text}); }
  bool AddFont(const std::string& path) override {
    if (!std::filesystem::is_regular_file(path)) return false;
    added.push_back(path);
    return true;
  }
  void RemoveFont(const std::string& path) override { removed.push_back(path); }
  void BroadcastFontChange() override { ++broadcasts; }
  std::set<std::string> runnableTypes;  // files the type database takes for programs
  bool IsRunnableType(const std::string& path) override { return runnableTypes.count(path) > 0; }
  void OpenWithDesktop(const std::string& path, std::function<void()> failed) override {
    handedOver.push_back(path);
    if (!openerWorks) posted.push_back(std::move(failed));
  }
  char decimalSeparator = '.';
  char DecimalSeparator() override { return decimalSeparator; }
  bool FileExists(const std::string& path) override { return StdFileExists(path); }
  std::string ReadFile(const std::string& path) override {
    if (unreadable.count(path)) throw EInputOutputError("I/O error 5");
    return StdReadFile(path);
  }
  void Post(std::function<void()> work) override { posted.push_back(std::move(work)); }
  void RunPosted() {
    while (!posted.empty()) {
      auto work = std::move(posted.front());
      posted.pop_front();
      work();
    }
  }
};

}  // namespace pubshell::test
