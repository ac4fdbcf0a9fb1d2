// SPDX-License-Identifier: Apache-2.0
// A test page run by pubtool check as its reader would run it: each of its controls clicked in
// turn (radio buttons, check boxes, buttons, elements and links with handlers), with the
// page's navigations, new windows, dialogs and printing held back, so that the errors of its
// handlers and the IE members they touch are seen too, not only those of its load; and the
// IE layer taken off the profile for a run of a page as a standard browser shows it.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "tools/check/IeGapCheck.h"

class QEventLoop;
class QWebEngineProfile;

namespace pubshell {
class WebEngineBrowser;
}

namespace pubshell::check {

// Puts the traps of IE's members that nothing here gives (scripts/ie-gaps.js) on profile, after
// the IE layer.
void InstallIeGapTraps(QWebEngineProfile* profile);
// Takes the IE layer (and the traps) off profile's new documents, or puts them back.
void SetIeLayer(QWebEngineProfile* profile, bool on);

class PageExercise {
 public:
  explicit PageExercise(WebEngineBrowser& browser) : browser_(browser) {}
  // A new page: nothing touched, nothing clicked.
  void Reset();
  // Takes the console messages of the traps and of the clicks; true when message was one.
  bool Take(const QString& message);
  // What the reader does while an error comes: "when the reader clicks <input id="q1A">"; empty
  // while the page loads.
  const std::string& When() const { return clicking_; }
  std::vector<IeGap> Gaps() const { return gaps_; }
  // Clicks each control of frame's document (empty: the top's), each in a task of its own, and
  // returns the document's controls and what its forms then hold.
  std::string ClickControls(const QString& frame);
  // The addresses of that document and of its scripts, as the shell sees them.
  std::vector<std::string> Files(const QString& frame);

 private:
  WebEngineBrowser& browser_;
  QEventLoop* clicked_ = nullptr;  // waits for the clicks' end while they run
  bool clickedAll_ = false;
  std::string clicking_;
  std::vector<IeGap> gaps_;
};

}  // namespace pubshell::check
