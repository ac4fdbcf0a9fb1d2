// SPDX-License-Identifier: Apache-2.0
#include "pages/VbsChecker.h"

#include <optional>

#include "pages/VbsBuiltins.h"
#include "pages/VbsNames.h"
#include "pages/VbsRunTime.h"

namespace pubshell::vbs {

bool IsWindowName(const std::string& lower) {
  static const std::set<std::string> kNames = {"activexobject",
                                               "alert",
                                               "attachevent",
                                               "blur",
                                               "clearinterval",
                                               "cleartimeout",
                                               "clientinformation",
                                               "close",
                                               "closed",
                                               "confirm",
                                               "createpopup",
                                               "detachevent",
                                               "execscript",
                                               "focus",
                                               "image",
                                               "length",
                                               "math",
                                               "moveby",
                                               "moveto",
                                               "navigate",
                                               "open",
                                               "option",
                                               "parsefloat",
                                               "parseint",
                                               "print",
                                               "prompt",
                                               "resizeby",
                                               "resizeto",
                                               "scrollby",
                                               "scrollto",
                                               "setinterval",
                                               "settimeout",
                                               "showhelp",
                                               "showmodaldialog",
                                               "showmodelessdialog",
                                               "xmlhttprequest",
                                               "isnan",
                                               "number",
                                               "object",
                                               "regexp"};
  return IsWindowMember(lower) || kNames.count(lower) > 0;
}

namespace {

class Checker {
 public:
  Checker(const Symbols& globals, const std::set<std::string>& hostNames, Findings& findings)
      : globals_(globals), hostNames_(hostNames), findings_(findings) {}

  void Script(const ScriptSource& script) {
    firstLine_ = script.firstLine;
    firstColumn_ = script.firstColumn;
    handler_ = script.kind == ScriptSource::Kind::kHandler;
    optionExplicit_ = script.program->optionExplicit;
    Symbols params;
    for (const std::string& param : script.params) params[LowerName(param)].spelled = param;
    locals_ = handler_ ? &params : nullptr;
    procedure_ = nullptr;
    Statements(script.program->statements, 0, 0);
    for (const Procedure& procedure : script.program->procedures) {
      const Symbols locals = LocalSymbols(procedure, globals_);
      locals_ = &locals;
      procedure_ = &procedure;
      Statements(procedure.body, 0, 0);
    }
    for (const ClassDef& definition : script.program->classes) {
      Add(Finding::Kind::kNote, definition.at, "Class " + definition.name);
      const Symbols members = ClassMembers(definition);
      members_ = &members;
      for (const Declared& field : definition.fields)
        for (const ExprPtr& bound : field.bounds) Expression(*bound);
      for (const Procedure& member : definition.members) {
        const Symbols locals = LocalSymbols(member, globals_, &members);
        locals_ = &locals;
        procedure_ = &member;
        Statements(member.body, 0, 0);
      }
      members_ = nullptr;
    }
    locals_ = nullptr;
    procedure_ = nullptr;
  }

  // Text compiled as the page runs (Execute's, Eval's): Me is whatever the scope has.
  void RunTimeText(const Program& program) {
    handler_ = true;
    optionExplicit_ = false;
    Statements(program.statements, 0, 0);
    for (const Procedure& procedure : program.procedures) {
      handler_ = false;
      const Symbols locals = LocalSymbols(procedure, globals_);
      locals_ = &locals;
      procedure_ = &procedure;
      Statements(procedure.body, 0, 0);
    }
    locals_ = nullptr;
    procedure_ = nullptr;
  }
  void RunTimeExpression(const Expr& expr) {
    handler_ = true;
    Expression(expr);
  }

 private:
  Position At(const Position& at) const {
    return {firstLine_ + at.line - 1, at.line == 1 ? firstColumn_ + at.column - 1 : at.column};
  }

  void Add(Finding::Kind kind, const Position& at, std::string construct) {
    findings_.push_back({kind, At(at), std::move(construct)});
  }

  // What a name is, as the compiler sees it: a local, a global, VBScript's own, or the page's.
  const Symbol* DeclaredSymbol(const std::string& lower) const {
    if (locals_) {
      const auto local = locals_->find(lower);
      if (local != locals_->end()) return &local->second;
    }
    const auto global = globals_.find(lower);
    return global == globals_.end() ? nullptr : &global->second;
  }

