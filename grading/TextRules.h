// SPDX-License-Identifier: Apache-2.0
// The text rules of scoring: the line split, the wrap step, integer and float conversion (as
// the Windows-era platform of the publications converted them), and the item split of the
// list rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pubshell {

// Lines of text read up to its first code 0; a line ends at CR LF, a lone CR or a lone LF; a
// line end at the very end adds no line; an empty text has none.
std::vector<std::string> SplitLines(std::string_view text);

// Breaks a line longer than maxColumn after a break character that stands outside quotes,
// inserting breakText. A line shorter than maxColumn comes back unchanged.
std::string WrapText(const std::string& line, const std::string& breakText, char breakChar,
                     std::size_t maxColumn);

// Optional leading blanks (code 32), an optional sign, then decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X"; nothing may follow. Decimal values must fit 32 bits;
// hexadecimal ones are 32-bit patterns ($FFFFFFFF is -1).
std::optional<std::int32_t> TextToInt(std::string_view text);

// Optional blanks around, an optional sign, digits with an optional fraction after separator,
// an optional exponent (E or e, optional sign, digits). At extended precision.
std::optional<long double> TextToFloat(std::string_view text, char decimalSeparator);

// Items of text split at "|" with the double quote as quote character, as the list rule reads them.
std::vector<std::string> SplitItems(std::string_view text);

}  // namespace pubshell
