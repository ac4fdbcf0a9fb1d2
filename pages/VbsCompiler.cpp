// SPDX-License-Identifier: Apache-2.0
#include "pages/VbsCompiler.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "pages/VbsBuiltins.h"

namespace pubshell::vbs {

std::string JsString(const std::string& bytes) {
  std::string out = "\"";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '<':
        out += "\\x3C";
        break;  // never "</script" nor "<!--" inside the element
      default:
        if (c < 0x20 || c == 0x7F) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

namespace {

// A name as part of a JavaScript identifier: letters, digits and '_' stay, others become '$'.
std::string Ident(const std::string& lower) {
  std::string out;
  for (char c : lower) out += ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') ? c : '$';
  return out;
}

std::string Number(double value) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, written.ptr);
  if (value < 0) text = "(" + text + ")";
  return text;
}

bool IsLongRange(double value) {
  return value >= -2147483648.0 && value <= 2147483647.0;
}

// What a name stands for where it is used.
struct Meaning {
  enum class Kind {
    kCell,             // a variable: js is its cell
    kConstant,         // a constant declared with Const: js is its cell, never assigned
    kUndeclared,       // Option Explicit and no declaration: using it raises error 500
    kProcedure,        // js: the procedure's function
    kReturn,           // the function's own name inside it: js is the return value's cell
    kBuiltinConstant,  // js: the value
    kBuiltinFunction,  // js: R.b.name
    kErr,              // the Err object
    kHost,             // a name of the page's window (or of what Execute made as the page ran)
    kField,            // a field of the class whose method this is: js is its cell
    kMember,           // a method or property of that class: js is its name
  };
  Kind kind = Kind::kHost;
  std::string js;
};

struct Loop {
  std::string kind;  // "do", "for"
  std::string label;
};

class ScopeCompiler {
 public:
  ScopeCompiler(const Symbols& globals, const Symbols* locals, const Procedure* procedure,
                bool optionExplicit, int firstLine, bool handler)
      : globals_(globals),
        locals_(locals),
        procedure_(procedure),
        optionExplicit_(optionExplicit),
        firstLine_(firstLine),
        me_(handler ? "Me" : "R.me()") {}

  // A method of a class: its members by name, the object as M.
  void SetClass(const Symbols* members) {
    members_ = members;
    me_ = "M";
  }
  // The scope's locals by name, as the text Execute and Eval compile as the page runs sees them
  // (scope: the JavaScript of that object, "null" at the global level).
  void SetRunTimeScope(std::string scope) { scope_ = std::move(scope); }
  // Text compiled as the page ran: its locals are cells of the object L (prefix "L."); a name
  // it assigns that nothing declares becomes a variable of the scope it runs in.
  void SetRunTimeText(std::string localPrefix, std::string me) {
    localPrefix_ = std::move(localPrefix);
    runTimeText_ = true;
    me_ = std::move(me);
  }

  // The statements of a scope; resumeNext: whether it says On Error Resume Next anywhere.
  std::string Statements(const Block& block) {
    std::string out;
    for (const StmtPtr& stmt : block) out += Statement(*stmt);
    return out;
  }

  static bool UsesResumeNext(const Block& block) {
    bool uses = false;
    VisitStatements(block, [&](const Stmt& stmt) {
      if (stmt.kind == Stmt::Kind::kOnErrorResumeNext) uses = true;
    });
    return uses;
  }

  void SetResumeNext(bool on) { resumeNext_ = on; }

  // A constant's value (a literal, or one negated).
  std::string ConstantValue(const Expr& expr) { return Value(expr); }

 private:
  int Line(const Position& at) const { return firstLine_ + at.line - 1; }

  std::string Temp(const char* stem) { return std::string("$") + stem + std::to_string(++temps_); }

  // --- names --------------------------------------------------------------------------------

  Meaning Resolve(const std::string& name) const {
    const std::string lower = LowerName(name);
    Meaning meaning;
    if (procedure_ && procedure_->isFunction && lower == LowerName(procedure_->name)) {
      meaning.kind = Meaning::Kind::kReturn;
      meaning.js = "$r";
      return meaning;
    }
    if (locals_) {
      const auto local = locals_->find(lower);
      if (local != locals_->end()) return FromSymbol(local->second, localPrefix_ + Ident(lower), lower);
    }
    if (members_) {
      const auto member = members_->find(lower);
      if (member != members_->end()) {
        meaning.kind =
            member->second.kind == Symbol::Kind::kProcedure ? Meaning::Kind::kMember : Meaning::Kind::kField;
        meaning.js = member->second.kind == Symbol::Kind::kProcedure ? JsString(member->second.spelled)
                                                                     : "M.$f." + Ident(lower);
        return meaning;
      }
    }
    const auto global = globals_.find(lower);
    if (global != globals_.end()) {
      if (global->second.kind == Symbol::Kind::kProcedure) {
        meaning.kind = Meaning::Kind::kProcedure;
        meaning.js = "(G.p." + Ident(lower) + "||R.np(" + JsString(global->second.spelled) + "))";
        return meaning;
      }
      return FromSymbol(global->second, "G.v." + Ident(lower), lower);
    }
    if (const Builtin* builtin = FindBuiltin(lower)) {
      switch (builtin->kind) {
        case Builtin::Kind::kConstant:
          meaning.kind = Meaning::Kind::kBuiltinConstant;
          meaning.js = BuiltinConstant(*builtin);
          return meaning;
        case Builtin::Kind::kFunction:
          meaning.kind = Meaning::Kind::kBuiltinFunction;
          meaning.js = std::string("R.b.") + builtin->name;
          return meaning;
        case Builtin::Kind::kObject:
          meaning.kind = Meaning::Kind::kErr;
          meaning.js = "R.err";
          return meaning;
      }
    }
    meaning.kind = Meaning::Kind::kHost;
    meaning.js = JsString(name);
    return meaning;
  }

