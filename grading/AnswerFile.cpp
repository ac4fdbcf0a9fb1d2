#include "AnswerFile.h"

namespace pubshell {

std::string JoinAnswerFileLines(std::string_view fileBytes) {
  std::string joined;
  joined.reserve(fileBytes.size());
  for (char c : fileBytes) {
    if (c == '\x1A') break;
    if (c != '\r' && c != '\n') joined += c;
  }
  return joined;
}

}  // namespace pubshell
