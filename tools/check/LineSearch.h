// SPDX-License-Identifier: Apache-2.0
// A text searched line by line for a table of expressions, each finding at its line: the
// checks' constructs stand on one line, and the line is what the author is shown.
#pragma once

#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tools/check/CheckReport.h"

namespace pubshell::check {

struct LineFinding {
  int line = 0;  // from 1
  std::string message;
  Severity severity = Severity::kWarning;
};

struct LinePattern {
  std::regex expression;
  std::string message;
  Severity severity;
  // Words in lower case, one of which stands in every line the expression matches: only such a
  // line is searched, since a search of every line of a page of megabytes takes minutes. None:
  // every line is.
  std::vector<std::string_view> words = {};
};

// A check's own search of one line: the line, its ASCII letters in lower case, its number.
using LineSearcher = std::function<void(const std::string& line, const std::string& lower, int number,
                                        std::vector<LineFinding>&)>;

// The patterns' findings in text, line by line; on each line after them, what more finds there.
std::vector<LineFinding> SearchLines(std::string_view text, const std::vector<LinePattern>& patterns,
                                     const LineSearcher& more = {});

}  // namespace pubshell::check
