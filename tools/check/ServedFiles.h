// SPDX-License-Identifier: Apache-2.0
// What the check reads of a publication, by the shell's own rules, and nothing more. Pages,
// frames, scripts and styles as the shell's scheme serves them: found by the one resolver
// (shell/PublicationFiles.h), whose real path lies inside the publication's real folder, regular
// files, none larger than kLargestPage (shell/ReadLimits.h). The shell's own files (settings,
// answer files) as the shell reads them: links may leave the folder, regular files, none larger
// than kLargestFileReadWhole. A file the shell would not take is named in the report, never
// opened.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/PublicationFiles.h"
#include "tools/check/CheckReport.h"

namespace pubshell::check {

enum class Refusal {
  kNone,      // served
  kMissing,   // in no letter case
  kNotAFile,  // a pipe, a device, a socket
  kOutside,   // its real path lies outside the publication (a symbolic link leads out)
  kTooLarge,  // larger than kLargestPage
};

// files: the publication as its pages see it (LinkRule::kStayInside). path: native, under the
// root, or relative to it.
Refusal RefusalOf(const PublicationFiles& files, std::string_view path);

// Whether the resolver finds path only when links may leave the folder: the file is there,
// but its real path lies outside the publication.
bool LeadsOutside(const PublicationFiles& files, std::string_view path);

// The bytes of a page, script or style the shell would serve; nullopt for any other.
std::optional<std::string> ReadServedPage(const PublicationFiles& files, std::string_view path);

// The whole of a regular file of at most largest bytes, as the shell reads its own files;
// EInputOutputError for anything else (it waits on no pipe and holds no huge file).
std::string ReadBounded(const std::string& path, std::int64_t largest);

// The files under the publication's folder, not through links to folders, sorted by path.
std::vector<std::string> FilesUnder(const PublicationFiles& files);

// The publication's files with one of extensions (in any case) that the shell would serve,
// sorted by path.
std::vector<std::string> FilesOfKinds(const PublicationFiles& files,
                                      std::initializer_list<std::string_view> extensions);

// Each page, script and style of the folder that the shell would not serve, once: an error for
// a test page and the start page, else a warning.
void CheckServedFiles(const PublicationFiles& files, CheckReport& report);

}  // namespace pubshell::check
