// SPDX-License-Identifier: Apache-2.0
// Small helpers for reading the text of a publication's pages as the checks do: links' escapes.
// Tags are read by pages/HtmlTags.h, letter case and blanks by base/AsciiText.h.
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

}  // namespace pubshell::check
