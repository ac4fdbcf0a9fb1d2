// SPDX-License-Identifier: Apache-2.0
// VBScript 5.6's grammar, as IE 6's engine read a script: a syntax error makes the whole script
// one that does not run. Class, Property and other constructs this engine does not run are read
// far enough to be named (the checker reports them); nothing of them reaches the tree.
#pragma once

#include <optional>
#include <string_view>

#include "pages/VbsFinding.h"
#include "pages/VbsSyntax.h"

namespace pubshell::vbs {

struct Parsed {
  Program program;
  // The first construct the parser refuses (a syntax error, or Class and its kind); the program
  // is then incomplete.
  std::optional<Finding> refused;
};

Parsed Parse(std::string_view source);

}  // namespace pubshell::vbs
