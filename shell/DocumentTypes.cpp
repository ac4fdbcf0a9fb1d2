#include "DocumentTypes.h"

#include <array>
#include <string>

#include "NameFolding.h"
#include "PathRules.h"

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

}  // namespace pubshell
