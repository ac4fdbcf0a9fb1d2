// SPDX-License-Identifier: Apache-2.0
#include "pages/VbsNames.h"

#include "pages/VbsBuiltins.h"

namespace pubshell::vbs {

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool IsWindowMember(std::string_view lower) {
  static constexpr const char* kMembers[] = {"status",
                                             "defaultstatus",
                                             "location",
                                             "name",
                                             "opener",
                                             "onload",
                                             "onunload",
                                             "onerror",
                                             "onresize",
                                             "onscroll",
                                             "onbeforeunload",
                                             "onfocus",
                                             "onblur",
                                             "onhelp",
                                             "returnvalue",
                                             "document",
                                             "event",
                                             "history",
                                             "navigator",
                                             "screen",
                                             "parent",
                                             "top",
                                             "self",
                                             "window",
                                             "frames",
                                             "external",
                                             "clipboarddata",
                                             "dialogarguments",
                                             "offscreenbuffering"};
  for (const char* member : kMembers)
    if (lower == member) return true;
  return false;
}

void VisitStatements(const Block& block, const std::function<void(const Stmt&)>& visit) {
  for (const StmtPtr& stmt : block) {
    visit(*stmt);
    VisitStatements(stmt->body, visit);
    VisitStatements(stmt->elseBody, visit);
    for (const ElseIf& branch : stmt->elseIfs) VisitStatements(branch.body, visit);
    for (const CaseClause& clause : stmt->cases) VisitStatements(clause.body, visit);
  }
}

void VisitExpression(const Expr& expr, const std::function<void(const Expr&)>& visit) {
  visit(expr);
  if (expr.left) VisitExpression(*expr.left, visit);
  if (expr.right) VisitExpression(*expr.right, visit);
  for (const ExprPtr& arg : expr.args) VisitExpression(*arg, visit);
}

void VisitExpressions(const Stmt& statement, const std::function<void(const Expr&)>& visit) {
  for (const ExprPtr* part : {&statement.target, &statement.value, &statement.from, &statement.to,
                              &statement.step, &statement.condition})
    if (*part) VisitExpression(**part, visit);
  for (const ExprPtr& arg : statement.args) VisitExpression(*arg, visit);
  for (const Declared& declared : statement.names) {
    for (const ExprPtr& bound : declared.bounds) VisitExpression(*bound, visit);
    if (declared.value) VisitExpression(*declared.value, visit);
  }
  for (const ElseIf& branch : statement.elseIfs) VisitExpression(*branch.condition, visit);
  for (const CaseClause& clause : statement.cases)
    for (const ExprPtr& value : clause.values) VisitExpression(*value, visit);
}

const std::string* AssignedName(const Stmt& statement) {
  switch (statement.kind) {
    case Stmt::Kind::kAssign:
    case Stmt::Kind::kSet:
    case Stmt::Kind::kFor:
    case Stmt::Kind::kForEach:
      if (statement.target && statement.target->kind == Expr::Kind::kName) return &statement.target->text;
      return nullptr;
    default:
      return nullptr;
  }
}

namespace {

// Declares what a block declares into symbols (Dim, Const, ReDim of new names), at any depth:
// VBScript declares them all before the block runs.
void Declare(const Block& block, Symbols& symbols) {
  VisitStatements(block, [&](const Stmt& stmt) {
    if (stmt.kind != Stmt::Kind::kDim && stmt.kind != Stmt::Kind::kConst) return;
    for (const Declared& declared : stmt.names) {
      Symbol symbol;
      symbol.kind = stmt.kind == Stmt::Kind::kConst ? Symbol::Kind::kConstant : Symbol::Kind::kVariable;
      symbol.spelled = declared.name;
      symbol.declared = &declared;
      symbols[LowerName(declared.name)] = symbol;
    }
  });
}

// The names a block assigns (=, Set, ReDim, For, For Each) that neither symbols nor accept hold.
void DeclareImplicit(const Block& block, Symbols& symbols,
                     const std::function<bool(const std::string&)>& known) {
  const auto add = [&](const std::string& name) {
    const std::string lower = LowerName(name);
    if (symbols.count(lower) || known(lower)) return;
    Symbol symbol;
    symbol.spelled = name;
    symbol.implicit = true;
    symbols[lower] = symbol;
  };
  VisitStatements(block, [&](const Stmt& stmt) {
    if (const std::string* name = AssignedName(stmt)) add(*name);
    if (stmt.kind == Stmt::Kind::kReDim)
      for (const Declared& declared : stmt.names) add(declared.name);
  });
}

bool IsBuiltinName(const std::string& lower) {
  return FindBuiltin(lower) != nullptr;
}

}  // namespace

Symbols GlobalSymbols(const std::vector<const Program*>& programs) {
  Symbols globals;
  for (const Program* program : programs) {
    Declare(program->statements, globals);
    for (const Procedure& procedure : program->procedures) {
      Symbol symbol;
      symbol.kind = Symbol::Kind::kProcedure;
      symbol.spelled = procedure.name;
      symbol.procedure = &procedure;
      globals[LowerName(procedure.name)] = symbol;
    }
  }
  for (const Program* program : programs)
    DeclareImplicit(program->statements, globals,
                    [](const std::string& lower) { return IsWindowMember(lower) || IsBuiltinName(lower); });
  return globals;
}

Symbols DeclaredSymbols(const Block& block) {
  Symbols symbols;
  Declare(block, symbols);
  return symbols;
}

Symbols ClassMembers(const ClassDef& definition) {
  Symbols members;
  for (const Declared& field : definition.fields) {
    Symbol symbol;
    symbol.spelled = field.name;
    symbol.declared = &field;
    members[LowerName(field.name)] = symbol;
  }
  for (const Procedure& member : definition.members) {
    Symbol symbol;
    symbol.kind = Symbol::Kind::kProcedure;
    symbol.spelled = member.name;
    symbol.procedure = &member;
    members[LowerName(member.name)] = symbol;
  }
  return members;
}

bool CallsRunTimeCompile(const Block& block, const Symbols& globals) {
  bool calls = false;
  const auto isCompile = [&](const Expr& expr) {
    if (expr.kind != Expr::Kind::kName) return false;
    const std::string lower = LowerName(expr.text);
    return (lower == "execute" || lower == "executeglobal" || lower == "eval") && !globals.count(lower);
  };
  VisitStatements(block, [&](const Stmt& stmt) {
    if (stmt.kind == Stmt::Kind::kCall && stmt.target && isCompile(*stmt.target)) calls = true;
    VisitExpressions(stmt, [&](const Expr& expr) {
      if (expr.kind == Expr::Kind::kCall && isCompile(*expr.left)) calls = true;
    });
  });
  return calls;
}

Symbols LocalSymbols(const Procedure& procedure, const Symbols& globals, const Symbols* members) {
  Symbols locals;
  for (const Declared& param : procedure.params) {
    Symbol symbol;
    symbol.spelled = param.name;
    symbol.declared = &param;
    locals[LowerName(param.name)] = symbol;
  }
  Declare(procedure.body, locals);
  DeclareImplicit(procedure.body, locals, [&](const std::string& lower) {
    return (members && members->count(lower)) || globals.count(lower) || IsWindowMember(lower) ||
           IsBuiltinName(lower) || lower == LowerName(procedure.name);
  });
  return locals;
}

}  // namespace pubshell::vbs
