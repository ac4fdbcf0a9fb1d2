// SPDX-License-Identifier: Apache-2.0
#include "tools/check/ServedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/Cp1251.h"
#include "shell/Components.h"
#include "shell/NameFolding.h"
#include "shell/PublicationLayout.h"
#include "shell/ReadLimits.h"
#include "shell/ShellTexts.h"
#include "tools/check/TestPageAddress.h"

namespace pubshell::check {

namespace {

std::string Native(const PublicationFiles& files, std::string_view path) {
  return !path.empty() && path.front() == '/' ? std::string(path) : files.Root() + std::string(path);
}

std::string Extension(const std::string& path) {
  return FoldName(std::filesystem::path(path).extension().string());
}

bool IsStyle(const std::string& path) {
  return Extension(path) == ".css";
}

bool IsScript(const std::string& path) {
  return Extension(path) == ".js";
}

std::int64_t MiB(std::int64_t bytes) {
  return (bytes + 1024 * 1024 - 1) / (1024 * 1024);
}

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool LeadsOutside(const PublicationFiles& files, std::string_view path) {
  // The shell's own test: the resolver that lets links leave finds it, the pages' does not.
  return !files.Locate(path) && PublicationFiles(files.Root(), LinkRule::kMayLeave).Locate(path);
}

Refusal RefusalOf(const PublicationFiles& files, std::string_view path) {
  if (const auto found = files.Locate(path)) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(found->path, error);
    if (error) return Refusal::kMissing;
    return size > static_cast<std::uintmax_t>(kLargestPage) ? Refusal::kTooLarge : Refusal::kNone;
  }
  if (LeadsOutside(files, path)) return Refusal::kOutside;
  struct stat info {};
  if (::stat(Native(files, path).c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    return Refusal::kNotAFile;
  return Refusal::kMissing;
}

std::string ReadBounded(const std::string& path, std::int64_t largest) {
  // Opened without waiting, so that a pipe put in the file's place meanwhile is refused, not
  // waited on; what was opened is what is judged.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.Fd() < 0) throw EInputOutputError(path + ": " + std::strerror(errno));
  struct stat info {};
  if (::fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode)) throw EInputOutputError("Not a regular file");
  if (info.st_size > largest) throw EInputOutputError("The file is too large");
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.Fd(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EInputOutputError(path + ": " + std::strerror(errno));
    if (got == 0) break;  // it shrank meanwhile
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

std::optional<std::string> ReadServedPage(const PublicationFiles& files, std::string_view path) {
  const auto found = files.Locate(path);
  if (!found) return std::nullopt;
  try {
    return ReadBounded(found->path, kLargestPage);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::string> FilesUnder(const PublicationFiles& files) {
  std::vector<std::string> paths;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(files.Root(), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kind;
    if (!it->is_directory(kind)) paths.push_back(it->path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<std::string> FilesOfKinds(const PublicationFiles& files,
                                      std::initializer_list<std::string_view> extensions) {
  std::vector<std::string> paths;
  for (std::string& path : FilesUnder(files)) {
    const std::string extension = Extension(path);
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end() &&
        RefusalOf(files, path) == Refusal::kNone)
      paths.push_back(std::move(path));
  }
  return paths;
}

void CheckServedFiles(const PublicationFiles& files, CheckReport& report) {
  constexpr char kNotRead[] = ", and the check does not read it";
  for (const std::string& path : FilesUnder(files)) {
    // Without these the reader cannot take a test, or open the publication at all.
    const bool vital = IsTestPageFile(path) || FoldName(path) == FoldName(StartPagePath(files.Root()));
    const std::string extension = Extension(path);
    if (!vital && extension != ".htm" && extension != ".html" && !IsScript(path) && !IsStyle(path)) continue;
    const Refusal refusal = RefusalOf(files, path);
    const bool page = !IsScript(path) && !IsStyle(path);
    const std::string shellShows = page ? std::string(": the shell does not show it (the reader sees \"") +
                                              Cp1251ToUtf8(kPageNotFoundTitle) + "\")"
                                        : std::string(": the shell does not load it");
    std::string message;
    switch (refusal) {
      case Refusal::kNone:
      case Refusal::kMissing:
        continue;
      case Refusal::kOutside:
        message = "the file leads outside the publication (a symbolic link to a file or folder elsewhere)" +
                  shellShows + kNotRead;
        break;
      case Refusal::kNotAFile:
        message = "the file is not a regular file (a pipe, a device or a socket)" + shellShows + kNotRead;
        break;
      case Refusal::kTooLarge: {
        std::error_code error;
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
        const std::string sizes =
            std::to_string(MiB(size)) + " MiB, above " + std::to_string(MiB(kLargestPage)) + " MiB";
        message =
            IsStyle(path)
                ? "the style sheet is too large to look into (" + sizes + "): the check does not read it"
                : "the file is too large for the shell (" + sizes + ")" + shellShows + kNotRead;
        break;
      }
    }
    const std::string name = files.RelativeToRoot(path).value_or(path);
    if (vital)
      report.Error(name, 0, message);
    else
      report.Warning(name, 0, message);
  }
}

}  // namespace pubshell::check