  Meaning FromSymbol(const Symbol& symbol, std::string js, const std::string& lower) const {
    Meaning meaning;
    if (symbol.implicit && optionExplicit_) {
      meaning.kind = Meaning::Kind::kUndeclared;
      meaning.js = "R.undef(" + JsString(symbol.spelled) + ")";
      (void)lower;
      return meaning;
    }
    meaning.kind = symbol.kind == Symbol::Kind::kConstant ? Meaning::Kind::kConstant : Meaning::Kind::kCell;
    meaning.js = std::move(js);
    return meaning;
  }

  static std::string BuiltinConstant(const Builtin& builtin) {
    const std::string value = builtin.value;
    if (value.front() == '"') return value;
    return Number(std::strtod(value.c_str(), nullptr));
  }

  // --- expressions --------------------------------------------------------------------------

  static bool IsHard(const Expr& expr) {
    switch (expr.kind) {
      case Expr::Kind::kNumber:
      case Expr::Kind::kString:
      case Expr::Kind::kDate:
      case Expr::Kind::kTrue:
      case Expr::Kind::kFalse:
        return true;
      case Expr::Kind::kUnary:
        return expr.text != "not" && IsHard(*expr.left);
      default:
        return false;
    }
  }

  bool IsHardName(const Expr& expr) const {
    if (expr.kind != Expr::Kind::kName) return false;
    const Meaning meaning = Resolve(expr.text);
    return meaning.kind == Meaning::Kind::kConstant || meaning.kind == Meaning::Kind::kBuiltinConstant;
  }

  bool Hard(const Expr& expr) const { return IsHard(expr) || IsHardName(expr); }

  std::string NumberLiteral(const Expr& expr) const {
    const double value = expr.number;
    if (expr.integral && IsLongRange(value)) return Number(value);
    if (!expr.integral && (value != std::floor(value) || !std::isfinite(value))) return Number(value);
    // A Double whose value is whole (1.0, 1e2, or beyond a Long's range) keeps its subtype.
    return "R.D(" + Number(value) + ")";
  }

