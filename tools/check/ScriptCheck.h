// SPDX-License-Identifier: Apache-2.0
// What only Internet Explorer ran, found in a publication's files, each once at its file and
// line: what this shell's IE layer gives (MSXML's DOM and XMLHTTP, XML islands, document.all,
// conditional compilation, the selection, behaviors and filters, VBScript the shell's engine
// runs...) as a note, since the page works here and would fail in a standard browser; what
// nothing here runs (VBScript with a construct the engine does not know, other ActiveX objects,
// createPopup) as a warning, since the reader's answers would otherwise count as wrong without
// the author being told.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/PublicationFiles.h"
#include "tools/check/CheckReport.h"
#include "tools/check/LineSearch.h"

namespace pubshell::check {

// The findings in the text of one page (.htm, .html), script (.js) or style sheet (.css).
std::vector<LineFinding> FindIeOnly(std::string_view text);

// The VBScript of a page, as the shell's engine finds it (pages/VbsPage.h): each place a note
// when the engine runs the page's VBScript, else the construct it refuses as a warning; and
// names Option Explicit wants declared.
std::vector<LineFinding> FindVbscript(std::string_view html);

// Checks every page, script and style sheet of the publication.
void CheckScripts(const PublicationFiles& files, CheckReport& report);

}  // namespace pubshell::check
