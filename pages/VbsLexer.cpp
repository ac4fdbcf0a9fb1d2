// SPDX-License-Identifier: Apache-2.0
#include "pages/VbsLexer.h"

#include <cmath>
#include <cstdint>

namespace pubshell::vbs {

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsNameChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

class Lexer {
 public:
  explicit Lexer(std::string_view source) : s_(source) {}

  Tokens Run() {
    while (!result_.error) {
      SkipSpace();
      if (i_ >= s_.size()) break;
      const std::size_t before = result_.tokens.size();
      const bool space = i_ > 0 && IsSpace(s_[i_ - 1]);
      Next();
      if (result_.tokens.size() > before) result_.tokens[before].spaceBefore = space;
    }
    if (!result_.error) {
      if (!result_.tokens.empty() && result_.tokens.back().kind != Token::Kind::kEndOfStatement)
        Push(Token::Kind::kEndOfStatement, "", Here());
      Push(Token::Kind::kEnd, "", Here());
    }
    return std::move(result_);
  }

 private:
  Position Here() const { return {line_, static_cast<int>(i_ - lineStart_) + 1}; }

  void Push(Token::Kind kind, std::string text, Position at) {
    Token token;
    token.kind = kind;
    token.text = std::move(text);
    token.at = at;
    result_.tokens.push_back(std::move(token));
  }

  void Fail(const std::string& what, Position at) {
    result_.error = Finding{Finding::Kind::kSyntax, at, what};
  }

  void NewLine() {
    ++line_;
    lineStart_ = i_;
  }