  std::string Values(const ExprList& args) {
    std::string out = "[";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) out += ',';
      out += Value(*args[i]);
    }
    return out + "]";
  }

  std::string Refs(const ExprList& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) out += ',';
      out += Ref(*args[i]);
    }
    return out;
  }

  // Me.x inside a class's method: the class's own member, Private ones included.
  bool OwnMember(const Expr& member) const {
    return members_ && member.left && member.left->kind == Expr::Kind::kMe;
  }

  // ", L" for the runtime's look-ups of names where a scope keeps its locals by name.
  std::string ScopeArg() const { return scope_.empty() ? "" : "," + scope_; }

  std::string ObjectOf(const Expr& member) {
    if (member.left) return Value(*member.left);
    if (withs_.empty()) return "R.noWith()";
    return withs_.back();
  }

  std::string Value(const Expr& expr) {
    switch (expr.kind) {
      case Expr::Kind::kNumber:
        return NumberLiteral(expr);
      case Expr::Kind::kString:
        return JsString(expr.text);
      case Expr::Kind::kDate:
        return "R.dateLiteral(" + JsString(expr.text) + ")";
      case Expr::Kind::kTrue:
        return "true";
      case Expr::Kind::kFalse:
        return "false";
      case Expr::Kind::kEmpty:
        return "void 0";
      case Expr::Kind::kNull:
        return "null";
      case Expr::Kind::kNothing:
        return "R.Nothing";
      case Expr::Kind::kMe:
        return me_;
      case Expr::Kind::kParen:
        return "(" + Value(*expr.left) + ")";
      case Expr::Kind::kNew:
        return "R.create(" + JsString(expr.text) + ")";
      case Expr::Kind::kName:
        return NameValue(expr.text);
      case Expr::Kind::kMember:
        if (OwnMember(expr)) return "R.om(M," + JsString(expr.text) + ",[])";
        return "R.g(" + ObjectOf(expr) + "," + JsString(expr.text) + ")";
      case Expr::Kind::kCall:
        return CallValue(expr);
      case Expr::Kind::kUnary:
        if (expr.text == "not") return "R.not(" + Value(*expr.left) + ")";
        if (expr.text == "-") return "R.neg(" + Value(*expr.left) + ")";
        return "R.pos(" + Value(*expr.left) + ")";
      case Expr::Kind::kBinary:
        return BinaryValue(expr);
    }
    return "void 0";
  }

  std::string BinaryValue(const Expr& expr) {
    static constexpr std::pair<const char*, const char*> kOperators[] = {
        {"+", "add"},   {"-", "sub"},   {"*", "mul"},   {"/", "div"},   {"\\", "idiv"},
        {"mod", "mod"}, {"^", "pow"},   {"&", "cat"},   {"and", "and"}, {"or", "or"},
        {"xor", "xor"}, {"eqv", "eqv"}, {"imp", "imp"}, {"is", "is"}};
    const std::string left = Value(*expr.left), right = Value(*expr.right);
    for (const auto& [op, function] : kOperators)
      if (expr.text == op) return std::string("R.") + function + "(" + left + "," + right + ")";
    static constexpr std::pair<const char*, const char*> kComparisons[] = {
        {"=", "eq"}, {"<>", "ne"}, {"<", "lt"}, {">", "gt"}, {"<=", "le"}, {">=", "ge"}};
    const int hard = (Hard(*expr.left) ? 1 : 0) | (Hard(*expr.right) ? 2 : 0);
    for (const auto& [op, function] : kComparisons)
      if (expr.text == op)
        return std::string("R.") + function + "(" + left + "," + right + "," + std::to_string(hard) + ")";
    return "void 0";
  }

  std::string NameValue(const std::string& name) {
    const Meaning meaning = Resolve(name);
    switch (meaning.kind) {
      case Meaning::Kind::kCell:
      case Meaning::Kind::kField:
      case Meaning::Kind::kConstant:
      case Meaning::Kind::kReturn:
        return meaning.js + ".v";
      case Meaning::Kind::kMember:
        return "R.om(M," + meaning.js + ",[])";
      case Meaning::Kind::kUndeclared:
        return meaning.js;
      case Meaning::Kind::kProcedure:
        return meaning.js + "()";
      case Meaning::Kind::kBuiltinConstant:
        return meaning.js;
      case Meaning::Kind::kBuiltinFunction:
        return meaning.js + "()";
      case Meaning::Kind::kErr:
        return meaning.js;
      case Meaning::Kind::kHost:
        // Under Option Explicit a name the page does not have either is VBScript's error 500.
        return (optionExplicit_ ? "R.hx(" : "R.h(") + meaning.js + ScopeArg() + ")";
    }
    return "void 0";
  }

  std::string CallValue(const Expr& call) {
    const Expr& callee = *call.left;
    if (callee.kind == Expr::Kind::kName) {
      const Meaning meaning = Resolve(callee.text);
      switch (meaning.kind) {
        case Meaning::Kind::kCell:
        case Meaning::Kind::kField:
        case Meaning::Kind::kConstant:
          return "R.i(" + meaning.js + ".v," + Values(call.args) + ")";
        case Meaning::Kind::kMember:
          return "R.om(M," + meaning.js + ",[" + Refs(call.args) + "])";
        case Meaning::Kind::kUndeclared:
          return meaning.js;
        case Meaning::Kind::kReturn:
          // f(args) inside f is f called again.
          return "(G.p." + Ident(LowerName(callee.text)) + "||R.np(" + JsString(callee.text) + "))(" +
                 Refs(call.args) + ")";
        case Meaning::Kind::kProcedure:
          return meaning.js + "(" + Refs(call.args) + ")";
        case Meaning::Kind::kBuiltinFunction: {
          if (const std::string compiled = RunTimeCompile(callee.text, call.args); !compiled.empty())
            return compiled;
          std::string args = Values(call.args);
          return meaning.js + "(" + args.substr(1, args.size() - 2) + ")";
        }
        case Meaning::Kind::kBuiltinConstant:
        case Meaning::Kind::kErr:
          return "R.i(" + meaning.js + "," + Values(call.args) + ")";
        case Meaning::Kind::kHost:
          return "R.hc(" + meaning.js + ",[" + Refs(call.args) + "]" + ScopeArg() + ")";
      }
    }
    if (callee.kind == Expr::Kind::kMember) {
      if (OwnMember(callee)) return "R.om(M," + JsString(callee.text) + ",[" + Refs(call.args) + "])";
      return "R.m(" + ObjectOf(callee) + "," + JsString(callee.text) + ",[" + Refs(call.args) + "])";
    }
    return "R.i(" + Value(callee) + "," + Values(call.args) + ")";
  }

  // The cell an argument passes to a procedure's parameter: the variable's or the element's own
  // when it is one (ByRef), a new cell with the value otherwise.
  std::string Ref(const Expr& expr) {
    if (expr.kind == Expr::Kind::kName) {
      const Meaning meaning = Resolve(expr.text);
      if (meaning.kind == Meaning::Kind::kCell || meaning.kind == Meaning::Kind::kReturn ||
          meaning.kind == Meaning::Kind::kField)
        return meaning.js;
      if (meaning.kind == Meaning::Kind::kHost && !optionExplicit_)
        return "R.hr(" + meaning.js + ScopeArg() + ")";
    }
    if (expr.kind == Expr::Kind::kCall && expr.left->kind == Expr::Kind::kName) {
      const Meaning meaning = Resolve(expr.left->text);
      if (meaning.kind == Meaning::Kind::kCell || meaning.kind == Meaning::Kind::kField)
        return "R.er(" + meaning.js + "," + Values(expr.args) + ")";
    }
    return "R.c(" + Value(expr) + ")";
  }

  // Execute, ExecuteGlobal and Eval: their text compiled as the page runs, in this scope's
  // locals (Execute, Eval) or at the global level (ExecuteGlobal); "" for another built-in.
  std::string RunTimeCompile(const std::string& name, const ExprList& args) {
    const std::string lower = LowerName(name);
    const char* function = lower == "execute"         ? "ex"
                           : lower == "executeglobal" ? "exg"
                           : lower == "eval"          ? "ev"
                                                      : nullptr;
    if (!function) return "";
    std::string values = Values(args);
    const std::string scope = lower == "executeglobal" || scope_.empty() ? "null" : scope_;
    return std::string("R.") + function + "(" + scope + "," + values + ")";
  }

  // --- statements ---------------------------------------------------------------------------

  std::string Condition(const Expr& expr) {
    // Under On Error Resume Next a condition that fails goes on into the block, as VBScript's
    // next statement is the block's first.
    if (resumeNext_) return "R.tq(()=>" + Value(expr) + ",$oe)";
    return "R.t(" + Value(expr) + ")";
  }

  std::string Statement(const Stmt& stmt) {
    std::string body = StatementBody(stmt);
    if (body.empty()) return "";
    std::string out = "R.l=" + std::to_string(Line(stmt.at)) + ";" + body;
    if (resumeNext_) out = "try{" + out + "}catch($e){R.trap($e,$oe)}";
    return out + "\n";
  }

  std::string AssignTo(const Expr& target, const std::string& value, bool set) {
    const char* convert = set ? "R.set(" : "R.let(";
    if (target.kind == Expr::Kind::kName) {
      const Meaning meaning = Resolve(target.text);
      switch (meaning.kind) {
        case Meaning::Kind::kCell:
        case Meaning::Kind::kField:
        case Meaning::Kind::kReturn:
          // Set lets go of the object the variable held (a class's Class_Terminate).
          if (set) return "R.st(" + meaning.js + "," + value + ");";
          return meaning.js + ".v=" + convert + value + ");";
        case Meaning::Kind::kMember:
          return "R.os(M," + meaning.js + ",[]," + value + "," + (set ? "1" : "0") + ");";
        case Meaning::Kind::kUndeclared:
          return meaning.js + ";";
        case Meaning::Kind::kHost:
          return std::string("R.hs(") + meaning.js + "," + convert + value + ")," + (set ? "1" : "0") +
                 (scope_.empty() && !runTimeText_ ? "" : "," + (scope_.empty() ? "null" : scope_)) +
                 (runTimeText_ ? ",1" : "") + ");";
        default:
          return "R.illegal(" + JsString(target.text) + ");";
      }
    }
    if (target.kind == Expr::Kind::kMember) {
      if (OwnMember(target))
        return "R.os(M," + JsString(target.text) + ",[]," + value + "," + (set ? "1" : "0") + ");";
      return std::string("R.s(") + ObjectOf(target) + "," + JsString(target.text) + "," + convert + value +
             ")," + (set ? "1" : "0") + ");";
    }
    // target.kind == kCall: an element, or an indexed property
    const Expr& callee = *target.left;
    if (callee.kind == Expr::Kind::kName) {
      const Meaning meaning = Resolve(callee.text);
      if (meaning.kind == Meaning::Kind::kCell || meaning.kind == Meaning::Kind::kReturn ||
          meaning.kind == Meaning::Kind::kField)
        return "R.si(" + meaning.js + ".v," + Values(target.args) + "," + convert + value + "));";
      if (meaning.kind == Meaning::Kind::kMember)
        return "R.os(M," + meaning.js + "," + Values(target.args) + "," + value + "," + (set ? "1" : "0") +
               ");";
      if (meaning.kind == Meaning::Kind::kUndeclared) return meaning.js + ";";
      if (meaning.kind == Meaning::Kind::kHost)
        return "R.si(R.h(" + meaning.js + ScopeArg() + ")," + Values(target.args) + "," + convert + value +
               "));";
      return "R.illegal(" + JsString(callee.text) + ");";
    }
    if (callee.kind == Expr::Kind::kMember) {
      if (OwnMember(callee))
        return "R.os(M," + JsString(callee.text) + "," + Values(target.args) + "," + value + "," +
               (set ? "1" : "0") + ");";
      return "R.sm(" + ObjectOf(callee) + "," + JsString(callee.text) + "," + Values(target.args) + "," +
             convert + value + ")," + (set ? "1" : "0") + ");";
    }
    return "R.si(" + Value(callee) + "," + Values(target.args) + "," + convert + value + "));";
  }

  std::string CellOf(const Expr& name) {
    const Meaning meaning = Resolve(name.text);
    if (meaning.kind == Meaning::Kind::kCell || meaning.kind == Meaning::Kind::kReturn ||
        meaning.kind == Meaning::Kind::kField)
      return meaning.js;
    if (meaning.kind == Meaning::Kind::kUndeclared) return "{v:" + meaning.js + "}";
    if (meaning.kind == Meaning::Kind::kHost) return "R.hr(" + meaning.js + ScopeArg() + ",1)";
    return "R.illegalCell(" + JsString(name.text) + ")";
  }

  std::string CallStatement(const Stmt& stmt) {
    const Expr& callee = *stmt.target;
    if (callee.kind == Expr::Kind::kName) {
      const Meaning meaning = Resolve(callee.text);
      switch (meaning.kind) {
        case Meaning::Kind::kProcedure:
          return meaning.js + "(" + Refs(stmt.args) + ");";
        case Meaning::Kind::kReturn:
          return "(G.p." + Ident(LowerName(callee.text)) + "||R.np(" + JsString(callee.text) + "))(" +
                 Refs(stmt.args) + ");";
        case Meaning::Kind::kBuiltinFunction: {
          if (const std::string compiled = RunTimeCompile(callee.text, stmt.args); !compiled.empty())
            return compiled + ";";
          std::string args = Values(stmt.args);
          return meaning.js + "(" + args.substr(1, args.size() - 2) + ");";
        }
        case Meaning::Kind::kHost:
          return "R.hc(" + meaning.js + ",[" + Refs(stmt.args) + "]" + ScopeArg() + ");";
        case Meaning::Kind::kMember:
          return "R.om(M," + meaning.js + ",[" + Refs(stmt.args) + "]);";
        case Meaning::Kind::kUndeclared:
          return meaning.js + ";";
        case Meaning::Kind::kCell:
        case Meaning::Kind::kField:
        case Meaning::Kind::kConstant:
          return "R.i(" + meaning.js + ".v," + Values(stmt.args) + ");";
        case Meaning::Kind::kBuiltinConstant:
        case Meaning::Kind::kErr:
          return "R.i(" + meaning.js + "," + Values(stmt.args) + ");";
      }
    }
    if (callee.kind == Expr::Kind::kMember) {
      if (OwnMember(callee)) return "R.om(M," + JsString(callee.text) + ",[" + Refs(stmt.args) + "]);";
      return "R.m(" + ObjectOf(callee) + "," + JsString(callee.text) + ",[" + Refs(stmt.args) + "]);";
    }
    return "R.i(" + Value(callee) + "," + Values(stmt.args) + ");";
  }

  std::string Body(const Block& block) { return "{\n" + Statements(block) + "}"; }

  std::string LabelFor(const char* kind) {
    for (auto it = loops_.rbegin(); it != loops_.rend(); ++it)
      if (it->kind == kind) return it->label;
    return "";
  }

  std::string LoopBody(const char* kind, const std::string& label, const Block& block) {
    loops_.push_back({kind, label});
    std::string body = Body(block);
    loops_.pop_back();
    return body;
  }

  std::string StatementBody(const Stmt& stmt) {
    switch (stmt.kind) {
      case Stmt::Kind::kAssign:
        return AssignTo(*stmt.target, Value(*stmt.value), false);
      case Stmt::Kind::kSet:
        return AssignTo(*stmt.target, Value(*stmt.value), true);
      case Stmt::Kind::kCall:
        return CallStatement(stmt);
      case Stmt::Kind::kDim:
      case Stmt::Kind::kConst:
      case Stmt::Kind::kOptionExplicit:
      case Stmt::Kind::kNothing:
        return "";
      case Stmt::Kind::kReDim: {
        std::string out;
        for (const Declared& declared : stmt.names) {
          Expr name;
          name.kind = Expr::Kind::kName;
          name.text = declared.name;
          const std::string cell = CellOf(name);
          out += cell + ".v=R.redim(" + cell + ".v," + Values(declared.bounds) + "," +
                 (stmt.preserve ? "true" : "false") + ");";
        }
        return out;
      }
      case Stmt::Kind::kErase:
        return "R.erase(" + CellOf(*stmt.target) + ");";
      case Stmt::Kind::kIf: {
        std::string out = "if(" + Condition(*stmt.condition) + ")" + Body(stmt.body);
        for (const ElseIf& branch : stmt.elseIfs)
          out += "else if(" + Condition(*branch.condition) + ")" + Body(branch.body);
        if (!stmt.elseBody.empty()) out += "else" + Body(stmt.elseBody);
        return out;
      }
      case Stmt::Kind::kSelect: {
        const std::string value = Temp("s");
        std::string out = "{const " + value + "=R.sel(" + Value(*stmt.value) + ");";
        const int selectHard = Hard(*stmt.value) ? 1 : 0;
        bool first = true;
        for (const CaseClause& clause : stmt.cases) {
          if (clause.values.empty()) {
            out += (first ? "" : "else") + Body(clause.body);
            break;
          }
          std::string test;
          for (const ExprPtr& option : clause.values) {
            const int hard = selectHard | (Hard(*option) ? 2 : 0);
            test += (test.empty() ? "" : "||") + std::string("R.eq(") + value + "," + Value(*option) + "," +
                    std::to_string(hard) + ")===true";
          }
          out += (first ? "if(" : "else if(") + test + ")" + Body(clause.body);
          first = false;
        }
        return out + "}";
      }
      case Stmt::Kind::kFor: {
        const std::string cell = CellOf(*stmt.target);
        const std::string from = Temp("f"), to = Temp("t"), step = Temp("p"), label = Temp("L");
        std::string out = "{const " + from + "=" + Value(*stmt.from) + "," + to + "=R.forTo(" +
                          Value(*stmt.to) + ")," + step + "=" +
                          (stmt.step ? "R.forTo(" + Value(*stmt.step) + ")" : std::string("1")) + ";" + cell +
                          ".v=R.forFrom(" + from + ");";
        out += label + ":for(;R.forOn(" + cell + ".v," + to + "," + step + ");" + cell + ".v=R.add(" + cell +
               ".v," + step + "))" + LoopBody("for", label, stmt.body) + "}";
        return out;
      }
      case Stmt::Kind::kForEach: {
        const std::string cell = CellOf(*stmt.target);
        const std::string item = Temp("e"), label = Temp("L");
        // Leaving by Exit For keeps the variable; running out sets it to Empty.
        return label + ":{for(const " + item + " of R.each(" + Value(*stmt.value) + ")){" + cell +
               ".v=" + item + ";" + LoopBody("for", label, stmt.body) + "}" + cell + ".v=void 0;}";
      }
      case Stmt::Kind::kDo: {
        const std::string label = Temp("L");
        std::string test;
        if (stmt.condition) {
          test = Condition(*stmt.condition);
          if (stmt.until) test = "!" + test;
        }
        if (!stmt.condition) return label + ":for(;;)" + LoopBody("do", label, stmt.body);
        if (stmt.testAtEnd) return label + ":do" + LoopBody("do", label, stmt.body) + "while(" + test + ");";
        return label + ":while(" + test + ")" + LoopBody("do", label, stmt.body);
      }
      case Stmt::Kind::kWhile: {
        // While ... Wend has no Exit: an Exit Do inside leaves the Do around it.
        return "while(" + Condition(*stmt.condition) + ")" + Body(stmt.body);
      }
      case Stmt::Kind::kWith: {
        const std::string object = Temp("w");
        std::string out = "{const " + object + "=" + Value(*stmt.value) + ";";
        withs_.push_back(object);
        out += Statements(stmt.body);
        withs_.pop_back();
        return out + "}";
      }
      case Stmt::Kind::kExit: {
        if (stmt.text == "sub" || stmt.text == "function" || stmt.text == "property") {
          if (!procedure_) return "return;";
          return procedure_->isFunction ? "return $r.v;" : "return;";
        }
        const std::string label = LabelFor(stmt.text.c_str());
        if (label.empty()) return "";
        return "break " + label + ";";
      }
      case Stmt::Kind::kOnErrorResumeNext:
        return "$oe=true;R.err.clear();";
      case Stmt::Kind::kOnErrorGoto0:
        return "$oe=false;R.err.clear();";
    }
    return "";
  }

  const Symbols& globals_;
  const Symbols* locals_;
  const Procedure* procedure_;
  bool optionExplicit_;
  int firstLine_;
  std::string me_;
  const Symbols* members_ = nullptr;
  std::string scope_;
  std::string localPrefix_ = "v_";
  bool runTimeText_ = false;
  bool resumeNext_ = false;
  int temps_ = 0;
  std::vector<std::string> withs_;
  std::vector<Loop> loops_;
};

