// SPDX-License-Identifier: Apache-2.0
#include "pages/ConditionalCompilation.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/AsciiText.h"
#include "pages/HtmlTags.h"

namespace pubshell {

namespace {

constexpr std::string_view kOn = "cc_on";

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// A value of a conditional-compilation expression: a number or a boolean, as JScript kept them;
// a variable never set is NaN.
struct Value {
  double number = std::numeric_limits<double>::quiet_NaN();
  bool isBoolean = false;

  static Value Number(double n) { return Value{n, false}; }
  static Value Boolean(bool b) { return Value{b ? 1.0 : 0.0, true}; }
  bool Truthy() const { return !std::isnan(number) && number != 0; }
};

std::string Format(const Value& value) {
  if (value.isBoolean) return value.number != 0 ? "true" : "false";
  if (std::isnan(value.number)) return "NaN";
  if (std::isinf(value.number)) return value.number > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value.number);
  return std::string(text, result.ptr);
}

std::int32_t ToInt32(double n) {
  if (!std::isfinite(n)) return 0;
  const double wrapped = std::fmod(std::trunc(n), 4294967296.0);
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
}

// The conditional-compilation state of one page: whether it is on, and its variables.
class Compiler {
 public:
  Compiler() {
    variables_["_win32"] = Value::Boolean(true);
    variables_["_x86"] = Value::Boolean(true);
    variables_["_jscript"] = Value::Boolean(true);
    variables_["_jscript_version"] = Value::Number(5.6);
    variables_["_jscript_build"] = Value::Number(8831);
  }

  std::string Run(std::string_view script);

 private:
  struct Branch {
    bool outerActive;
    bool taken;
    bool active;
  };
  bool Active() const { return branches_.empty() || branches_.back().active; }
  Value Variable(const std::string& name) const {
    const auto found = variables_.find(name);
    return found == variables_.end() ? Value{} : found->second;
  }

