// SPDX-License-Identifier: Apache-2.0
// The check's report for people (one line per finding) and for machines (JSON).
#pragma once

#include <string>

#include "CheckReport.h"

namespace pubshell::check {

// Findings as "PAGE: question N: error: MESSAGE", then a summary line; with verbose, the
// settings and every question of every test page before them.
std::string FormatText(const TCheckReport& report, bool verbose);
std::string FormatJson(const TCheckReport& report);

}  // namespace pubshell::check