// A declared variable's first value: Empty, an array as Dim makes it, or a constant's value.
std::string Initial(const Symbol& symbol, ScopeCompiler& scope) {
  if (symbol.kind == Symbol::Kind::kConstant && symbol.declared && symbol.declared->value)
    return scope.ConstantValue(*symbol.declared->value);
  if (symbol.declared && symbol.declared->isArray && !symbol.declared->byVal) {
    if (symbol.declared->bounds.empty()) return "R.da()";
    std::string bounds;
    for (const ExprPtr& bound : symbol.declared->bounds)
      bounds += (bounds.empty() ? "" : ",") + Number(bound->number);
    return "R.fa([" + bounds + "])";
  }
  return "";
}

bool IsParameter(const Procedure& procedure, const std::string& lower) {
  for (const Declared& param : procedure.params)
    if (LowerName(param.name) == lower) return true;
  return false;
}

// The events IE bound to a procedure named NAME_EVENT.
bool IsEventName(const std::string& lower) {
  static constexpr const char* kEvents[] = {
      "onclick",       "ondblclick",    "onmousedown",    "onmouseup",
      "onmouseover",   "onmouseout",    "onmousemove",    "onkeydown",
      "onkeyup",       "onkeypress",    "onchange",       "onfocus",
      "onblur",        "onsubmit",      "onreset",        "onselect",
      "onload",        "onunload",      "onbeforeunload", "onresize",
      "onscroll",      "onerror",       "onabort",        "onhelp",
      "oncontextmenu", "onselectstart", "ondragstart",    "onreadystatechange",
      "onbeforeprint", "onafterprint",  "onfocusin",      "onfocusout",
      "onmouseenter",  "onmouseleave",  "onmousewheel",   "fscommand"};
  for (const char* event : kEvents)
    if (lower == event) return true;
  return false;
}

