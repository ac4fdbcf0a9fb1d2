// SPDX-License-Identifier: Apache-2.0
// The links of every page of a publication (href and src of its tags), looked up as the shell
// finds files: a link to a file that exists in no letter case, one that leaves the publication,
// and one found only in another letter case (it works in the shell, on a case-blind file
// system, but not on a web server or another reader) are reported as warnings; a link to a test
// page by an address the shell does not take for a test's is an error at its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/PublicationFiles.h"
#include "tools/check/CheckReport.h"

namespace pubshell::check {

// The local addresses a page's tags link to (href and src), as written in the page's bytes:
// addresses with a scheme (http:, javascript:, mailto:...), fragments alone and empty ones are
// left out; queries and fragments are cut off.
std::vector<std::string> LocalLinks(std::string_view page);

// The same, each with the line (from 1) where it is written.
struct PageLink {
  std::string written;
  int line = 0;
};
std::vector<PageLink> LocalLinksWithLines(std::string_view page);

// Checks the links of every page (.htm, .html) of the publication.
void CheckLinks(const PublicationFiles& files, CheckReport& report);

}  // namespace pubshell::check
