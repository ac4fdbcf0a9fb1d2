// SPDX-License-Identifier: Apache-2.0
#include "shell/DocumentTypes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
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

// What the desktop runs rather than opens: desktop entries, Unix scripts and programs, and the
// Windows ones a desktop with Wine runs too.
constexpr std::array<std::string_view, 40> kRunnableExtensions = {
    ".desktop", ".kdelnk", ".sh",  ".bash", ".csh", ".tcsh", ".ksh", ".zsh", ".fish", ".py",
    ".pyw",     ".pyc",    ".pyo", ".pl",   ".pm",  ".rb",   ".php", ".tcl", ".lua",  ".awk",
    ".js",      ".jse",    ".jar", ".jnlp", ".so",  ".dll",  ".exe", ".com", ".scr",  ".pif",
    ".msi",     ".bat",    ".cmd", ".vbs",  ".vbe", ".wsf",  ".wsh", ".ps1", ".run",  ".appimage",
};

// A versioned shared library: "libx.so.1", "libx.so.1.2.3".
bool IsVersionedLibrary(std::string_view name) {
  for (std::size_t at = name.find(".so."); at != std::string_view::npos; at = name.find(".so.", at + 1)) {
    const std::string_view version = name.substr(at + 4);
    if (!version.empty() && version.find_first_not_of("0123456789.") == std::string_view::npos) return true;
  }
  return false;
}

// A desktop entry's first group follows nothing but blank lines and "#" comments.
bool BeginsAsDesktopEntry(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string_view::npos && line[first] != '#') {
      line.remove_prefix(first);
      return line.substr(0, 15) == "[Desktop Entry]" || line.substr(0, 19) == "[KDE Desktop Entry]";
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return false;
}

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

bool HasRunnableName(std::string_view path) {
  const std::string name = FoldName(FileNamePart(path));
  if (IsVersionedLibrary(name)) return true;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string_view extension = std::string_view(name).substr(dot);
  for (std::string_view listed : kRunnableExtensions)
    if (extension == listed) return true;
  return false;
}

bool HasRunnableContent(std::string_view head) {
  return head.substr(0, 4) == "\177ELF" || head.substr(0, 2) == "MZ" || head.substr(0, 2) == "#!" ||
         BeginsAsDesktopEntry(head);
}

DocumentRefusal RefusalOfDocument(const std::string& realPath) {
  // One descriptor for every look: what is judged is the file read. Opened without waiting, as
  // a pipe put in its place would otherwise hold the shell.
  const int file = ::open(realPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0) return DocumentRefusal::kNotAFile;
  struct stat info {};
  std::string head(kDocumentHeadSize, '\0');
  std::size_t got = 0;
  bool readable = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
  while (readable && got < head.size()) {
    const ssize_t n = ::read(file, head.data() + got, head.size() - got);
    if (n < 0) readable = false;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(file);
  if (!readable) return DocumentRefusal::kNotAFile;
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return DocumentRefusal::kMarkedExecutable;
  head.resize(got);
  if (HasRunnableName(realPath) || HasRunnableContent(head)) return DocumentRefusal::kRuns;
  return DocumentRefusal::kNone;
}

}  // namespace pubshell