// The object of a scope's locals by name, for Execute and Eval: its parameters, what it
// declares, its return value's cell under its name, and the object Me.
std::string RunTimeScopeObject(const Symbols& locals, const Procedure* procedure, const std::string& me) {
  std::string out = "{";
  bool first = true;
  for (const auto& [lower, symbol] : locals) {
    if (symbol.kind == Symbol::Kind::kConstant) continue;
    out += std::string(first ? "" : ",") + Ident(lower) + ":v_" + Ident(lower);
    first = false;
  }
  if (procedure && procedure->isFunction) {
    out += std::string(first ? "" : ",") + Ident(LowerName(procedure->name)) + ":$r";
    first = false;
  }
  if (!me.empty()) out += std::string(first ? "" : ",") + "$me:" + me;
  return out + "}";
}

// A procedure's function: function (a0, a1...) for one of the page's, function (M, a0...) for a
// class's method, M its object.
std::string FunctionCode(const Procedure& procedure, const Symbols& globals, const Symbols* members,
                         bool optionExplicit, int firstLine) {
  const Symbols locals = LocalSymbols(procedure, globals, members);
  ScopeCompiler scope(globals, &locals, &procedure, optionExplicit, firstLine, false);
  if (members) scope.SetClass(members);
  std::string out = "function(";
  if (members) out += procedure.params.empty() ? "M" : "M,";
  for (std::size_t i = 0; i < procedure.params.size(); ++i) out += (i ? ",a" : "a") + std::to_string(i);
  out += "){if(arguments.length!==" + std::to_string(procedure.params.size() + (members ? 1 : 0)) +
         ")R.argc(" + JsString(procedure.name) + ");";
  for (std::size_t i = 0; i < procedure.params.size(); ++i) {
    const Declared& param = procedure.params[i];
    const std::string name = "v_" + Ident(LowerName(param.name));
    out += "var " + name + "=" +
           (param.byVal ? "R.c(R.cp(a" + std::to_string(i) + ".v))" : "a" + std::to_string(i)) + ";";
  }
  if (procedure.isFunction) out += "var $r=R.c();";
  for (const auto& [lower, symbol] : locals) {
    if (IsParameter(procedure, lower)) continue;
    out += "var v_" + Ident(lower) + "=R.c(" + Initial(symbol, scope) + ");";
  }
  if (CallsRunTimeCompile(procedure.body, globals)) {
    out += "var $L=" + RunTimeScopeObject(locals, &procedure, members ? "M" : "") + ";";
    scope.SetRunTimeScope("$L");
  }
  const bool resumeNext = ScopeCompiler::UsesResumeNext(procedure.body);
  if (resumeNext) out += "var $oe=false;";
  scope.SetResumeNext(resumeNext);
  out += "\n" + scope.Statements(procedure.body);
  if (procedure.isFunction) out += "return $r.v;";
  return out + "}";
}

