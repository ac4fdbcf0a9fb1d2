// SPDX-License-Identifier: Apache-2.0
// `pubtool check`: the publication seen as the shell will see it.
#pragma once

#include <string>

#include "cipher/CipherCore.h"

namespace pubshell {

struct CheckOptions {
  std::string publication;
  TripleDesKey key{};
  bool json = false;
  bool verbose = false;
};

// Prints the report; 0 without errors, 1 with errors.
int RunCheck(const CheckOptions& options);

}  // namespace pubshell
