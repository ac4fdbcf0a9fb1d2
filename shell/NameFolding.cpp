// SPDX-License-Identifier: Apache-2.0
#include "shell/NameFolding.h"

#include <cstdint>
#include <optional>

#include "base/AsciiText.h"
#include "base/Utf8.h"

namespace pubshell {
namespace {

char32_t FoldLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // À..Þ, not ×
  if (c == 0x178) return 0xFF;                     // Ÿ
  // Latin Extended-A: pairs of upper- and lower-case letters, odd-aligned in two runs.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Ѐ..Џ, Ђ Ѓ Є Ѕ І Ї Ј Љ Њ Ћ Ќ Ў
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // А..Я
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return c | 1;  // Ґ and the rest
  if (c >= 0x4D0 && c <= 0x4FF) return c | 1;
  return c;
}

}  // namespace

std::string FoldName(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      folded += LowerAscii(utf8[i]);
      ++i;
      continue;
    }
    std::size_t next = i;
    const std::optional<char32_t> c = NextUtf8(utf8, next);
    if (!c) {
      folded += utf8[i++];  // not UTF-8: kept as it is
      continue;
    }
    AppendUtf8(folded, FoldLetter(*c));
    i = next;
  }
  return folded;
}

}  // namespace pubshell
