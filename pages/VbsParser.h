// SPDX-License-Identifier: Apache-2.0
// VBScript 5.6's grammar, as IE 6's engine read a script: a syntax error makes the whole script
// one that does not run.
#pragma once

#include <optional>
#include <string_view>

#include "pages/VbsFinding.h"
#include "pages/VbsSyntax.h"

namespace pubshell::vbs {

struct Parsed {
  Program program;
  // The first construct the parser refuses (a syntax error); the program is then incomplete.
  std::optional<Finding> refused;
};

Parsed Parse(std::string_view source);

// An expression alone, as Eval reads its text.
struct ParsedExpression {
  ExprPtr expression;
  std::optional<Finding> refused;
};
ParsedExpression ParseExpression(std::string_view source);

}  // namespace pubshell::vbs
