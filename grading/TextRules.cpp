// SPDX-License-Identifier: Apache-2.0
#include "grading/TextRules.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace pubshell {

std::vector<std::string> SplitLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string WrapText(const std::string& line, const std::string& breakText, char breakChar,
                     std::size_t maxColumn) {
  if (line.size() < maxColumn) return line;
  std::string out;
  std::size_t lineStart = 0;  // start of the current output line within `line`
  std::size_t lastBreak = 0;  // one past the last break character outside quotes, 0 if none
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == breakChar) {
      lastBreak = i + 1;
    }
    if (i + 1 - lineStart >= maxColumn && lastBreak > lineStart && lastBreak < line.size()) {
      out.append(line, lineStart, lastBreak - lineStart);
      out += breakText;
      lineStart = lastBreak;
    }
  }
  out.append(line, lineStart, std::string::npos);
  return out;
}

std::optional<std::int32_t> TextToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true, ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true, i += 2;
  }
  if (i == text.size()) return std::nullopt;
  std::uint64_t value = 0;
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * (hex ? 16 : 10) + digit;
    if (value > limit) return std::nullopt;
  }
  const auto pattern = static_cast<std::uint32_t>(negative ? 0 - value : value);
  return static_cast<std::int32_t>(pattern);
}

namespace {

// The power of ten of the first non-zero digit of a number in the neutral form (sign, digits,
// ".", digits, "e", sign, digits), the exponent saturating far beyond any float's range.
long long DecimalExponent(const std::string& neutral) {
  const std::size_t e = neutral.find('e');
  const std::string mantissa = neutral.substr(0, e);
  long long exponent = 0;
  if (e != std::string::npos) {
    std::size_t i = e + 1;
    const bool negative = i < neutral.size() && neutral[i] == '-';
    if (i < neutral.size() && (neutral[i] == '-' || neutral[i] == '+')) ++i;
    for (; i < neutral.size(); ++i) exponent = std::min(exponent * 10 + (neutral[i] - '0'), 1000000000000LL);
    if (negative) exponent = -exponent;
  }
  const std::size_t dot = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return exponent;  // zero: never out of range
  const long long position =
      first < dot ? static_cast<long long>(dot - first) - 1 : -static_cast<long long>(first - dot);
  return position + exponent;
}

}  // namespace

std::optional<long double> TextToFloat(std::string_view text, char decimalSeparator) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  // Rebuilt in the neutral form, so that the conversion below never depends on a locale.
  std::string neutral;
  std::size_t i = begin;
  if (i < end && (text[i] == '+' || text[i] == '-')) neutral += text[i++];
  std::size_t digits = 0;
  while (i < end && text[i] >= '0' && text[i] <= '9') neutral += text[i++], ++digits;
  if (i < end && text[i] == decimalSeparator) {
    neutral += '.', ++i;
    while (i < end && text[i] >= '0' && text[i] <= '9') neutral += text[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    neutral += 'e', ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) neutral += text[i++];
    std::size_t exponentDigits = 0;
    while (i < end && text[i] >= '0' && text[i] <= '9') neutral += text[i++], ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != end) return std::nullopt;
  const char* first = neutral.data() + (neutral[0] == '+' ? 1 : 0);  // from_chars takes no "+"
  long double value = 0;
  const auto result = std::from_chars(first, neutral.data() + neutral.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range: too small underflows to zero, too large overflows, which the caller's
    // store reports. Which one is told by the value's decimal exponent, not by its spelling.
    const bool minus = neutral[0] == '-';
    if (DecimalExponent(neutral) < 0) return minus ? -0.0L : 0.0L;
    const long double huge = std::numeric_limits<long double>::infinity();
    return minus ? -huge : huge;
  }
  if (result.ec != std::errc() || result.ptr != neutral.data() + neutral.size()) return std::nullopt;
  return value;
}

std::vector<std::string> SplitItems(std::string_view text) {
  auto isBlank = [](char c) {
    return static_cast<unsigned char>(c) >= 1 && static_cast<unsigned char>(c) <= 32;
  };
  auto endsItem = [](char c) { return c == '|' || static_cast<unsigned char>(c) <= 32; };
  // The split reads the text as a zero-terminated string: a code 0 ends it.
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  while (i < text.size()) {
    std::string item;
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"', i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const std::size_t start = i;
      while (i < text.size() && !endsItem(text[i])) ++i;
      item.assign(text.substr(start, i - start));
    }
    items.push_back(std::move(item));
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && text[i] == '|') {
      if (i + 1 == text.size()) items.emplace_back();
      ++i;
      while (i < text.size() && isBlank(text[i])) ++i;
    }
  }
  return items;
}

}  // namespace pubshell
