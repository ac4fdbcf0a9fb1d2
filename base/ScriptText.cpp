// SPDX-License-Identifier: Apache-2.0
#include "base/ScriptText.h"

namespace pubshell {

std::string WithoutCommentLines(std::string_view script) {
  std::string lean;
  lean.reserve(script.size());
  while (!script.empty()) {
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    const size_t start = line.find_first_not_of(" \t");
    line = start == std::string_view::npos ? std::string_view() : line.substr(start);
    if (line.substr(0, 2) != "//") lean += line;
    if (end != std::string_view::npos) lean += '\n';
  }
  return lean;
}

}  // namespace pubshell