std::string ProcedureCode(const Procedure& procedure, const Symbols& globals, bool optionExplicit,
                          int firstLine) {
  return "G.p." + Ident(LowerName(procedure.name)) + "=" +
         FunctionCode(procedure, globals, nullptr, optionExplicit, firstLine) + ";\n";
}

// R.cls(G, id, spelled, {f: fields' cells made for an object, p: the Public fields, m: the
// members by name, each accessor [function, public] (g Get or a Function, l Let, s Set, m a
// Sub), d: the default member}).
std::string ClassCode(const ClassDef& definition, const Symbols& globals, bool optionExplicit,
                      int firstLine) {
  const Symbols members = ClassMembers(definition);
  ScopeCompiler fieldScope(globals, nullptr, nullptr, optionExplicit, firstLine, false);
  std::string fields = "function(M){", publicFields = "{";
  for (const Declared& field : definition.fields) {
    Symbol symbol;
    symbol.declared = &field;
    const std::string id = Ident(LowerName(field.name));
    fields += "M.$f." + id + "=R.c(" + Initial(symbol, fieldScope) + ");";
    if (!field.isPrivate) publicFields += (publicFields.size() > 1 ? "," : "") + id + ":1";
  }
  fields += "}";
  publicFields += "}";
  std::map<std::string, std::string> accessors;
  std::string defaultMember = "null";
  for (const Procedure& member : definition.members) {
    const std::string id = Ident(LowerName(member.name));
    const char* kind = member.kind == Procedure::Kind::kPropertyLet   ? "l"
                       : member.kind == Procedure::Kind::kPropertySet ? "s"
                       : member.kind == Procedure::Kind::kSub         ? "m"
                                                                      : "g";
    std::string& entry = accessors[id];
    entry += std::string(entry.empty() ? "" : ",") + kind + ":[" +
             FunctionCode(member, globals, &members, optionExplicit, firstLine) + "," +
             (member.isPrivate ? "0" : "1") + "]";
    if (member.isDefault) defaultMember = JsString(id);
  }
  std::string methods = "{";
  for (const auto& [id, entry] : accessors)
    methods += (methods.size() > 1 ? "," : "") + id + ":{" + entry + "}";
  methods += "}";
  return "R.cls(G," + JsString(Ident(LowerName(definition.name))) + "," + JsString(definition.name) +
         ",{f:" + fields + ",p:" + publicFields + ",m:" + methods + ",d:" + defaultMember + "});\n";
}

}  // namespace

