// SPDX-License-Identifier: Apache-2.0
// What of Internet Explorer 6 a publication relies on that this shell does not give, so that no
// page half runs in silence: Java applets and IE's own event attributes in the files (each at
// its line), and the members of IE's object model that a test page touched while the check ran
// it (the traps of scripts/ie-gaps.js, at the page's line). A page whose IE-only code has a
// working other branch (it runs alike without the IE layer: Hot Potatoes' navigator tests) no
// longer has its notes say it would fail in a standard browser.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "shell/PublicationFiles.h"
#include "tools/check/CheckReport.h"
#include "tools/check/ScriptCheck.h"

namespace pubshell::check {

// A member of IE 6 a page touched that nothing here gives.
struct IeGap {
  std::string file;  // native path of the page or script, or the address the engine gave
  int line = 0;
  std::string member;  // as a page wrote it: "document.selection", "element.filters"
};

// The findings in one page's or script's text.
std::vector<LineFinding> FindIeGapMarkup(std::string_view text);
// Checks every page and script of the publication.
void CheckIeGapMarkup(const PublicationFiles& files, CheckReport& report);

// Each gap once (reported holds what was reported already), at its file and line.
void ReportIeGaps(const std::vector<IeGap>& gaps, const PublicationFiles& files, CheckReport& report,
                  std::set<std::tuple<std::string, int, std::string>>& reported);

// Whether the page's own text (as the shell serves it) holds what only IE ran (ScriptCheck's notes): then the
// check sees whether its other branch works.
bool HasIeOnlyNotes(const PublicationFiles& files, const std::string& path);
// The notes of files (relative to the publication) whose page ran alike without the IE layer
// say that it works in both; JScript's conditional compilation, which the shell itself works
// out for every page, keeps its note.
void NoteStandardBranches(const std::set<std::string>& files, CheckReport& report);

}  // namespace pubshell::check
