// SPDX-License-Identifier: Apache-2.0
// A reader of settings files with the rules of the Windows profile-file functions: sections
// and keys match case-insensitively (ASCII), blanks around names and values are dropped, a
// value in matching single or double quotes loses them, the first matching key of the first
// matching section wins, lines beginning with ";" are comments, values keep at most 2047
// characters. Bytes are kept as they are (Windows-1251).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pubshell {

class IniFile {
 public:
  // The file's bytes; a missing file reads as an empty one.
  explicit IniFile(std::string contents) : contents_(std::move(contents)) {}

  std::string ReadString(std::string_view section, std::string_view key, const std::string& fallback) const;
  // The value converted by the integer rules; the fallback when missing or not a number.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;

 private:
  std::string contents_;
};

}  // namespace pubshell
