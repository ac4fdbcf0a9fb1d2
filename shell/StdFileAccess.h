// SPDX-License-Identifier: Apache-2.0
// File existence and reading with the standard library, for the platform realisations.
#pragma once

#include <string>

namespace pubshell {

bool StdFileExists(const std::string& path);
// Raises EInputOutputError when the file cannot be opened or read.
std::string StdReadFile(const std::string& path);

}  // namespace pubshell
