// SPDX-License-Identifier: Apache-2.0
// UTF-8, the file system's names and the author's texts, one character at a time: the one codec
// of the core (Windows-1251 text converts through it, names fold through it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pubshell {

// Appends the UTF-8 form of character c.
void AppendUtf8(std::string& out, char32_t c);

// Decodes the character at text[i] and moves i past it; nullopt when the sequence there is
// malformed (a bad lead or continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut
// short), i then left somewhere inside it.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);

}  // namespace pubshell
