// SPDX-License-Identifier: Apache-2.0
#include "shell/PathRules.h"

namespace pubshell {
namespace {

std::size_t LastDelimiter(std::string_view path, std::string_view delimiters) {
  return path.find_last_of(delimiters);
}

}  // namespace

std::string FolderPart(std::string_view path, std::string_view delimiters) {
  const std::size_t last = LastDelimiter(path, delimiters);
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string FileNamePart(std::string_view path, std::string_view delimiters) {
  const std::size_t last = LastDelimiter(path, delimiters);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::size_t ExtensionDot(std::string_view path, std::string_view delimiters) {
  const std::size_t dot = path.rfind('.');
  const std::size_t last = LastDelimiter(path, delimiters);
  if (dot == std::string_view::npos || (last != std::string_view::npos && dot < last))
    return std::string_view::npos;
  return dot;
}

std::string NativeRelativePath(std::string_view path) {
  std::string native(path);
  if constexpr (kNativeSeparator != '\\') {
    for (char& c : native)
      if (c == '\\') c = kNativeSeparator;
  }
  return native;
}

}  // namespace pubshell