  void SkipSpace() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (IsSpace(c)) {
        ++i_;
        continue;
      }
      // A line continuation: '_' with space before it, then only space to the line's end.
      if (c == '_' && (i_ == 0 || IsSpace(s_[i_ - 1]) || s_[i_ - 1] == ')' || s_[i_ - 1] == ',')) {
        std::size_t j = i_ + 1;
        while (j < s_.size() && IsSpace(s_[j])) ++j;
        if (j >= s_.size() || s_[j] == '\r' || s_[j] == '\n') {
          i_ = j;
          if (i_ < s_.size() && s_[i_] == '\r') ++i_;
          if (i_ < s_.size() && s_[i_] == '\n') ++i_;
          NewLine();
          continue;
        }
      }
      break;
    }
  }

  bool AtStatementStart() const {
    return result_.tokens.empty() || result_.tokens.back().kind == Token::Kind::kEndOfStatement;
  }

  // text: ":" for a colon, "" for a line's end (a one-line If ends only at the latter).
  void EndStatement(Position at, const char* text = "") {
    if (AtStatementStart()) {
      if (*text == '\0' && !result_.tokens.empty()) result_.tokens.back().text.clear();
      return;
    }
    Push(Token::Kind::kEndOfStatement, text, at);
  }

  void SkipToLineEnd() {
    while (i_ < s_.size() && s_[i_] != '\r' && s_[i_] != '\n') ++i_;
  }

  void Next() {
    const Position at = Here();
    const char c = s_[i_];
    if (c == '\r' || c == '\n') {
      ++i_;
      if (c == '\r' && i_ < s_.size() && s_[i_] == '\n') ++i_;
      EndStatement(at);
      NewLine();
      return;
    }
    if (c == ':') {
      ++i_;
      EndStatement(at, ":");
      return;
    }
    if (c == '\'') {
      SkipToLineEnd();
      return;
    }
    if (c == '"') return String(at);
    if (c == '#') return Date(at);
    if (IsDigit(c) || (c == '.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]) && !FollowsValue()))
      return Number(at);
    if (c == '&' && i_ + 2 < s_.size() && (s_[i_ + 1] == 'h' || s_[i_ + 1] == 'H') && IsHexDigit(s_[i_ + 2]))
      return Radix(at, 16);
    if (c == '&' && i_ + 2 < s_.size() && (s_[i_ + 1] == 'o' || s_[i_ + 1] == 'O') && IsDigit(s_[i_ + 2]))
      return Radix(at, 8);
    if (IsLetter(c)) return Name(at);
    if (c == '[') return BracketName(at);
    static constexpr std::string_view kPairs[] = {"<=", ">=", "<>", "=<", "=>", "><"};
    for (std::string_view pair : kPairs) {
      if (s_.substr(i_, 2) == pair) {
        i_ += 2;
        // =< and => are <= and >=; >< is <>.
        std::string op(pair);
        if (op == "=<") op = "<=";
        if (op == "=>") op = ">=";
        if (op == "><") op = "<>";
        Push(Token::Kind::kOperator, op, at);
        return;
      }
    }
    static constexpr std::string_view kSingles = "()=<>+-*/\\^&,.";
    if (kSingles.find(c) != std::string_view::npos) {
      ++i_;
      Push(Token::Kind::kOperator, std::string(1, c), at);
      return;
    }
    Fail(std::string("the character '") + (static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "?") +
             "'",
         at);
  }

  // Whether the token before could be followed by a member's '.', so that ".5" is not a number.
  bool FollowsValue() const {
    if (result_.tokens.empty() || i_ == 0 || IsSpace(s_[i_ - 1])) return false;
    const Token& last = result_.tokens.back();
    return last.kind == Token::Kind::kName || (last.kind == Token::Kind::kOperator && last.text == ")");
  }

  void String(Position at) {
    std::string value;
    ++i_;
    while (true) {
      if (i_ >= s_.size() || s_[i_] == '\r' || s_[i_] == '\n')
        return Fail("a string without its closing quote", at);
      if (s_[i_] == '"') {
        if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
          value += '"';
          i_ += 2;
          continue;
        }
        ++i_;
        break;
      }
      value += s_[i_++];
    }
    Push(Token::Kind::kString, std::move(value), at);
  }

  void Date(Position at) {
    const std::size_t start = ++i_;
    while (i_ < s_.size() && s_[i_] != '#' && s_[i_] != '\r' && s_[i_] != '\n') ++i_;
    if (i_ >= s_.size() || s_[i_] != '#') return Fail("a date without its closing '#'", at);
    Push(Token::Kind::kDate, std::string(s_.substr(start, i_ - start)), at);
    ++i_;
  }

  void Number(Position at) {
    const std::size_t start = i_;
    bool integral = true;
    while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    if (i_ < s_.size() && s_[i_] == '.') {
      integral = false;
      ++i_;
      while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      std::size_t j = i_ + 1;
      if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
      if (j < s_.size() && IsDigit(s_[j])) {
        integral = false;
        i_ = j;
        while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
      }
    }
    const std::string text(s_.substr(start, i_ - start));
    Token token;
    token.kind = Token::Kind::kNumber;
    token.at = at;
    token.text = text;
    token.number = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(token.number)) return Fail("a number too large", at);
    token.integral = integral;
    result_.tokens.push_back(std::move(token));
  }

  // &H and &O literals: 16 bits unless a larger value or a trailing '&' makes them 32.
  void Radix(Position at, int radix) {
    const std::size_t start = i_;
    i_ += 2;
    std::uint64_t value = 0;
    int digits = 0;
    while (i_ < s_.size() && (radix == 16 ? IsHexDigit(s_[i_]) : (s_[i_] >= '0' && s_[i_] <= '7'))) {
      const char c = s_[i_++];
      const int digit = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
      value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
      if (++digits > 11 || value > 0xFFFFFFFFull) return Fail("a number too large", at);
    }
    bool wide = false;
    if (i_ < s_.size() && s_[i_] == '&') {
      wide = true;
      ++i_;
    }
    double number;
    if (!wide && value <= 0xFFFF)
      number = static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    else
      number = static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    Token token;
    token.kind = Token::Kind::kNumber;
    token.at = at;
    token.text = std::string(s_.substr(start, i_ - start));
    token.number = number;
    token.integral = true;
    result_.tokens.push_back(std::move(token));
  }

  void Name(Position at) {
    const std::size_t start = i_;
    while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
    if (i_ < s_.size() && static_cast<unsigned char>(s_[i_]) >= 0x80)
      return Fail("a name with a letter beyond ASCII", at);
    std::string text(s_.substr(start, i_ - start));
    std::string lower = Lower(text);
    // Rem is a comment when it stands where a statement begins.
    if (lower == "rem" && AtStatementStart()) {
      SkipToLineEnd();
      return;
    }
    Token token;
    token.kind = Token::Kind::kName;
    token.at = at;
    token.text = std::move(text);
    token.lower = std::move(lower);
    result_.tokens.push_back(std::move(token));
  }

  void BracketName(Position at) {
    const std::size_t start = ++i_;
    while (i_ < s_.size() && s_[i_] != ']' && s_[i_] != '\r' && s_[i_] != '\n') ++i_;
    if (i_ >= s_.size() || s_[i_] != ']') return Fail("a [name] without its ']'", at);
    const std::string text(s_.substr(start, i_ - start));
    ++i_;
    for (char c : text)
      if (!IsNameChar(c) && c != ' ') return Fail("a [name] beyond letters, digits and spaces", at);
    Token token;
    token.kind = Token::Kind::kName;
    token.at = at;
    token.text = text;
    token.lower = Lower(text);
    token.bracketed = true;
    result_.tokens.push_back(std::move(token));
  }

  std::string_view s_;
  std::size_t i_ = 0;
  std::size_t lineStart_ = 0;
  int line_ = 1;
  Tokens result_;
};

}  // namespace

Tokens Tokenize(std::string_view source) {
  return Lexer(source).Run();
}

}  // namespace pubshell::vbs
