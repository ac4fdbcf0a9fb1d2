// SPDX-License-Identifier: Apache-2.0
// ASCII's letter case and blanks, for the syntaxes the program reads in its 8-bit texts (HTML's
// tags, JScript, file names' extensions): only A-Z and a-z have a case here, so the Cyrillic
// letters of a 1251 text pass untouched.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pubshell {

constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

constexpr bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What HTML calls white space: space, tab, line feed, form feed, carriage return.
constexpr bool IsHtmlBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// JScript's blanks of ASCII: HTML's and the vertical tab.
constexpr bool IsScriptBlank(char c) {
  return IsHtmlBlank(c) || c == '\v';
}

// Whether text[at...] begins with lowerPrefix (written in lower case), in any letter case.
constexpr bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerPrefix) {
  if (at > text.size() || text.size() - at < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
    if (LowerAscii(text[at + i]) != lowerPrefix[i]) return false;
  return true;
}

// The first place from from on where lowerNeedle (written in lower case) stands, in any letter
// case; npos when nowhere.
constexpr std::size_t FindNoCase(std::string_view text, std::string_view lowerNeedle, std::size_t from = 0) {
  for (std::size_t at = from; at <= text.size() && text.size() - at >= lowerNeedle.size(); ++at)
    if (StartsWithNoCase(text, at, lowerNeedle)) return at;
  return std::string_view::npos;
}

}  // namespace pubshell
