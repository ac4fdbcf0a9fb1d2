// SPDX-License-Identifier: Apache-2.0
// Conversions between the program's 8-bit text (Windows-1251) and Unicode. The core keeps
// every text in 1251; only the edges (the window toolkit, the author's terminal) convert.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pubshell {

// The Unicode character of a 1251 byte. Byte 0x98, unassigned in 1251, maps to U+0098 so
// that every byte survives a round trip.
char32_t Cp1251ToUnicode(unsigned char byte);
// The 1251 byte of a Unicode character, if 1251 has one.
std::optional<unsigned char> UnicodeToCp1251(char32_t ch);

std::string Cp1251ToUtf8(std::string_view text);
std::u16string Cp1251ToUtf16(std::string_view text);

// Strict: malformed UTF-8, or a character that 1251 lacks, raises Exception naming the line
// (counted from 1) and the character.
std::string Utf8ToCp1251(std::string_view utf8);
// Lenient, for text from the web engine: a character that 1251 lacks becomes "?".
std::string Utf16ToCp1251(std::u16string_view text);

}  // namespace pubshell
