// SPDX-License-Identifier: Apache-2.0
// Where pubtool finds its checker, pubtool-check, and how it hands `check` over to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pubshell::tool {

// The checker beside this program (a build folder, a bundle) or in ../libexec/pubshell (an
// installation), found from this program's own path and never from PATH or the environment.
std::optional<std::string> FindCheckProgram();

// Replaces this process with the checker, run on args (check's own options and folder), so that
// its output, errors and exit status are the command's. Returns only by raising DataError.
[[noreturn]] void RunCheckProgram(const std::vector<std::string>& args);

}  // namespace pubshell::tool