  // The expression parser: text_ from pos_.
  void SkipSpace() {
    while (pos_ < text_.size() && IsScriptBlank(text_[pos_])) ++pos_;
  }
  bool Take(std::string_view token) {
    SkipSpace();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  std::string Identifier() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsIdentifierChar(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }
  std::optional<Value> Primary();
  std::optional<Value> Binary(int minPrecedence);
  // The condition of @if and @elif, in its parentheses; false when it cannot be read, and then
  // the text up to its closing parenthesis is passed over.
  bool Condition();

  bool on_ = false;
  std::map<std::string, Value> variables_;
  std::vector<Branch> branches_;
  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

std::optional<Value> Compiler::Primary() {
  if (++depth_ > 64) return std::nullopt;  // nested past any page's need: a hostile text
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  SkipSpace();
  if (pos_ >= text_.size()) return std::nullopt;
  const char c = text_[pos_];
  if (c == '(') {
    ++pos_;
    auto inner = Binary(0);
    if (!inner || !Take(")")) return std::nullopt;
    return inner;
  }
  if (c == '!' && text_.substr(pos_, 2) != "!=") {
    ++pos_;
    auto operand = Primary();
    if (!operand) return std::nullopt;
    return Value::Boolean(!operand->Truthy());
  }
  if (c == '-' || c == '+' || c == '~') {
    ++pos_;
    auto operand = Primary();
    if (!operand) return std::nullopt;
    if (c == '-') return Value::Number(-operand->number);
    if (c == '~') return Value::Number(~ToInt32(operand->number));
    return Value::Number(operand->number);
  }
  if (c == '@') {
    ++pos_;
    const std::string name = Identifier();
    if (name.empty()) return std::nullopt;
    return Variable(name);
  }
  if ((c >= '0' && c <= '9') || c == '.') {
    double number = 0;
    const char* begin = text_.data() + pos_;
    const auto result = std::from_chars(begin, text_.data() + text_.size(), number);
    if (result.ec != std::errc()) return std::nullopt;
    pos_ += static_cast<std::size_t>(result.ptr - begin);
    return Value::Number(number);
  }
  const std::string word = Identifier();
  if (word == "true") return Value::Boolean(true);
  if (word == "false") return Value::Boolean(false);
  return std::nullopt;
}

std::optional<Value> Compiler::Binary(int minPrecedence) {
  // JavaScript's binary operators, longest first, with their precedence.
  static constexpr std::pair<std::string_view, int> kOperators[] = {
      {">>>", 11}, {"===", 9}, {"!==", 9}, {"<<", 11}, {">>", 11}, {"<=", 10}, {">=", 10},
      {"==", 9},   {"!=", 9},  {"&&", 5},  {"||", 4},  {"*", 13},  {"/", 13},  {"%", 13},
      {"+", 12},   {"-", 12},  {"<", 10},  {">", 10},  {"&", 8},   {"^", 7},   {"|", 6}};
  auto left = Primary();
  if (!left) return std::nullopt;
  for (;;) {
    SkipSpace();
    const std::string_view* op = nullptr;
    int precedence = 0;
    for (const auto& [text, level] : kOperators)
      if (text_.substr(pos_, text.size()) == text) {
        op = &text;
        precedence = level;
        break;
      }
    if (!op || precedence < minPrecedence) return left;
    pos_ += op->size();
    auto right = Binary(precedence + 1);
    if (!right) return std::nullopt;
    const double a = left->number, b = right->number;
    const std::string_view o = *op;
    if (o == "&&")
      left = left->Truthy() ? *right : *left;
    else if (o == "||")
      left = left->Truthy() ? *left : *right;
    else if (o == "*")
      left = Value::Number(a * b);
    else if (o == "/")
      left = Value::Number(a / b);
    else if (o == "%")
      left = Value::Number(std::fmod(a, b));
    else if (o == "+")
      left = Value::Number(a + b);
    else if (o == "-")
      left = Value::Number(a - b);
    else if (o == "<<")
      left = Value::Number(ToInt32(a) << (ToInt32(b) & 31));
    else if (o == ">>")
      left = Value::Number(ToInt32(a) >> (ToInt32(b) & 31));
    else if (o == ">>>")
      left = Value::Number(static_cast<double>(static_cast<std::uint32_t>(ToInt32(a)) >> (ToInt32(b) & 31)));
    else if (o == "<")
      left = Value::Boolean(a < b);
    else if (o == ">")
      left = Value::Boolean(a > b);
    else if (o == "<=")
      left = Value::Boolean(a <= b);
    else if (o == ">=")
      left = Value::Boolean(a >= b);
    else if (o == "==")
      left = Value::Boolean(a == b);
    else if (o == "!=")
      left = Value::Boolean(a != b);
    else if (o == "===")
      left = Value::Boolean(left->isBoolean == right->isBoolean && a == b);
    else if (o == "!==")
      left = Value::Boolean(!(left->isBoolean == right->isBoolean && a == b));
    else if (o == "&")
      left = Value::Number(ToInt32(a) & ToInt32(b));
    else if (o == "^")
      left = Value::Number(ToInt32(a) ^ ToInt32(b));
    else
      left = Value::Number(ToInt32(a) | ToInt32(b));
  }
}

bool Compiler::Condition() {
  SkipSpace();
  if (pos_ >= text_.size() || text_[pos_] != '(') return false;
  const std::size_t open = pos_;
  const auto value = Primary();
  if (value) return value->Truthy();
  // Unreadable: passed over to its closing parenthesis.
  int level = 0;
  for (pos_ = open; pos_ < text_.size(); ++pos_) {
    if (text_[pos_] == '(') ++level;
    if (text_[pos_] == ')' && --level == 0) {
      ++pos_;
      break;
    }
  }
  return false;
}

// The end of a string literal that starts at at (its quote), past the closing quote.
std::size_t EndOfString(std::string_view text, std::size_t at) {
  const char quote = text[at];
  std::size_t i = at + 1;
  while (i < text.size() && text[i] != quote) {
    if (quote != '`' && text[i] == '\n') return i;  // not closed on its line: left as it is
    i += text[i] == '\\' ? 2 : 1;
  }
  return i < text.size() ? i + 1 : text.size();
}

// The end of a regular expression literal that starts at at, past its flags.
std::size_t EndOfRegex(std::string_view text, std::size_t at) {
  bool inClass = false;
  std::size_t i = at + 1;
  for (; i < text.size() && text[i] != '\n'; ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    if (text[i] == '[') inClass = true;
    if (text[i] == ']') inClass = false;
    if (text[i] == '/' && !inClass) break;
  }
  if (i >= text.size() || text[i] == '\n') return i;
  ++i;
  while (i < text.size() && IsIdentifierChar(text[i])) ++i;
  return i;
}

// Whether a '/' after this code is a regular expression rather than a division.
bool RegexMayStart(char last, const std::string& lastWord) {
  static constexpr std::string_view kAfter = "(,=:[!&|?{};+-*%<>~^";
  static constexpr std::string_view kWords[] = {"return",     "typeof", "case",   "do",   "else", "in",
                                                "instanceof", "new",    "delete", "void", "throw"};
  if (last == 0 || kAfter.find(last) != std::string_view::npos) return true;
  for (std::string_view word : kWords)
    if (lastWord == word) return true;
  return false;
}

std::string Compiler::Run(std::string_view script) {
  text_ = script;
  branches_.clear();
  std::string out;
  out.reserve(script.size());
  const auto emit = [&](std::string_view piece) {
    if (Active()) out += piece;
  };
  bool inComment = false;  // inside /*@ ... @*/
  char last = 0;           // the last character of code, for telling a regex from a division
  std::string lastWord, word;
  std::size_t& i = pos_;
  i = 0;
  while (i < script.size()) {
    const char c = script[i];
    const std::string_view rest = script.substr(i);
    if (IsIdentifierChar(c)) {
      word += c;
      emit(rest.substr(0, 1));
      last = c;
      ++i;
      continue;
    }
    if (!word.empty()) lastWord = std::exchange(word, std::string());
    if (c == '"' || c == '\'' || c == '`') {
      const std::size_t end = EndOfString(script, i);
      emit(script.substr(i, end - i));
      i = end;
      last = '"';
      continue;
    }
    const bool opensOn = rest.size() >= 3 && rest[2] == '@' && (on_ || rest.substr(3, kOn.size()) == kOn);
    if (rest.starts_with("/*")) {
      if (opensOn) {
        // The '@' that opens the section may begin its first word too (/*@cc_on, /*@if).
        inComment = true;
        i += rest.size() > 3 && IsIdentifierChar(rest[3]) ? 2 : 3;
        continue;
      }
      const std::size_t close = script.find("*/", i + 2);
      const std::size_t end = close == std::string_view::npos ? script.size() : close + 2;
      emit(script.substr(i, end - i));
      i = end;
      continue;
    }
    if (rest.starts_with("//") || rest.starts_with("<!--")) {
      if (rest[0] == '/' && opensOn) {
        i += rest.size() > 3 && IsIdentifierChar(rest[3]) ? 2 : 3;
        continue;
      }
      const std::size_t close = script.find('\n', i);
      const std::size_t end = close == std::string_view::npos ? script.size() : close;
      emit(script.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == '@') {
      if (inComment && rest.starts_with("@*/")) {
        inComment = false;
        i += 3;
        continue;
      }
      ++i;
      const std::size_t nameAt = i;
      const std::string name = Identifier();
      if (name == kOn) {
        on_ = true;
        continue;
      }
      if (!on_ || name.empty()) {
        i = nameAt;
        emit("@");
        continue;
      }
      if (name == "if") {
        const bool outer = Active();
        const bool holds = Condition();
        branches_.push_back({outer, holds, outer && holds});
      } else if (name == "elif") {
        const bool holds = Condition();
        if (!branches_.empty()) {
          Branch& branch = branches_.back();
          branch.active = branch.outerActive && !branch.taken && holds;
          branch.taken = branch.taken || holds;
        }
      } else if (name == "else") {
        if (!branches_.empty()) {
          Branch& branch = branches_.back();
          branch.active = branch.outerActive && !branch.taken;
          branch.taken = true;
        }
      } else if (name == "end") {
        if (!branches_.empty()) branches_.pop_back();
      } else if (name == "set") {
        SkipSpace();
        if (Take("@")) {
          const std::string variable = Identifier();
          if (!variable.empty() && Take("=")) {
            const auto value = Binary(0);
            if (value && Active()) variables_[variable] = *value;
          }
        }
      } else {
        emit(Format(Variable(name)));
        last = '1';
      }
      continue;
    }
    if (c == '/' && RegexMayStart(last, lastWord)) {
      const std::size_t end = EndOfRegex(script, i);
      emit(script.substr(i, end - i));
      i = end;
      last = '/';
      lastWord.clear();
      continue;
    }
    emit(rest.substr(0, 1));
    if (!IsScriptBlank(c)) {
      last = c;
      lastWord.clear();
    }
    ++i;
  }
  text_ = {};
  return out;
}

// The tag's text with the values of its event attributes (on...) compiled.
std::string TagWithCompiledEvents(std::string_view html, const html::Tag& tag, Compiler& compiler) {
  std::string out;
  std::size_t copied = tag.begin;
  for (const html::Attribute& attribute : tag.attributes) {
    if (!attribute.name.starts_with("on") || attribute.valueAt == std::string_view::npos) continue;
    out += html.substr(copied, attribute.valueAt - copied);
    out += compiler.Run(attribute.value);
    copied = attribute.valueAt + attribute.value.size();
  }
  out += html.substr(copied, tag.end - copied);
  return out;
}

}  // namespace

bool UsesConditionalCompilation(std::string_view text) {
  return text.find("@cc_on") != std::string_view::npos;
}

std::string CompileConditionals(std::string_view script) {
  if (!UsesConditionalCompilation(script)) return std::string(script);
  Compiler compiler;
  return compiler.Run(script);
}

std::string CompileConditionalsInPage(std::string_view html) {
  if (!UsesConditionalCompilation(html)) return std::string(html);
  Compiler compiler;
  std::string out;
  out.reserve(html.size());
  std::size_t copied = 0;  // html is in out up to here
  for (auto tag = html::NextTag(html, 0); tag; tag = html::NextTag(html, tag->after)) {
    out += html.substr(copied, tag->begin - copied);
    out += TagWithCompiledEvents(html, *tag, compiler);
    copied = tag->end;
    if (tag->name != "script") continue;
    out += compiler.Run(html.substr(tag->end, tag->textEnd - tag->end));
    copied = tag->textEnd;
  }
  out += html.substr(copied);
  return out;
}

}  // namespace pubshell
