// SPDX-License-Identifier: Apache-2.0
#include "pages/VbsParser.h"

#include <initializer_list>
#include <utility>

#include "pages/VbsLexer.h"

namespace pubshell::vbs {

namespace {

// Thrown inside the parser only; Parse turns it into the refusal.
struct Refusal {
  Finding finding;
};

// Words that are never a variable's name.
bool IsReserved(const std::string& lower) {
  static constexpr const char* kReserved[] = {
      "and",      "byref",    "byval",  "call",  "case",    "class",  "const", "dim",    "do",
      "each",     "else",     "elseif", "empty", "end",     "eqv",    "erase", "exit",   "false",
      "for",      "function", "goto",   "if",    "imp",     "in",     "is",    "loop",   "me",
      "mod",      "new",      "next",   "not",   "nothing", "null",   "on",    "option", "or",
      "preserve", "private",  "public", "redim", "resume",  "select", "set",   "sub",    "then",
      "to",       "true",     "until",  "wend",  "while",   "with",   "xor"};
  for (const char* word : kReserved)
    if (lower == word) return true;
  return false;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  // An expression alone (Eval's text), to the end of the text.
  ExprPtr RunExpression() {
    SkipEnds();
    ExprPtr expr = Expression();
    SkipEnds();
    if (!AtEnd()) Fail("expected the end of the statement");
    return expr;
  }

  Program Run() {
    Program program;
    SkipEnds();
    if (IsWord("option")) {
      const Position at = Take().at;
      ExpectWord("explicit");
      (void)at;
      program.optionExplicit = true;
      EndOfStatement();
    }
    while (!AtEnd()) {
      if (IsWord("class")) {
        program.classes.push_back(ClassDefinition());
      } else if (IsProcedureStart()) {
        if (IsWord("property") || IsWord("property", 1) || IsWord("property", 2))
          Fail("Property outside a class");
        program.procedures.push_back(ProcedureDefinition());
      } else {
        ParseStatementInto(program.statements, Context::kTop);
      }
      SkipEnds();
    }
    return program;
  }

 private:
  enum class Context { kTop, kProcedure };

  // --- tokens -------------------------------------------------------------------------------

  const Token& Peek(std::size_t ahead = 0) const {
    const std::size_t at = i_ + ahead;
    return at < t_.size() ? t_[at] : t_.back();
  }
  const Token& Take() {
    const Token& token = Peek();
    if (i_ < t_.size() - 1) ++i_;
    return token;
  }
  bool AtEnd() const { return Peek().kind == Token::Kind::kEnd; }
  bool IsEnd(std::size_t ahead = 0) const {
    const Token::Kind kind = Peek(ahead).kind;
    return kind == Token::Kind::kEndOfStatement || kind == Token::Kind::kEnd;
  }
  bool IsWord(const char* word, std::size_t ahead = 0) const {
    const Token& token = Peek(ahead);
    return token.kind == Token::Kind::kName && !token.bracketed && token.lower == word;
  }
  bool IsOp(const char* op, std::size_t ahead = 0) const {
    const Token& token = Peek(ahead);
    return token.kind == Token::Kind::kOperator && token.text == op;
  }
  bool TakeWord(const char* word) {
    if (!IsWord(word)) return false;
    Take();
    return true;
  }
  bool TakeOp(const char* op) {
    if (!IsOp(op)) return false;
    Take();
    return true;
  }

  [[noreturn]] void Fail(const std::string& what) const { Fail(what, Peek().at); }
  [[noreturn]] static void Fail(const std::string& what, Position at) {
    throw Refusal{Finding{Finding::Kind::kSyntax, at, what}};
  }

  void ExpectWord(const char* word) {
    if (!TakeWord(word)) Fail(std::string("expected '") + word + "'");
  }
  void ExpectOp(const char* op) {
    if (!TakeOp(op)) Fail(std::string("expected '") + op + "'");
  }
  void SkipEnds() {
    while (Peek().kind == Token::Kind::kEndOfStatement) Take();
  }
  void EndOfStatement() {
    if (Peek().kind == Token::Kind::kEndOfStatement) {
      Take();
      return;
    }
    if (AtEnd()) return;
    Fail("expected the end of the statement");
  }

  std::string Name(const char* what) {
    const Token& token = Peek();
    if (token.kind != Token::Kind::kName || (!token.bracketed && IsReserved(token.lower)))
      Fail(std::string("expected ") + what);
    return Take().text;
  }

  // --- procedures ---------------------------------------------------------------------------

  bool IsProcedureStart() const {
    std::size_t ahead = 0;
    if (IsWord("public") || IsWord("private")) {
      ahead = 1;
      if (IsWord("default", 1)) ahead = 2;
    }
    return IsWord("sub", ahead) || IsWord("function", ahead) || IsWord("property", ahead);
  }

  Procedure ProcedureDefinition() {
    Procedure procedure;
    if (TakeWord("private")) {
      procedure.isPrivate = true;
    } else if (TakeWord("public")) {
      procedure.isDefault = TakeWord("default");
    }
    const Position at = Peek().at;
    if (IsWord("class")) Fail("a class inside a procedure or a class", at);
    procedure.at = at;
    const char* closing = "sub";
    if (TakeWord("property")) {
      closing = "property";
      if (TakeWord("get")) {
        procedure.kind = Procedure::Kind::kPropertyGet;
        procedure.isFunction = true;
      } else if (TakeWord("let")) {
        procedure.kind = Procedure::Kind::kPropertyLet;
      } else if (TakeWord("set")) {
        procedure.kind = Procedure::Kind::kPropertySet;
      } else {
        Fail("expected Get, Let or Set after Property");
      }
    } else {
      procedure.isFunction = IsWord("function");
      procedure.kind = procedure.isFunction ? Procedure::Kind::kFunction : Procedure::Kind::kSub;
      if (procedure.isFunction) closing = "function";
      Take();
    }
    procedure.name = Name("the procedure's name");
    if (TakeOp("(")) {
      if (!TakeOp(")")) {
        do {
          Declared param;
          if (TakeWord("byval")) {
            param.byVal = true;
          } else {
            TakeWord("byref");
          }
          param.at = Peek().at;
          param.name = Name("a parameter's name");
          if (TakeOp("(")) {
            ExpectOp(")");
            param.isArray = true;
          }
          procedure.params.push_back(std::move(param));
        } while (TakeOp(","));
        ExpectOp(")");
      }
    }
    if ((procedure.kind == Procedure::Kind::kPropertyLet ||
         procedure.kind == Procedure::Kind::kPropertySet) &&
        procedure.params.empty())
      Fail("a Property Let or Set without its value's parameter", procedure.at);
    procedure.body = BlockUntil({}, closing, Context::kProcedure);
    ExpectWord("end");
    ExpectWord(closing);
    EndOfStatement();
    return procedure;
  }

  // Class NAME, its fields and members, End Class.
  ClassDef ClassDefinition() {
    ClassDef definition;
    definition.at = Take().at;
    definition.name = Name("a class's name");
    EndOfStatement();
    SkipEnds();
    while (!(IsWord("end") && IsWord("class", 1))) {
      if (AtEnd()) Fail("expected 'End Class'");
      std::size_t ahead = 0;
      if (IsWord("public") || IsWord("private")) ahead = IsWord("default", 1) ? 2 : 1;
      if (IsWord("sub", ahead) || IsWord("function", ahead) || IsWord("property", ahead)) {
        definition.members.push_back(ProcedureDefinition());
        SkipEnds();
        continue;
      }
      bool isPrivate = false;
      if (TakeWord("private")) {
        isPrivate = true;
      } else if (!TakeWord("public") && !TakeWord("dim")) {
        Fail("expected a field, a method or a property of the class");
      }
      if (IsWord("const")) Fail("Const inside a class");
      StmtPtr fields = Declarations(Stmt::Kind::kDim, Peek().at);
      for (Declared& field : fields->names) {
        field.isPrivate = isPrivate;
        definition.fields.push_back(std::move(field));
      }
      EndOfStatement();
      SkipEnds();
    }
    Take();
    Take();
    EndOfStatement();
    return definition;
  }

  // --- blocks -------------------------------------------------------------------------------

  // Whether the tokens ahead begin one of the words that end a block: "end <word>" for
  // endWord, or a word of stops.
  bool AtBlockEnd(std::initializer_list<const char*> stops, const char* endWord) const {
    if (endWord && IsWord("end") && IsWord(endWord, 1)) return true;
    for (const char* stop : stops)
      if (IsWord(stop)) return true;
    return false;
  }

  Block BlockUntil(std::initializer_list<const char*> stops, const char* endWord, Context context) {
    Block block;
    SkipEnds();
    while (!AtBlockEnd(stops, endWord)) {
      if (AtEnd())
        Fail(std::string("expected '") + (endWord ? std::string("End ") + endWord : *stops.begin()) + "'");
      if (IsProcedureStart() || IsWord("class")) Fail("a procedure or a class inside a block");
      ParseStatementInto(block, context, stops, endWord);
      SkipEnds();
    }
    return block;
  }

  // One statement and what ends it: its line's end, a colon, or (when the block allows it) the
  // word that ends the block on the same line ("Sub x() y = 1 End Sub").
  void ParseStatementInto(Block& block, Context context, std::initializer_list<const char*> stops = {},
                          const char* endWord = nullptr) {
    block.push_back(Statement(context));
    if (IsEnd()) {
      EndOfStatement();
      return;
    }
    if (AtBlockEnd(stops, endWord)) return;
    Fail("expected the end of the statement");
  }

  StmtPtr NewStmt(Stmt::Kind kind, Position at) {
    auto stmt = std::make_unique<Stmt>();
    stmt->kind = kind;
    stmt->at = at;
    return stmt;
  }

  StmtPtr Statement(Context context) {
    const Token& token = Peek();
    const Position at = token.at;
    if (token.kind == Token::Kind::kName && !token.bracketed) {
      const std::string& w = token.lower;
      if (w == "dim") return Take(), Declarations(Stmt::Kind::kDim, at);
      if (w == "public" || w == "private") {
        if (context != Context::kTop) Fail("Public or Private inside a procedure");
        Take();
        if (TakeWord("const")) return Constants(at);
        return Declarations(Stmt::Kind::kDim, at);
      }
      if (w == "const") return Take(), Constants(at);
      if (w == "redim") return Take(), ReDim(at);
      if (w == "erase") {
        Take();
        auto stmt = NewStmt(Stmt::Kind::kErase, at);
        stmt->target = NameExpr();
        return stmt;
      }
      if (w == "if") return Take(), If(context, at);
      if (w == "select") return Take(), Select(context, at);
      if (w == "for") return Take(), For(context, at);
      if (w == "do") return Take(), Do(context, at);
      if (w == "while") return Take(), While(context, at);
      if (w == "with") return Take(), With(context, at);
      if (w == "exit") return Take(), Exit(at);
      if (w == "on") return Take(), OnError(at);
      if (w == "set") return Take(), SetStatement(at);
      if (w == "call") return Take(), CallStatement(at);
      if (w == "stop") return Take(), NewStmt(Stmt::Kind::kNothing, at);
      if (w == "option") Fail("Option Explicit after the first statement");
      if (w == "goto" || w == "gosub") Fail("GoTo");
      if (w == "let") Fail("Let");
      if (w == "class" || w == "sub" || w == "function") Fail("a procedure or a class inside a block");
      if (IsReserved(w) && w != "me") Fail("expected a statement");
    }
    if (token.kind == Token::Kind::kName || IsOp(".")) return AssignOrCall(at);
    Fail("expected a statement");
  }

  StmtPtr Declarations(Stmt::Kind kind, Position at) {
    auto stmt = NewStmt(kind, at);
    do {
      Declared declared;
      declared.at = Peek().at;
      declared.name = Name("a variable's name");
      if (TakeOp("(")) {
        declared.isArray = true;
        if (!TakeOp(")")) {
          do {
            const Token& bound = Peek();
            if (bound.kind != Token::Kind::kNumber || !bound.integral) Fail("expected an integer constant");
            declared.bounds.push_back(Literal(Take()));
          } while (TakeOp(","));
          ExpectOp(")");
        }
      }
      stmt->names.push_back(std::move(declared));
    } while (TakeOp(","));
    return stmt;
  }

  StmtPtr Constants(Position at) {
    auto stmt = NewStmt(Stmt::Kind::kConst, at);
    do {
      Declared declared;
      declared.at = Peek().at;
      declared.name = Name("a constant's name");
      ExpectOp("=");
      declared.value = Expression();
      stmt->names.push_back(std::move(declared));
    } while (TakeOp(","));
    return stmt;
  }

  StmtPtr ReDim(Position at) {
    auto stmt = NewStmt(Stmt::Kind::kReDim, at);
    stmt->preserve = TakeWord("preserve");
    do {
      Declared declared;
      declared.at = Peek().at;
      declared.name = Name("an array's name");
      declared.isArray = true;
      ExpectOp("(");
      do declared.bounds.push_back(Expression());
      while (TakeOp(","));
      ExpectOp(")");
      stmt->names.push_back(std::move(declared));
    } while (TakeOp(","));
    return stmt;
  }

  // If: the block form when nothing follows Then on its line, else the one-line form.
  StmtPtr If(Context context, Position at) {
    auto stmt = NewStmt(Stmt::Kind::kIf, at);
    stmt->condition = Expression();
    ExpectWord("then");
    if (!IsEnd()) {
      OneLineIf(*stmt, context);
      return stmt;
    }
    stmt->body = BlockUntil({"elseif", "else"}, "if", context);
    while (IsWord("elseif")) {
      ElseIf branch;
      branch.at = Take().at;
      branch.condition = Expression();
      ExpectWord("then");
      branch.body = BlockUntil({"elseif", "else"}, "if", context);
      stmt->elseIfs.push_back(std::move(branch));
    }
    if (TakeWord("else")) stmt->elseBody = BlockUntil({}, "if", context);
    ExpectWord("end");
    ExpectWord("if");
    return stmt;
  }

  // The statements of a one-line If and its Else, colons between them, up to the line's end.
  void OneLineIf(Stmt& stmt, Context context) {
    Block* into = &stmt.body;
    while (true) {
      if (IsWord("else") && into == &stmt.body) {
        Take();
        into = &stmt.elseBody;
        continue;
      }
      if (IsWord("end") && IsWord("if", 1)) {
        Take();
        Take();
        return;
      }
      if (IsEnd()) {
        // A colon goes on with the same line; the line's end closes the If.
        if (Peek().kind == Token::Kind::kEndOfStatement && Peek().text == ":" &&
            !(IsEnd(1) && Peek(1).kind == Token::Kind::kEnd)) {
          Take();
          if (IsEnd()) return;
          continue;
        }
        return;
      }
      if (IsWord("if")) {
        const Position at = Take().at;
        auto inner = NewStmt(Stmt::Kind::kIf, at);
        inner->condition = Expression();
        ExpectWord("then");
        if (IsEnd()) Fail("a block If inside a one-line If");
        OneLineIf(*inner, context);
        into->push_back(std::move(inner));
        return;
      }
      into->push_back(Statement(context));
      if (!IsEnd() && !IsWord("else") && !(IsWord("end") && IsWord("if", 1)))
        Fail("expected the end of the statement");
    }
  }

  StmtPtr Select(Context context, Position at) {
    ExpectWord("case");
    auto stmt = NewStmt(Stmt::Kind::kSelect, at);
    stmt->value = Expression();
    EndOfStatement();
    SkipEnds();
    bool sawElse = false;
    while (IsWord("case")) {
      CaseClause clause;
      clause.at = Take().at;
      if (TakeWord("else")) {
        sawElse = true;
      } else {
        if (sawElse) Fail("Case after Case Else");
        if (IsWord("is")) Fail("Case Is");
        do {
          clause.values.push_back(Expression());
          if (IsWord("to")) Fail("Case ... To");
        } while (TakeOp(","));
      }
      clause.body = BlockUntil({"case"}, "select", context);
      stmt->cases.push_back(std::move(clause));
    }
    ExpectWord("end");
    ExpectWord("select");
    return stmt;
  }

  StmtPtr For(Context context, Position at) {
    if (TakeWord("each")) {
      auto stmt = NewStmt(Stmt::Kind::kForEach, at);
      stmt->target = NameExpr();
      ExpectWord("in");
      stmt->value = Expression();
      stmt->body = BlockUntil({"next"}, nullptr, context);
      ExpectWord("next");
      return stmt;
    }
    auto stmt = NewStmt(Stmt::Kind::kFor, at);
    stmt->target = NameExpr();
    ExpectOp("=");
    stmt->from = Expression();
    ExpectWord("to");
    stmt->to = Expression();
    if (TakeWord("step")) stmt->step = Expression();
    stmt->body = BlockUntil({"next"}, nullptr, context);
    ExpectWord("next");
    return stmt;
  }

  StmtPtr Do(Context context, Position at) {
    auto stmt = NewStmt(Stmt::Kind::kDo, at);
    if (IsWord("while") || IsWord("until")) {
      stmt->until = Take().lower == "until";
      stmt->condition = Expression();
    }
    stmt->body = BlockUntil({"loop"}, nullptr, context);
    ExpectWord("loop");
    if (IsWord("while") || IsWord("until")) {
      if (stmt->condition) Fail("a condition at both ends of Do ... Loop");
      stmt->until = Take().lower == "until";
      stmt->condition = Expression();
      stmt->testAtEnd = true;
    }
    return stmt;
  }

  StmtPtr While(Context context, Position at) {
    auto stmt = NewStmt(Stmt::Kind::kWhile, at);
    stmt->condition = Expression();
    stmt->body = BlockUntil({"wend"}, nullptr, context);
    ExpectWord("wend");
    return stmt;
  }

  StmtPtr With(Context context, Position at) {
    auto stmt = NewStmt(Stmt::Kind::kWith, at);
    stmt->value = Expression();
    stmt->body = BlockUntil({}, "with", context);
    ExpectWord("end");
    ExpectWord("with");
    return stmt;
  }

  StmtPtr Exit(Position at) {
    auto stmt = NewStmt(Stmt::Kind::kExit, at);
    for (const char* what : {"do", "for", "sub", "function", "property"}) {
      if (TakeWord(what)) {
        stmt->text = what;
        return stmt;
      }
    }
    Fail("expected Do, For, Sub, Function or Property after Exit");
  }

  StmtPtr OnError(Position at) {
    ExpectWord("error");
    if (TakeWord("resume")) {
      ExpectWord("next");
      return NewStmt(Stmt::Kind::kOnErrorResumeNext, at);
    }
    ExpectWord("goto");
    const Token& zero = Peek();
    if (zero.kind != Token::Kind::kNumber || zero.number != 0) Fail("On Error GoTo other than 0");
    Take();
    return NewStmt(Stmt::Kind::kOnErrorGoto0, at);
  }

  StmtPtr SetStatement(Position at) {
    auto stmt = NewStmt(Stmt::Kind::kSet, at);
    stmt->target = Postfix(nullptr);
    CheckTarget(*stmt->target);
    ExpectOp("=");
    stmt->value = Expression();
    return stmt;
  }

  StmtPtr CallStatement(Position at) {
    auto stmt = NewStmt(Stmt::Kind::kCall, at);
    ExprPtr callee = Postfix(nullptr);
    if (callee->kind == Expr::Kind::kCall) {
      stmt->args = std::move(callee->args);
      stmt->target = std::move(callee->left);
    } else {
      stmt->target = std::move(callee);
    }
    return stmt;
  }

  static void CheckTarget(const Expr& target) {
    using K = Expr::Kind;
    if (target.kind != K::kName && target.kind != K::kMember && target.kind != K::kCall)
      Fail("expected a variable, an element or a property", target.at);
  }

  // An assignment (target = value), or a call written without Call: "name args" where a first
  // argument in parentheses is a value of its own ("f (x)" passes x by value) and "f(a, b)" is
  // IE's "cannot use parentheses when calling a Sub".
  StmtPtr AssignOrCall(Position at) {
    std::size_t lastParen = 0;
    ExprPtr head = Postfix(&lastParen);
    if (TakeOp("=")) {
      CheckTarget(*head);
      auto stmt = NewStmt(Stmt::Kind::kAssign, at);
      stmt->target = std::move(head);
      stmt->value = Expression();
      return stmt;
    }
    auto stmt = NewStmt(Stmt::Kind::kCall, at);
    const bool endsWithParens = head->kind == Expr::Kind::kCall && lastParen != 0;
    if (IsEnd() || IsWord("else") || IsWord("end")) {
      if (endsWithParens) {
        if (head->args.size() > 1) Fail("parentheses around the arguments of a Sub", head->at);
        stmt->target = std::move(head->left);
        if (head->args.size() == 1) {
          auto paren = std::make_unique<Expr>();
          paren->kind = Expr::Kind::kParen;
          paren->at = head->args[0]->at;
          paren->left = std::move(head->args[0]);
          stmt->args.push_back(std::move(paren));
        }
      } else {
        stmt->target = std::move(head);
      }
      return stmt;
    }
    if (endsWithParens) {
      // The parentheses began the first argument: read the arguments again from there.
      i_ = lastParen;
      stmt->target = std::move(head->left);
    } else {
      stmt->target = std::move(head);
    }
    do stmt->args.push_back(Expression());
    while (TakeOp(","));
    return stmt;
  }

  ExprPtr NameExpr() {
    auto expr = NewExpr(Expr::Kind::kName, Peek().at);
    expr->text = Name("a variable's name");
    return expr;
  }

  // --- expressions --------------------------------------------------------------------------

  static ExprPtr NewExpr(Expr::Kind kind, Position at) {
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->at = at;
    return expr;
  }

  static ExprPtr Binary(std::string op, ExprPtr left, ExprPtr right, Position at) {
    auto expr = NewExpr(Expr::Kind::kBinary, at);
    expr->text = std::move(op);
    expr->left = std::move(left);
    expr->right = std::move(right);
    return expr;
  }

  ExprPtr Expression() {
    if (++depth_ > kMaxDepth) Fail("an expression nested too deeply");
    ExprPtr expr = Imp();
    --depth_;
    return expr;
  }

  // Lowest to highest: Imp, Eqv, Xor, Or, And, Not, comparisons and Is, &, + -, Mod, \, * /,
  // unary - +, ^ (which takes the unary minus with it: -3^2 is 9).
  ExprPtr Imp() {
    ExprPtr left = Eqv();
    while (IsWord("imp")) {
      const Position at = Take().at;
      left = Binary("imp", std::move(left), Eqv(), at);
    }
    return left;
  }
  ExprPtr Eqv() {
    ExprPtr left = Xor();
    while (IsWord("eqv")) {
      const Position at = Take().at;
      left = Binary("eqv", std::move(left), Xor(), at);
    }
    return left;
  }
  ExprPtr Xor() {
    ExprPtr left = Or();
    while (IsWord("xor")) {
      const Position at = Take().at;
      left = Binary("xor", std::move(left), Or(), at);
    }
    return left;
  }
  ExprPtr Or() {
    ExprPtr left = And();
    while (IsWord("or")) {
      const Position at = Take().at;
      left = Binary("or", std::move(left), And(), at);
    }
    return left;
  }
  ExprPtr And() {
    ExprPtr left = Not();
    while (IsWord("and")) {
      const Position at = Take().at;
      left = Binary("and", std::move(left), Not(), at);
    }
    return left;
  }
  ExprPtr Not() {
    if (IsWord("not")) {
      const Position at = Take().at;
      if (++depth_ > kMaxDepth) Fail("an expression nested too deeply");
      auto expr = NewExpr(Expr::Kind::kUnary, at);
      expr->text = "not";
      expr->left = Not();
      --depth_;
      return expr;
    }
    return Comparison();
  }
  ExprPtr Comparison() {
    ExprPtr left = Concatenation();
    while (true) {
      const Position at = Peek().at;
      std::string op;
      for (const char* candidate : {"=", "<>", "<", ">", "<=", ">="})
        if (IsOp(candidate)) op = candidate;
      if (op.empty() && IsWord("is")) op = "is";
      if (op.empty()) return left;
      Take();
      left = Binary(op, std::move(left), Concatenation(), at);
    }
  }
  ExprPtr Concatenation() {
    ExprPtr left = Additive();
    while (IsOp("&")) {
      const Position at = Take().at;
      left = Binary("&", std::move(left), Additive(), at);
    }
    return left;
  }
  ExprPtr Additive() {
    ExprPtr left = Modulo();
    while (IsOp("+") || IsOp("-")) {
      const Token& op = Take();
      left = Binary(op.text, std::move(left), Modulo(), op.at);
    }
    return left;
  }
  ExprPtr Modulo() {
    ExprPtr left = IntegerDivision();
    while (IsWord("mod")) {
      const Position at = Take().at;
      left = Binary("mod", std::move(left), IntegerDivision(), at);
    }
    return left;
  }
  ExprPtr IntegerDivision() {
    ExprPtr left = Multiplicative();
    while (IsOp("\\")) {
      const Position at = Take().at;
      left = Binary("\\", std::move(left), Multiplicative(), at);
    }
    return left;
  }
  ExprPtr Multiplicative() {
    ExprPtr left = Power();
    while (IsOp("*") || IsOp("/")) {
      const Token& op = Take();
      left = Binary(op.text, std::move(left), Power(), op.at);
    }
    return left;
  }
  ExprPtr Power() {
    ExprPtr left = Unary();
    while (IsOp("^")) {
      const Position at = Take().at;
      left = Binary("^", std::move(left), Unary(), at);
    }
    return left;
  }
  ExprPtr Unary() {
    if (IsOp("-") || IsOp("+")) {
      const Token& op = Take();
      if (++depth_ > kMaxDepth) Fail("an expression nested too deeply");
      auto expr = NewExpr(Expr::Kind::kUnary, op.at);
      expr->text = op.text;
      expr->left = Unary();
      --depth_;
      return expr;
    }
    return Postfix(nullptr);
  }

  ExprPtr Literal(const Token& token) {
    auto expr = NewExpr(Expr::Kind::kNumber, token.at);
    expr->number = token.number;
    expr->integral = token.integral;
    expr->text = token.text;
    return expr;
  }

  ExprPtr Primary() {
    const Token& token = Peek();
    const Position at = token.at;
    switch (token.kind) {
      case Token::Kind::kNumber:
        return Literal(Take());
      case Token::Kind::kString: {
        auto expr = NewExpr(Expr::Kind::kString, at);
        expr->text = Take().text;
        return expr;
      }
      case Token::Kind::kDate: {
        auto expr = NewExpr(Expr::Kind::kDate, at);
        expr->text = Take().text;
        return expr;
      }
      case Token::Kind::kOperator:
        if (TakeOp("(")) {
          auto expr = NewExpr(Expr::Kind::kParen, at);
          expr->left = Expression();
          ExpectOp(")");
          return expr;
        }
        if (IsOp(".")) {
          // A member of the With statement's object.
          Take();
          auto expr = NewExpr(Expr::Kind::kMember, at);
          expr->text = MemberName();
          return expr;
        }
        Fail("expected a value");
      case Token::Kind::kName:
        break;
      default:
        Fail("expected a value");
    }
    if (!token.bracketed) {
      static constexpr std::pair<const char*, Expr::Kind> kWords[] = {
          {"true", Expr::Kind::kTrue}, {"false", Expr::Kind::kFalse},     {"empty", Expr::Kind::kEmpty},
          {"null", Expr::Kind::kNull}, {"nothing", Expr::Kind::kNothing}, {"me", Expr::Kind::kMe}};
      for (const auto& [word, kind] : kWords) {
        if (token.lower == word) {
          Take();
          return NewExpr(kind, at);
        }
      }
      if (token.lower == "new") {
        Take();
        auto expr = NewExpr(Expr::Kind::kNew, at);
        expr->text = Name("a class's name");
        return expr;
      }
      if (IsReserved(token.lower)) Fail("expected a value");
    }
    auto expr = NewExpr(Expr::Kind::kName, at);
    expr->text = Take().text;
    return expr;
  }

  std::string MemberName() {
    const Token& token = Peek();
    if (token.kind != Token::Kind::kName) Fail("expected a member's name");
    return Take().text;
  }

  // A value and its members and calls. lastParen, when given, is set to the token index of the
  // last '(' that opened a call or index, 0 when the last part was no call.
  ExprPtr Postfix(std::size_t* lastParen) {
    if (++depth_ > kMaxDepth) Fail("an expression nested too deeply");
    ExprPtr expr = Primary();
    if (lastParen) *lastParen = 0;
    while (true) {
      if (IsOp(".") && !Peek().spaceBefore && Peek(1).kind == Token::Kind::kName) {
        const Position at = Take().at;
        auto member = NewExpr(Expr::Kind::kMember, at);
        member->left = std::move(expr);
        member->text = MemberName();
        expr = std::move(member);
        if (lastParen) *lastParen = 0;
        continue;
      }
      if (IsOp("(")) {
        if (expr->kind == Expr::Kind::kNumber || expr->kind == Expr::Kind::kString) break;
        const std::size_t open = i_;
        Take();
        auto call = NewExpr(Expr::Kind::kCall, expr->at);
        call->left = std::move(expr);
        if (!TakeOp(")")) {
          do {
            if (IsOp(",") || IsOp(")")) Fail("an argument left out");
            call->args.push_back(Expression());
          } while (TakeOp(","));
          ExpectOp(")");
        }
        expr = std::move(call);
        if (lastParen) *lastParen = open;
        continue;
      }
      break;
    }
    --depth_;
    return expr;
  }

  static constexpr int kMaxDepth = 200;
  std::vector<Token> t_;
  std::size_t i_ = 0;
  int depth_ = 0;
};

}  // namespace

ParsedExpression ParseExpression(std::string_view source) {
  ParsedExpression parsed;
  Tokens tokens = Tokenize(source);
  if (tokens.error) {
    parsed.refused = tokens.error;
    return parsed;
  }
  try {
    parsed.expression = Parser(std::move(tokens.tokens)).RunExpression();
  } catch (const Refusal& refusal) {
    parsed.refused = refusal.finding;
  }
  return parsed;
}

Parsed Parse(std::string_view source) {
  Parsed parsed;
  Tokens tokens = Tokenize(source);
  if (tokens.error) {
    parsed.refused = tokens.error;
    return parsed;
  }
  try {
    parsed.program = Parser(std::move(tokens.tokens)).Run();
  } catch (const Refusal& refusal) {
    parsed.refused = refusal.finding;
  }
  return parsed;
}

}  // namespace pubshell::vbs
