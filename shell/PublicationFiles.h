// SPDX-License-Identifier: Apache-2.0
// The one place that finds a publication's files. Publications were made on a case-blind file
// system, so a name is found in any letter case: an exact match wins; otherwise the entry
// whose name matches ignoring case (NameFolding.h), and of several such entries the one whose
// name comes first in byte order. Only names inside the publication's folder are found: ".."
// that would leave it finds nothing. Symbolic links that lead out of it find nothing for the
// pages (what the web engine loads); the shell's own files (settings, fonts, answer files) may be
// links to elsewhere, as an installed publication links its font to the system's copy.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pubshell {

struct FoundFile {
  std::string path;       // the file's real path, native
  bool exactCase = true;  // found under the name as written
};

enum class LinkRule { kStayInside, kMayLeave };

class PublicationFiles {
 public:
  // root: the publication's folder, a native path; a final "/" is added when missing.
  explicit PublicationFiles(std::string root, LinkRule links = LinkRule::kStayInside);

  const std::string& Root() const { return root_; }
  // The path relative to the root of a native path that begins with the root; nullopt for any
  // other path. Nothing is resolved.
  std::optional<std::string> RelativeToRoot(std::string_view path) const;

  // A regular file of the publication, named by a native path that begins with the root or by
  // a path relative to the root; "\" separates folders as "/" does.
  std::optional<FoundFile> Locate(std::string_view path) const;
  std::optional<std::string> Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return Locate(path).has_value(); }

 private:
  struct FolderIndex {
    std::int64_t modified = 0;
    std::map<std::string, std::vector<std::string>> byFoldedName;  // each list in byte order
  };
  // The entries of folder whose names fold to the folded name, in byte order.
  const std::vector<std::string>* Candidates(const std::string& folder, const std::string& folded) const;
  bool InsideRoot(const std::string& path) const;

  std::string root_;
  LinkRule links_;
  std::string realRoot_;  // the root with its symbolic links resolved
  mutable std::map<std::string, FolderIndex> folders_;
};

}  // namespace pubshell
