// SPDX-License-Identifier: Apache-2.0
// What only Internet Explorer ran, found in a publication's files, each once at its file and
// line: what this shell's IE layer gives (MSXML's DOM and XMLHTTP, XML islands, document.all,
// conditional compilation...) as a note, since the page works here and would fail in a standard
// browser; what nothing here runs (VBScript, other ActiveX objects, createPopup,
// document.selection, behaviors and filters) as a warning, since the reader's answers would
// otherwise count as wrong without the author being told.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CheckReport.h"
#include "PublicationFiles.h"

namespace pubshell::check {

struct TLineFinding {
  int line = 0;  // from 1
  std::string message;
  Severity severity = Severity::kWarning;
};

// The findings in the text of one page (.htm, .html), script (.js) or style sheet (.css).
std::vector<TLineFinding> FindIeOnly(std::string_view text);

// Checks every page, script and style sheet of the publication.
void CheckScripts(const TPublicationFiles& files, TCheckReport& report);

}  // namespace pubshell::check
