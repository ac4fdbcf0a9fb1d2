// SPDX-License-Identifier: Apache-2.0
#include "shell/IniFile.h"

#include <optional>

#include "base/AsciiText.h"
#include "grading/TextRules.h"

namespace pubshell {
namespace {

constexpr std::size_t kMaxValue = 2047;

std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return LowerAscii(a) == LowerAscii(b);
}

std::optional<std::string> Find(std::string_view contents, std::string_view section, std::string_view key) {
  enum class Where { kBefore, kInside, kAfter } where = Where::kBefore;
  std::size_t start = 0;
  while (start < contents.size() && where != Where::kAfter) {
    std::size_t end = contents.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = contents.size();
    const std::string_view line = Trim(contents.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      const std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? close : close - 1));
      // Only the first section of that name is read.
      if (where == Where::kInside)
        where = Where::kAfter;
      else if (SameName(name, section))
        where = Where::kInside;
      continue;
    }
    if (where != Where::kInside) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !SameName(Trim(line.substr(0, equals)), key)) continue;
    std::string_view value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(value.substr(0, kMaxValue));
  }
  return std::nullopt;
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
  return Find(contents_, section, key).value_or(fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const auto text = Find(contents_, section, key);
  if (!text) return fallback;
  return TextToInt(*text).value_or(fallback);
}

}  // namespace pubshell
