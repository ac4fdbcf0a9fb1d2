// SPDX-License-Identifier: Apache-2.0
// The scripts every page of the program gets, installed once on the engine's profile: in the
// shell's world the document report, the reader's links and the grade click's snapshot, in the
// pages' world the IE layer. Their messages to the shell begin with one token of the program's.
//
// Installed on each page, they leaked between pages that share a page process (a window a page
// opens shares its opener's): later pages ran the copies of closed windows' pages, and after
// some 64 help windows the main window's documents ran another page's copy, reported with its
// token, and were not heard: no clock, the wrong test graded (docs/design.md).
#pragma once

#include <QString>

class QWebEngineProfile;

namespace pubshell {

class ProfileScripts {
 public:
  explicit ProfileScripts(QWebEngineProfile* profile);
  // The secret that starts every message of these scripts; unknown to the pages' world.
  const QString& Token() const { return token_; }
  // From the next document on, a click on a link to address sends the document's snapshot.
  void SnapshotOnClick(const QString& address);

 private:
  QWebEngineProfile* profile_;
  QString token_;
};

}  // namespace pubshell
