// SPDX-License-Identifier: Apache-2.0
#include "shell/PublicationFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "shell/NameFolding.h"

namespace pubshell {
namespace {

enum class Kind { kMissing, kFolder, kFile, kOther };

Kind KindOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Kind::kMissing;
  if (S_ISDIR(info.st_mode)) return Kind::kFolder;
  return S_ISREG(info.st_mode) ? Kind::kFile : Kind::kOther;
}

std::int64_t ModifiedNs(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

// The names of a relative path, with "." dropped and ".." taken back; nullopt when ".." would
// leave the folder the path starts from.
std::optional<std::vector<std::string>> Names(std::string_view path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name == "..") {
      if (names.empty()) return std::nullopt;
      names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.emplace_back(name);
    }
    start = end + 1;
  }
  return names;
}

}  // namespace

PublicationFiles::PublicationFiles(std::string root, LinkRule links) : root_(std::move(root)), links_(links) {
  if (root_.empty() || root_.back() != '/') root_ += '/';
  realRoot_ = RealPath(root_);
  if (!realRoot_.empty() && realRoot_.back() != '/') realRoot_ += '/';
}

std::optional<std::string> PublicationFiles::RelativeToRoot(std::string_view path) const {
  if (path.substr(0, root_.size()) != root_) return std::nullopt;
  return std::string(path.substr(root_.size()));
}

const std::vector<std::string>* PublicationFiles::Candidates(const std::string& folder,
                                                             const std::string& folded) const {
  // A folder is read once and read again only when it has changed.
  const std::int64_t modified = ModifiedNs(folder);
  FolderIndex& index = folders_[folder];
  if (index.byFoldedName.empty() || index.modified != modified) {
    index = FolderIndex{modified, {}};
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      index.byFoldedName[FoldName(name)].push_back(name);
    }
    for (auto& [key, names] : index.byFoldedName) std::sort(names.begin(), names.end());
  }
  const auto found = index.byFoldedName.find(folded);
  return found == index.byFoldedName.end() ? nullptr : &found->second;
}

bool PublicationFiles::InsideRoot(const std::string& path) const {
  const std::string real = RealPath(path);
  return !realRoot_.empty() && real.compare(0, realRoot_.size(), realRoot_) == 0;
}

std::optional<FoundFile> PublicationFiles::Locate(std::string_view path) const {
  std::string_view relative = path;
  if (!path.empty() && path.front() == '/') {
    if (path.substr(0, root_.size()) != root_) return std::nullopt;
    relative = path.substr(root_.size());
  }
  const auto names = Names(relative);
  if (!names || names->empty()) return std::nullopt;

  FoundFile found{root_, true};
  for (std::size_t i = 0; i < names->size(); ++i) {
    const Kind wanted = i + 1 == names->size() ? Kind::kFile : Kind::kFolder;
    const std::string& name = (*names)[i];
    if (KindOf(found.path + name) == wanted) {
      found.path += name;
    } else {
      const std::vector<std::string>* candidates = Candidates(found.path, FoldName(name));
      if (!candidates) return std::nullopt;
      const std::string* chosen = nullptr;
      for (const std::string& candidate : *candidates) {
        if (KindOf(found.path + candidate) == wanted) {
          chosen = &candidate;
          break;
        }
      }
      if (!chosen) return std::nullopt;
      found.path += *chosen;
      found.exactCase = false;
    }
    if (wanted == Kind::kFolder) found.path += '/';
  }
  if (links_ == LinkRule::kStayInside && !InsideRoot(found.path)) return std::nullopt;
  return found;
}

std::optional<std::string> PublicationFiles::Find(std::string_view path) const {
  auto found = Locate(path);
  if (!found) return std::nullopt;
  return std::move(found->path);
}

}  // namespace pubshell
