// SPDX-License-Identifier: Apache-2.0
// The check's report for people (one line per finding) and for machines (JSON).
#pragma once

#include <string>

#include "tools/check/CheckReport.h"

namespace pubshell::check {

// Findings as "PAGE: question N: error: MESSAGE", then a summary line; with verbose, the
// settings and every question of every test page before them.
std::string FormatText(const CheckReport& report, bool verbose);
std::string FormatJson(const CheckReport& report);

}  // namespace pubshell::check
