// SPDX-License-Identifier: Apache-2.0
// VBScript's tokens: names (keywords are names the parser knows), numbers, strings, dates, the
// operators, and the ends of statements (a line's end or ':'). Comments (' and Rem) and line
// continuations (" _" at a line's end) are gone. Works on bytes: the syntax is ASCII, strings
// keep their bytes as written (Windows-1251 or UTF-8 alike).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/VbsFinding.h"

namespace pubshell::vbs {

struct Token {
  enum class Kind { kName, kNumber, kString, kDate, kOperator, kEndOfStatement, kEnd };
  Kind kind = Kind::kEnd;
  Position at;
  // kName: as written; kString: the value; kDate: between '#'; kOperator: itself;
  // kEndOfStatement: ":" when only colons ended it, "" when a line's end did
  std::string text;
  std::string lower;  // kName: in lower case
  double number = 0;
  bool integral = false;  // kNumber: written without '.' or exponent
  // space stood right before it: " .x" inside With is the With object's member, "a.x" a's
  bool spaceBefore = false;
  bool bracketed = false;  // kName: written as [name], so never a keyword
};

struct Tokens {
  std::vector<Token> tokens;     // ends with kEnd
  std::optional<Finding> error;  // a character or literal that is no VBScript
};

Tokens Tokenize(std::string_view source);

}  // namespace pubshell::vbs
