// SPDX-License-Identifier: Apache-2.0
// Small helpers for reading the text of a publication's pages as the checks do: links' escapes,
// HTML's blanks, ASCII lower case.
#pragma once

#include <string>
#include <string_view>

namespace pubshell::check {

// A link as written with its %XX escapes decoded.
inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

inline std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

inline bool IsHtmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

inline std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
}

// The value of attribute name (lower case) in a tag's text, from "<" to before ">": lowerTag
// is the same text in ASCII lower case, searched; the value comes from tag as written. Empty
// when the tag has no such attribute. valueAt, when given, receives the value's offset in tag.
inline std::string TagAttribute(std::string_view tag, const std::string& lowerTag, std::string_view name,
                                std::size_t* valueAt = nullptr) {
  for (std::size_t at = lowerTag.find(name); at != std::string::npos; at = lowerTag.find(name, at + 1)) {
    if (at == 0 || !IsHtmlSpace(lowerTag[at - 1])) continue;
    std::size_t i = at + name.size();
    while (i < lowerTag.size() && IsHtmlSpace(lowerTag[i])) ++i;
    if (i >= lowerTag.size() || lowerTag[i] != '=') continue;
    ++i;
    while (i < lowerTag.size() && IsHtmlSpace(lowerTag[i])) ++i;
    if (i < lowerTag.size() && (lowerTag[i] == '"' || lowerTag[i] == '\'')) {
      if (valueAt) *valueAt = i + 1;
      const std::size_t end = lowerTag.find(lowerTag[i], i + 1);
      return std::string(tag.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
    }
    if (valueAt) *valueAt = i;
    std::size_t end = i;
    while (end < lowerTag.size() && !IsHtmlSpace(lowerTag[end]) && lowerTag[end] != '>') ++end;
    return std::string(tag.substr(i, end - i));
  }
  return {};
}

}  // namespace pubshell::check
