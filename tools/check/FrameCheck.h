// SPDX-License-Identifier: Apache-2.0
// Where the shell reads a test's answers against where the test is shown: the grading run
// reads the forms of the start page's first frame, while test and results pages open in the
// frame named "m". A layout where "m" is not that first frame grades the wrong page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/PublicationFiles.h"
#include "tools/check/CheckReport.h"

namespace pubshell::check {

struct FrameTag {
  std::string name, src;
};

// The frames a page's tags declare (<frame> and <iframe>), in order, as written.
std::vector<FrameTag> FrameTags(std::string_view page);

// Reports a start page whose first frame is not "m" while a frame "m" exists beside it or
// inside it.
void CheckFrameLayout(const PublicationFiles& files, CheckReport& report);

}  // namespace pubshell::check