  void Name(const std::string& name, const Position& at) {
    const std::string lower = LowerName(name);
    if (procedure_ && lower == LowerName(procedure_->name)) return;
    if (members_ && members_->count(lower)) return;
    if (const Symbol* symbol = DeclaredSymbol(lower)) {
      if (symbol->implicit && optionExplicit_) Add(Finding::Kind::kUndeclared, at, name);
      return;
    }
    if (const Builtin* builtin = FindBuiltin(lower)) {
      if (!builtin->runs) Add(Finding::Kind::kUnsupported, at, builtin->spelled);
      if (lower == "execute" || lower == "executeglobal" || lower == "eval")
        Add(Finding::Kind::kNote, at, builtin->spelled);
      return;
    }
    if (optionExplicit_ && !IsWindowName(lower) && !hostNames_.count(lower))
      Add(Finding::Kind::kUndeclared, at, name);
  }

  // The value of a constant expression of numbers (MsgBox's buttons), if it is one.
  std::optional<double> Constant(const Expr& expr) const {
    if (expr.kind == Expr::Kind::kNumber) return expr.number;
    if (expr.kind == Expr::Kind::kParen) return Constant(*expr.left);
    if (expr.kind == Expr::Kind::kName && !DeclaredSymbol(LowerName(expr.text))) {
      const Builtin* builtin = FindBuiltin(LowerName(expr.text));
      if (builtin && builtin->kind == Builtin::Kind::kConstant && builtin->value[0] != '"')
        return std::strtod(builtin->value, nullptr);
      return std::nullopt;
    }
    if (expr.kind == Expr::Kind::kBinary && (expr.text == "+" || expr.text == "or")) {
      const auto left = Constant(*expr.left), right = Constant(*expr.right);
      if (!left || !right) return std::nullopt;
      if (expr.text == "+") return *left + *right;
      return static_cast<double>(static_cast<long long>(*left) | static_cast<long long>(*right));
    }
    return std::nullopt;
  }

  bool IsBuiltinCall(const Expr& callee, const char* name) const {
    return callee.kind == Expr::Kind::kName && LowerName(callee.text) == name && !DeclaredSymbol(name);
  }

  void Call(const Expr& callee, const ExprList& args, const Position& at) {
    // Execute "..." of a literal text: compiled now as it will be when the page runs it.
    for (const char* name : {"execute", "executeglobal", "eval"}) {
      if (!IsBuiltinCall(callee, name) || args.size() != 1 || args[0]->kind != Expr::Kind::kString) continue;
      const RunTimeCompiled compiled =
          CompileAtRunTime(std::string(name) == "eval" ? RunTimeKind::kExpression : RunTimeKind::kStatements,
                           args[0]->text, {});
      if (compiled.error)
        Add(Finding::Kind::kFailsAtRunTime, at,
            std::string(FindBuiltin(name)->spelled) + ' ' + std::to_string(compiled.error) +
                (compiled.construct.empty() ? std::string() : ' ' + compiled.construct));
    }
    if (IsBuiltinCall(callee, "msgbox") && args.size() >= 2) {
      const auto buttons = Constant(*args[1]);
      const int kind = buttons ? static_cast<int>(static_cast<long long>(*buttons) & 7) : -1;
      if (kind == 2 || kind == 3) Add(Finding::Kind::kUnsupported, at, "MsgBox with three buttons");
    }
    // window.setTimeout "Tick", 100, "VBScript": text to compile as the timer runs.
    if (callee.kind == Expr::Kind::kMember || callee.kind == Expr::Kind::kName) {
      const std::string lower = LowerName(callee.text);
      if ((lower == "settimeout" || lower == "setinterval" || lower == "execscript") && args.size() >= 2) {
        const Expr& language = *args[lower == "execscript" ? 1 : args.size() - 1];
        if (language.kind == Expr::Kind::kString && LowerName(language.text).starts_with("vbs"))
          Add(Finding::Kind::kUnsupported, at, callee.text + " with VBScript text");
      }
    }
  }

  void Expression(const Expr& root) {
    VisitExpression(root, [&](const Expr& expr) {
      switch (expr.kind) {
        case Expr::Kind::kName:
          Name(expr.text, expr.at);
          break;
        case Expr::Kind::kNew:
          if (LowerName(expr.text) == "regexp") Add(Finding::Kind::kNote, expr.at, "RegExp");
          break;
        case Expr::Kind::kMe:
          if (!handler_ && !members_)
            Add(Finding::Kind::kUnsupported, expr.at, "Me outside an event handler or a class");
          break;
        case Expr::Kind::kCall:
          Call(*expr.left, expr.args, expr.at);
          break;
        default:
          break;
      }
    });
  }

