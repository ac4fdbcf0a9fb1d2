// SPDX-License-Identifier: Apache-2.0
// The syntax tree of a VBScript 5.6 program, as the parser builds it and the checker and the
// compiler read it. Names keep the spelling written (VBScript folds case when it looks them up).
// Positions are the line and column (from 1) of the source the parser was given.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pubshell::vbs {

struct Position {
  int line = 1;
  int column = 1;
};

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprPtr>;

struct Expr {
  enum class Kind {
    kNumber,  // number, integral (a literal of no '.' and no exponent)
    kString,  // text
    kDate,    // text: what stood between the '#'
    kTrue,
    kFalse,
    kEmpty,
    kNull,
    kNothing,
    kMe,
    kName,    // text: the name
    kMember,  // object.text; object null for ".text" inside With
    kCall,    // callee(args): a call, an index or a default member
    kUnary,   // text: "-", "+", "not"; left
    kBinary,  // text: the operator in lower case ("+", "&", "mod", "and", "is", "<="...); left, right
    kParen,   // (left): a value of its own, never a reference
    kNew,     // New text
  };
  Kind kind = Kind::kEmpty;
  Position at;
  std::string text;
  double number = 0;
  bool integral = false;
  ExprPtr left, right;
  ExprList args;
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

// One name of Dim, ReDim, Const, or a parameter.
struct Declared {
  std::string name;
  Position at;
  bool isArray = false;    // Dim a() or a(3): an array
  ExprList bounds;         // Dim: number literals; ReDim: expressions
  ExprPtr value;           // Const
  bool byVal = false;      // a parameter
  bool isPrivate = false;  // a class's field declared Private
};

struct ElseIf {
  ExprPtr condition;
  Block body;
  Position at;
};

struct CaseClause {
  ExprList values;  // empty: Case Else
  Block body;
  Position at;
};

struct Stmt {
  enum class Kind {
    kAssign,   // target = value
    kSet,      // Set target = value
    kCall,     // target: the callee, args as written (parenthesised ones as kParen)
    kDim,      // names (Dim, Public, Private at a procedure's level or the top)
    kReDim,    // names, preserve
    kConst,    // names
    kErase,    // target
    kIf,       // condition, body, elseIfs, elseBody
    kSelect,   // value, cases
    kFor,      // name, from, to, step (null: 1), body
    kForEach,  // name, value (the collection), body
    kDo,       // condition (null: none), until, testAtEnd, body
    kWhile,    // condition, body (While ... Wend)
    kWith,     // value, body
    kExit,     // text: "do", "for", "sub", "function", "property"
    kOnErrorResumeNext,
    kOnErrorGoto0,
    kOptionExplicit,
    kNothing,  // Stop, and what the engine has nothing to do for
  };
  Kind kind = Kind::kNothing;
  Position at;
  std::string text;
  ExprPtr target, value, from, to, step, condition;
  ExprList args;
  std::vector<Declared> names;
  bool preserve = false, until = false, testAtEnd = false;
  Block body, elseBody;
  std::vector<ElseIf> elseIfs;
  std::vector<CaseClause> cases;
};

struct Procedure {
  enum class Kind { kSub, kFunction, kPropertyGet, kPropertyLet, kPropertySet };
  std::string name;
  Position at;
  Kind kind = Kind::kSub;
  bool isFunction = false;  // Function or Property Get: the name inside is the value returned
  bool isPrivate = false;   // a class's member declared Private
  bool isDefault = false;   // a class's Public Default member
  std::vector<Declared> params;
  Block body;
};

// Class NAME ... End Class: its fields (Dim, Public, Private) and its methods and properties.
struct ClassDef {
  std::string name;
  Position at;
  std::vector<Declared> fields;
  std::vector<Procedure> members;
};

// One script: its procedures and classes (VBScript defines them all before its first statement
// runs) and its statements, in order.
struct Program {
  std::vector<Procedure> procedures;
  std::vector<ClassDef> classes;
  Block statements;
  bool optionExplicit = false;
};

}  // namespace pubshell::vbs
