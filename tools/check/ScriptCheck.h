// SPDX-License-Identifier: Apache-2.0
// What Internet Explorer ran and this browser does not, found in a publication's files: VBScript
// (blocks, event attributes, vbscript: addresses) and IE-only calls and styles that the shell's
// compatibility layer does not give (ActiveXObject, createPopup, document.selection, behaviors
// and filters). Each is reported once, at its file and line: the reader's answers would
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
};

// The findings in the text of one page (.htm, .html), script (.js) or style sheet (.css).
std::vector<TLineFinding> FindIeOnly(std::string_view text);

// Checks every page, script and style sheet of the publication.
void CheckScripts(const TPublicationFiles& files, TCheckReport& report);

}  // namespace pubshell::check
