// SPDX-License-Identifier: Apache-2.0
// What the engine finds in a page's parsed scripts before it runs them: VBScript's functions it
// does not have, constructs it does not run (Me outside an event handler or a class, a MsgBox of three
// buttons, a timer given VBScript text), what VBScript itself would not compile (an Exit outside
// its block, a Const of no literal), and, under Option Explicit, names nothing declares.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "pages/VbsCompiler.h"
#include "pages/VbsFinding.h"

namespace pubshell::vbs {

// hostNames: the names (in lower case) the page gives its scripts besides VBScript's: its
// elements' ids and names, its JavaScript's globals. Positions are the page's (firstLine).
Findings Check(const std::vector<ScriptSource>& scripts, const std::set<std::string>& hostNames);

// What the engine finds in text Execute or Eval compile as the page runs (Me is the scope's).
Findings CheckRunTimeText(const Program& program);
Findings CheckRunTimeExpression(const Expr& expression);

// Whether a name (in lower case) is one of the window's that a script reads without declaring it.
bool IsWindowName(const std::string& lower);

}  // namespace pubshell::vbs