  static bool IsLiteral(const Expr& expr) {
    switch (expr.kind) {
      case Expr::Kind::kNumber:
      case Expr::Kind::kString:
      case Expr::Kind::kDate:
      case Expr::Kind::kTrue:
      case Expr::Kind::kFalse:
      case Expr::Kind::kEmpty:
      case Expr::Kind::kNull:
      case Expr::Kind::kNothing:
        return true;
      case Expr::Kind::kUnary:
        return expr.text != "not" && IsLiteral(*expr.left);
      case Expr::Kind::kParen:
        return IsLiteral(*expr.left);
      default:
        return false;
    }
  }

  void Statements(const Block& block, int doDepth, int forDepth) {
    for (const StmtPtr& stmt : block) Statement(*stmt, doDepth, forDepth);
  }

  void Statement(const Stmt& stmt, int doDepth, int forDepth) {
    switch (stmt.kind) {
      case Stmt::Kind::kConst:
        for (const Declared& declared : stmt.names)
          if (!IsLiteral(*declared.value))
            Add(Finding::Kind::kSyntax, declared.at, "a Const whose value is no literal");
        break;
      case Stmt::Kind::kExit: {
        const bool inside =
            stmt.text == "do"         ? doDepth > 0
            : stmt.text == "for"      ? forDepth > 0
            : stmt.text == "sub"      ? (procedure_ && procedure_->kind == Procedure::Kind::kSub) || handler_
            : stmt.text == "function" ? procedure_ && procedure_->kind == Procedure::Kind::kFunction
                                      : procedure_ && procedure_->kind != Procedure::Kind::kSub &&
                                            procedure_->kind != Procedure::Kind::kFunction;
        if (!inside) Add(Finding::Kind::kSyntax, stmt.at, "Exit " + stmt.text + " outside its block");
        break;
      }
      case Stmt::Kind::kCall:
        Call(*stmt.target, stmt.args, stmt.at);
        break;
      case Stmt::Kind::kReDim:
        for (const Declared& declared : stmt.names) Name(declared.name, declared.at);
        break;
      default:
        break;
    }
    if (stmt.kind != Stmt::Kind::kConst) {
      for (const ExprPtr* part :
           {&stmt.target, &stmt.value, &stmt.from, &stmt.to, &stmt.step, &stmt.condition})
        if (*part) Expression(**part);
      for (const ExprPtr& arg : stmt.args) Expression(*arg);
      for (const Declared& declared : stmt.names)
        for (const ExprPtr& bound : declared.bounds) Expression(*bound);
      for (const ElseIf& branch : stmt.elseIfs) Expression(*branch.condition);
      for (const CaseClause& clause : stmt.cases)
        for (const ExprPtr& value : clause.values) Expression(*value);
    }
    const bool isDo = stmt.kind == Stmt::Kind::kDo;
    const bool isFor = stmt.kind == Stmt::Kind::kFor || stmt.kind == Stmt::Kind::kForEach;
    Statements(stmt.body, doDepth + (isDo ? 1 : 0), forDepth + (isFor ? 1 : 0));
    Statements(stmt.elseBody, doDepth, forDepth);
    for (const ElseIf& branch : stmt.elseIfs) Statements(branch.body, doDepth, forDepth);
    for (const CaseClause& clause : stmt.cases) Statements(clause.body, doDepth, forDepth);
  }

  const Symbols& globals_;
  const std::set<std::string>& hostNames_;
  Findings& findings_;
  const Symbols* locals_ = nullptr;
  const Symbols* members_ = nullptr;
  const Procedure* procedure_ = nullptr;
  int firstLine_ = 1;
  int firstColumn_ = 1;
  bool handler_ = false;
  bool optionExplicit_ = false;
};

}  // namespace

Findings CheckRunTimeText(const Program& program) {
  const Symbols globals = GlobalSymbols({&program});
  Findings findings;
  Checker(globals, {}, findings).RunTimeText(program);
  return findings;
}

Findings CheckRunTimeExpression(const Expr& expression) {
  const Symbols globals;
  Findings findings;
  Checker(globals, {}, findings).RunTimeExpression(expression);
  return findings;
}

Findings Check(const std::vector<ScriptSource>& scripts, const std::set<std::string>& hostNames) {
  std::vector<const Program*> programs;
  for (const ScriptSource& script : scripts) programs.push_back(script.program);
  const Symbols globals = GlobalSymbols(programs);
  Findings findings;
  Checker checker(globals, hostNames, findings);
  for (const ScriptSource& script : scripts) checker.Script(script);
  return findings;
}

}  // namespace pubshell::vbs
