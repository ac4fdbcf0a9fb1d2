// SPDX-License-Identifier: Apache-2.0
#include "shell/DocumentTypes.h"

#include <array>
#include <filesystem>
#include <string>

#include "shell/NameFolding.h"
#include "shell/PathRules.h"

namespace pubshell {
namespace {

constexpr std::array<std::string_view, 28> kDocumentExtensions = {
    ".doc", ".docx", ".rtf", ".odt",  ".xls", ".xlsx", ".ods",  ".csv", ".ppt", ".pptx",
    ".pps", ".ppsx", ".odp", ".djvu", ".djv", ".zip",  ".rar",  ".7z",  ".avi", ".wmv",
    ".mpg", ".mpeg", ".asf", ".wma",  ".mov", ".mid",  ".midi", ".xps",
};

}  // namespace

bool IsHandedOverDocument(std::string_view path) {
  const std::string_view delimiters = "/\\";
  const std::size_t dot = ExtensionDot(path, delimiters);
  if (dot == std::string_view::npos) return false;
  const std::string extension = FoldName(path.substr(dot));
  for (std::string_view listed : kDocumentExtensions)
    if (extension == listed) return true;
  return false;
}

bool IsMarkedExecutable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::perms perms = fs::status(path, error).permissions();
  if (error) return true;  // what cannot be looked at is not handed over either
  return (perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
         fs::perms::none;
}

}  // namespace pubshell
