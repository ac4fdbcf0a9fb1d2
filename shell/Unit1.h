// SPDX-License-Identifier: Apache-2.0
// TForm1: the shell's one form and every handler of it, without the pixels. It owns its three
// components through interfaces and reaches the platform through one more; the desktop program
// wires Qt realisations to it, the tests wire fakes. Its bodies, by what they do:
//   Unit1.cpp       the constructor, FormCreate, FormClose, LoadSettings, Resolved, Tracker
//   Commands.cpp    WBBeforeNavigate2: the reserved addresses, the installer links, documents (PostWork,
//                   PrepareCommands, OpenPublicationDocument)
//   Countdown.cpp   WBNavigateComplete2 (a test page starts the clock), TestTimeTimer, the
//                   time-out (TimeOut, ShowClock, StopTestTimer), ClockText
//   GradingRun.cpp  the grading run (GradingRun, GradeDocument), VerdictText
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/EProgException.h"
#include "cipher/CipherCore.h"
#include "shell/Components.h"
#include "shell/PublicationFiles.h"
#include "shell/TFileNameGen.h"

namespace pubshell {

// The clock's text: minutes without leading zeros, ":", seconds in two digits.
std::string ClockText(std::int32_t minutes, std::int32_t seconds);
// The verdict for a percentage against the pass threshold.
std::string VerdictText(float percentage, std::int32_t passPercent);

class TForm1 {
 public:
  TForm1(IWebBrowser& wb, IStaticText& stClock, ITimer& testTime, IPlatform& platform,
         std::string passphrase);

  // Event handlers. Each entry from the platform runs inside RunHandler (ErrorDisplay.h); these
  // raise what the default error display shows.
  void FormCreate();
  void FormClose();
  void WBBeforeNavigate2(const std::string& url, std::int32_t flags, bool& cancel);
  void WBNavigateComplete2(const std::string& url);
  void TestTimeTimer();

  // Program-wide state, from start-up to the end of the program.
  std::string ExeDir;
  std::int32_t PassPercent = 0;
  std::int32_t TestMinutes = 0;
  std::int32_t FontCount = 0;
  std::int32_t MinutesLeft = 0;
  std::int32_t SecondsLeft = 0;
  TripleDesKey AnswerKey{};
  std::unique_ptr<TFileNameGen> TestPages;
  // The publication's files, found in any letter case, rooted at ExeDir.
  std::unique_ptr<PublicationFiles> Files;

 private:
  void LoadSettings(const std::string& dir);
  void ShowClock(std::int32_t minutes, std::int32_t seconds);
  void StopTestTimer();
  // Runs work from the event loop, inside the default error display.
  void PostWork(std::function<void()> work);
  // Asks the browser for what the commands need of it before the first page.
  void PrepareCommands();
  void GradingRun(std::int32_t flags);
  void GradeDocument(DocumentSnapshot snapshot, std::int32_t flags);
  void TimeOut(DocumentSnapshot snapshot);
  TFileNameGen& Tracker() const;
  // The real path of a file of the publication, or the path as it is when there is none.
  std::string Resolved(const std::string& path) const;
  void OpenPublicationDocument(const std::string& path);

  IWebBrowser& WB;
  IStaticText& STClock;
  ITimer& TestTime;
  IPlatform& FPlatform;
  std::string FPassphrase;
};

}  // namespace pubshell
