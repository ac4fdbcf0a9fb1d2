// SPDX-License-Identifier: Apache-2.0
// Text a page's VBScript gives Execute, ExecuteGlobal or Eval, compiled as the page runs it: read,
// checked and compiled by the same engine as the page's scripts, whole or not at all. What does
// not compile is VBScript's compilation error (Syntax error 1002, Expected end of statement
// 1025...), which the runtime raises where the call stands, so that On Error traps it; a
// construct the engine does not run is error 445 with the construct named. Nothing of such a
// text runs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pages/VbsCompiler.h"

namespace pubshell::vbs {

// The longest text compiled at once: a page's handlers are lines, and the bound keeps a
// compile short (linear in the text).
inline constexpr std::size_t kLargestRunTimeText = 64 * 1024;

struct RunTimeCompiled {
  std::string javascript;  // (function (R, G, L) {...}); empty when refused
  int error = 0;           // VBScript's error number
  int line = 0;            // of the text
  std::string construct;   // error 445: the construct
};

enum class RunTimeKind { kStatements, kExpression };

RunTimeCompiled CompileAtRunTime(RunTimeKind kind, std::string_view text, const RunTimeScope& scope);

// What the runtime is answered: "ok\n" and the JavaScript, or "error NUMBER LINE\n" and the
// construct.
std::string RunTimeAnswer(const RunTimeCompiled& compiled);

// Names of a request: "a,b,c".
std::vector<std::string> SplitNames(std::string_view names);

}  // namespace pubshell::vbs
