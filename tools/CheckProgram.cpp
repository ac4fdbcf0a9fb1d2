// SPDX-License-Identifier: Apache-2.0
#include "tools/CheckProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/PubtoolOptions.h"

namespace pubshell::tool {

namespace {
constexpr char kCheckProgram[] = "pubtool-check";
}

std::optional<std::string> FindCheckProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const std::filesystem::path here = self.parent_path();
  for (const auto& candidate : {here / kCheckProgram, here / ".." / "libexec" / "pubshell" / kCheckProgram}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal().string();
  }
  return std::nullopt;
}

void RunCheckProgram(const std::vector<std::string>& args) {
  const auto program = FindCheckProgram();
  if (!program)
    throw DataError{
        "this pubtool was installed without its checker (pubtool-check), which needs the web engine"};
  std::vector<char*> argv;
  std::string name = kCheckProgram;
  argv.push_back(name.data());
  std::vector<std::string> copies(args);
  for (auto& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::execv(program->c_str(), argv.data());
  throw DataError{"cannot run " + *program + ": " + std::strerror(errno)};
}

}  // namespace pubshell::tool
