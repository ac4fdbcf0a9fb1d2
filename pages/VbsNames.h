// SPDX-License-Identifier: Apache-2.0
// What the names of a page's VBScript stand for, as IE's one engine per page saw them: the page's
// globals (what the top level of every script declares, its procedures, and the names its top
// level assigns without declaring), a procedure's locals (its parameters, what it declares, and
// what it assigns that is no global), VBScript's own names, and the rest: names of the page's
// window (its members, its elements, its other scripts' globals), looked up as the script runs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pages/VbsSyntax.h"

namespace pubshell::vbs {

struct Symbol {
  enum class Kind { kVariable, kConstant, kProcedure };
  Kind kind = Kind::kVariable;
  std::string spelled;                   // as declared (or first assigned)
  const Procedure* procedure = nullptr;  // kProcedure: the last one of the name
  const Declared* declared = nullptr;    // kVariable, kConstant: its declaration, null when implicit
  bool implicit = false;                 // assigned without a declaration
};

// By the name in lower case.
using Symbols = std::map<std::string, Symbol>;

std::string LowerName(std::string_view name);

// Whether the name (in lower case) is a member of IE 6's window that a script assigns as a
// plain name ("status = ...", "location = ..."), so that assigning it is no new variable.
bool IsWindowMember(std::string_view lower);

// The globals of the page's scripts (blocks and event handlers' bodies alike, in page order).
Symbols GlobalSymbols(const std::vector<const Program*>& programs);

// What a block declares with Dim and Const, at any depth.
Symbols DeclaredSymbols(const Block& block);

// The members of a class by name: its fields (kVariable) and its methods and properties
// (kProcedure, the last one of the name).
Symbols ClassMembers(const ClassDef& definition);

// The locals of a procedure, given the page's globals and, for a class's method, the class's
// members (which an assignment inside the method reaches, as it reaches a global).
Symbols LocalSymbols(const Procedure& procedure, const Symbols& globals, const Symbols* members = nullptr);

// Whether a block calls Execute, ExecuteGlobal or Eval (not a procedure of the page's of that
// name): its scope then keeps its locals by name, for the text compiled as it runs.
bool CallsRunTimeCompile(const Block& block, const Symbols& globals);

// Calls visit for every statement of block, nested ones included, in order.
void VisitStatements(const Block& block, const std::function<void(const Stmt&)>& visit);
// Calls visit for every expression of statement (not of its nested statements), each with its
// parts after it.
void VisitExpressions(const Stmt& statement, const std::function<void(const Expr&)>& visit);
void VisitExpression(const Expr& expr, const std::function<void(const Expr&)>& visit);

// The variable a statement assigns, when it assigns a plain name: the target of =, Set, ReDim,
// For and For Each (the names of a ReDim come one by one through names).
const std::string* AssignedName(const Stmt& statement);

}  // namespace pubshell::vbs
