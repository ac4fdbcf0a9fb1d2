// SPDX-License-Identifier: Apache-2.0
#include "shell/StdFileAccess.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/Components.h"

namespace pubshell {

bool StdFileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string StdReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EInputOutputError(path + ": " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw EInputOutputError(path + ": read failed");
  return bytes;
}

}  // namespace pubshell