PageCompiler::PageCompiler(std::vector<ScriptSource> scripts) : scripts_(std::move(scripts)) {
  std::vector<const Program*> programs;
  for (const ScriptSource& script : scripts_) programs.push_back(script.program);
  globals_ = GlobalSymbols(programs);
}

std::string PageCompiler::Prelude() const {
  ScopeCompiler global(globals_, nullptr, nullptr, false, 1, false);
  std::string out = "__pubshellVbs.page(function(R,G){R.globals(G,[";
  bool first = true;
  for (const auto& [lower, symbol] : globals_) {
    if (symbol.kind == Symbol::Kind::kProcedure) continue;
    out +=
        std::string(first ? "" : ",") + "[" + JsString(Ident(lower)) + "," + JsString(symbol.spelled) + ",";
    const std::string initial = Initial(symbol, global);
    out += (initial.empty() ? "void 0" : initial) + "]";
    first = false;
  }
  out += "]);\n";
  for (std::size_t i = 0; i < scripts_.size(); ++i) {
    const ScriptSource& script = scripts_[i];
    if (script.kind != ScriptSource::Kind::kHandler) continue;
    Symbols locals;
    std::vector<Declared> params;
    for (const std::string& param : script.params) {
      Symbol symbol;
      symbol.spelled = param;
      locals[LowerName(param)] = symbol;
    }
    ScopeCompiler scope(globals_, &locals, nullptr, false, script.firstLine, true);
    out += "G.h[" + std::to_string(i) + "]=function(Me";
    for (std::size_t p = 0; p < script.params.size(); ++p) out += ",a" + std::to_string(p);
    out += "){";
    for (std::size_t p = 0; p < script.params.size(); ++p)
      out += "var v_" + Ident(LowerName(script.params[p])) + "=R.c(a" + std::to_string(p) + ");";
    if (CallsRunTimeCompile(script.program->statements, globals_)) {
      out += "var $L=" + RunTimeScopeObject(locals, nullptr, "Me") + ";";
      scope.SetRunTimeScope("$L");
    }
    const bool resumeNext = ScopeCompiler::UsesResumeNext(script.program->statements);
    if (resumeNext) out += "var $oe=false;";
    scope.SetResumeNext(resumeNext);
    out += "\n" + scope.Statements(script.program->statements) + "};\n";
  }
  return out + "});";
}

