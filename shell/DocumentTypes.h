// SPDX-License-Identifier: Apache-2.0
// Documents a publication may carry that the web engine does not show itself (office files,
// archives, older video): a link to one hands the file to the desktop's opener. The link's name
// decides whether the shell takes it; the file the link leads to decides whether it is handed
// over: any document, whatever type its content is (the era saved RTF as .doc and HTML tables as
// .xls), but nothing that can run, by its content or by its own name.
#pragma once

#include <string>
#include <string_view>

namespace pubshell {

// The path's extension (after its last "/" or "\") is one of the listed document types, in
// any letter case.
bool IsHandedOverDocument(std::string_view path);

// The file's name (after its last "/") is one that runs: a program, a script, a shared library
// or a desktop entry, in any letter case.
bool HasRunnableName(std::string_view path);

// The content begins as a program (ELF, MZ), a script ("#!") or a desktop entry does.
bool HasRunnableContent(std::string_view head);

// How much of a file HasRunnableContent is given.
inline constexpr std::size_t kDocumentHeadSize = 4096;

enum class DocumentRefusal {
  kNone,
  kNotAFile,          // missing, no regular file, or unreadable
  kMarkedExecutable,  // an execute bit: a program whatever its name
  kRuns,              // a program, script, library or desktop entry by its name or content
};

// The shell's own judgement of a document's file: realPath has every link resolved, so that the
// name and the content judged are the file's the opener would be given.
DocumentRefusal RefusalOfDocument(const std::string& realPath);

}  // namespace pubshell
