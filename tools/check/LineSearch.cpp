// SPDX-License-Identifier: Apache-2.0
#include "tools/check/LineSearch.h"

#include <algorithm>

#include "base/AsciiText.h"

namespace pubshell::check {

std::vector<LineFinding> SearchLines(std::string_view text, const std::vector<LinePattern>& patterns,
                                     const LineSearcher& more) {
  std::vector<LineFinding> findings;
  int line = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    ++line;
    const std::string content(text.substr(start, end - start));
    const std::string lower = LowerAscii(content);
    for (const LinePattern& pattern : patterns) {
      const bool mayMatch =
          pattern.words.empty() ||
          std::any_of(pattern.words.begin(), pattern.words.end(),
                      [&](std::string_view word) { return lower.find(word) != std::string::npos; });
      if (mayMatch && std::regex_search(content, pattern.expression))
        findings.push_back({line, pattern.message, pattern.severity});
    }
    if (more) more(content, lower, line, findings);
    if (end == text.size()) break;
    start = end + 1;
  }
  return findings;
}

}  // namespace pubshell::check