std::string PageCompiler::Block(std::size_t index) const {
  const ScriptSource& script = scripts_.at(index);
  const Program& program = *script.program;
  std::string out = "__pubshellVbs.block(function(R,G){\n";
  for (const Procedure& procedure : program.procedures)
    out += ProcedureCode(procedure, globals_, program.optionExplicit, script.firstLine);
  for (const ClassDef& definition : program.classes)
    out += ClassCode(definition, globals_, program.optionExplicit, script.firstLine);
  for (const Procedure& procedure : program.procedures) {
    const std::string lower = LowerName(procedure.name);
    const std::string id = JsString(Ident(lower));
    out += "R.expose(G," + id + "," + JsString(procedure.name) + ");";
    const std::size_t split = lower.rfind('_');
    if (split != std::string::npos && split > 0 && IsEventName(lower.substr(split + 1)))
      out += "R.named(G," + id + "," + JsString(procedure.name.substr(0, split)) + "," +
             JsString(lower.substr(split + 1)) + ");";
  }
  ScopeCompiler scope(globals_, nullptr, nullptr, program.optionExplicit, script.firstLine, false);
  const bool resumeNext = ScopeCompiler::UsesResumeNext(program.statements);
  if (resumeNext) out += "var $oe=false;";
  scope.SetResumeNext(resumeNext);
  out += "\n" + scope.Statements(program.statements);
  return out + "});";
}

namespace {

// The page's names as the text compiled as it runs sees them, with what the text declares at the
// global level.
Symbols RunTimeGlobals(const RunTimeScope& scope, const Program* program) {
  Symbols globals;
  for (const std::string& name : scope.globals) globals[LowerName(name)].spelled = name;
  for (const std::string& name : scope.procedures) {
    Symbol& symbol = globals[LowerName(name)];
    symbol.kind = Symbol::Kind::kProcedure;
    symbol.spelled = name;
  }
  if (program) {
    if (!scope.local)
      for (auto& [lower, symbol] : DeclaredSymbols(program->statements)) globals[lower] = symbol;
    for (const Procedure& procedure : program->procedures) {
      Symbol& symbol = globals[LowerName(procedure.name)];
      symbol = Symbol{};
      symbol.kind = Symbol::Kind::kProcedure;
      symbol.spelled = procedure.name;
      symbol.procedure = &procedure;
    }
  }
  return globals;
}

Symbols RunTimeLocals(const RunTimeScope& scope, const Block* block) {
  Symbols locals;
  for (const std::string& name : scope.locals) locals[LowerName(name)].spelled = name;
  if (block)
    for (auto& [lower, symbol] : DeclaredSymbols(*block)) locals[lower] = symbol;
  return locals;
}

void SetUpRunTimeScope(ScopeCompiler& compiler, const RunTimeScope& scope) {
  if (scope.local) {
    compiler.SetRunTimeScope("L");
    compiler.SetRunTimeText("L.", "(L.$me||R.me())");
  } else {
    compiler.SetRunTimeText("v_", "R.me()");
  }
}

}  // namespace

std::string CompileRunTimeProgram(const Program& program, const RunTimeScope& scope) {
  const Symbols globals = RunTimeGlobals(scope, &program);
  const Symbols locals = RunTimeLocals(scope, &program.statements);
  std::string out = "(function(R,G,L){\n";
  for (const Procedure& procedure : program.procedures)
    out += ProcedureCode(procedure, globals, program.optionExplicit, 1);
  for (const ClassDef& definition : program.classes)
    out += ClassCode(definition, globals, program.optionExplicit, 1);
  for (const Procedure& procedure : program.procedures)
    out += "R.expose(G," + JsString(Ident(LowerName(procedure.name))) + "," + JsString(procedure.name) + ");";
  ScopeCompiler compiler(globals, scope.local ? &locals : nullptr, nullptr, program.optionExplicit, 1, false);
  SetUpRunTimeScope(compiler, scope);
  // What the text declares is made where it runs, unless the scope has it already.
  for (const auto& [lower, symbol] : DeclaredSymbols(program.statements)) {
    const std::string initial = Initial(symbol, compiler);
    if (scope.local)
      out += "R.dl(L," + JsString(Ident(lower)) + "," + (initial.empty() ? "void 0" : initial) + ");";
    else
      out += "R.dg(G," + JsString(Ident(lower)) + "," + JsString(symbol.spelled) + "," +
             (initial.empty() ? "void 0" : initial) + ");";
  }
  const bool resumeNext = ScopeCompiler::UsesResumeNext(program.statements);
  if (resumeNext) out += "var $oe=false;";
  compiler.SetResumeNext(resumeNext);
  out += "\n" + compiler.Statements(program.statements);
  return out + "})";
}

std::string CompileRunTimeExpression(const Expr& expression, const RunTimeScope& scope) {
  const Symbols globals = RunTimeGlobals(scope, nullptr);
  const Symbols locals = RunTimeLocals(scope, nullptr);
  ScopeCompiler compiler(globals, scope.local ? &locals : nullptr, nullptr, false, 1, false);
  SetUpRunTimeScope(compiler, scope);
  return "(function(R,G,L){return " + compiler.ConstantValue(expression) + ";})";
}

}  // namespace pubshell::vbs
