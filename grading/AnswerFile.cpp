// SPDX-License-Identifier: Apache-2.0
#include "grading/AnswerFile.h"

namespace pubshell {

std::string JoinAnswerFileLines(std::string_view fileBytes) {
  std::string joined(fileBytes);
  JoinAnswerFileLinesInPlace(joined);
  return joined;
}

void JoinAnswerFileLinesInPlace(std::string& bytes) {
  std::size_t kept = 0;
  for (char c : bytes) {
    if (c == '\x1A') break;
    if (c != '\r' && c != '\n') bytes[kept++] = c;
  }
  bytes.resize(kept);
}

}  // namespace pubshell
