// Small helpers for reading the text of a publication's pages as the checks do: HTML's blanks,
// ASCII lower case, and the files of the publication of some kinds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "NameFolding.h"
#include "PublicationFiles.h"

namespace pubshell::check {

inline bool IsHtmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

inline std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
}

// The publication's files whose extension is one of extensions (in any case), sorted by path.
inline std::vector<std::string> FilesOfKinds(const TPublicationFiles& files,
                                             std::initializer_list<std::string_view> extensions) {
  std::vector<std::string> paths;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(files.Root(), error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string extension = FoldName(it->path().extension().string());
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
      paths.push_back(it->path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace pubshell::check
