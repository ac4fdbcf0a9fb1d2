// SPDX-License-Identifier: Apache-2.0
// VBScript turned into JavaScript that the shell's VBScript runtime (browser/scripts/
// vbscript-runtime.js, window.__pubshellVbs in the page) runs with VBScript's semantics: every
// variable is a cell, so that ByRef passes the cell (a variable, or an array's element) and ByVal
// a copy; values are the runtime's Variants (Empty is undefined, Null null, Nothing the runtime's
// own, numbers carry their subtype); operators, conversions, comparisons and the built-ins are
// the runtime's functions; names of the page (its window's members, elements, other scripts'
// globals) are looked up as the script runs, without regard to case. Only programs the checker
// passes are compiled.
//
// A page's scripts compile together, as IE's one engine per page held them: the prelude declares
// the page's globals and defines the bodies of its event handlers; each script block compiles to
// a call that defines its procedures, binds its NAME_EVENT procedures, and runs its statements.
// The JavaScript is ASCII but for the strings' bytes, copied as written (the page's encoding), and
// never holds "</script" or "<!--".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pages/VbsNames.h"
#include "pages/VbsSyntax.h"

namespace pubshell::vbs {

struct ScriptSource {
  enum class Kind { kBlock, kHandler };
  const Program* program = nullptr;
  Kind kind = Kind::kBlock;
  int firstLine = 1;    // the page's line of the script's first line
  int firstColumn = 1;  // the page's column of its first character
  // kHandler: the event's parameters (<script for event="FSCommand(command, args)">)
  std::vector<std::string> params;
};

class PageCompiler {
 public:
  explicit PageCompiler(std::vector<ScriptSource> scripts);

  // __pubshellVbs.page(function (R, G) {...}): the globals, and handler i as G.h[i] (i its index
  // among the scripts), a function of (Me, event, params...).
  std::string Prelude() const;
  // __pubshellVbs.block(function (R, G) {...}) for the script at index (a kBlock).
  std::string Block(std::size_t index) const;

  const Symbols& Globals() const { return globals_; }

 private:
  std::vector<ScriptSource> scripts_;
  Symbols globals_;
};

// Where text given to Execute, ExecuteGlobal or Eval runs as the page runs: in the locals of the
// procedure that called it (an object L of cells by name), or at the global level (L null); the
// page's globals and procedures as they are then (names in lower case).
struct RunTimeScope {
  bool local = false;
  std::vector<std::string> locals;
  std::vector<std::string> globals;
  std::vector<std::string> procedures;
};

// (function (R, G, L) {...}): the program's procedures and classes defined, what it declares
// made in its scope, its statements run; or, of an expression, its value returned.
std::string CompileRunTimeProgram(const Program& program, const RunTimeScope& scope);
std::string CompileRunTimeExpression(const Expr& expression, const RunTimeScope& scope);

// A JavaScript string literal of bytes, safe inside a <script> element.
std::string JsString(const std::string& bytes);

}  // namespace pubshell::vbs
