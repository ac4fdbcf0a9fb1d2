// SPDX-License-Identifier: Apache-2.0
// What a Flash movie's header says: the Flash version it was made for, and whether it is
// ActionScript 3 (Flash 9 and later), which the shell's player plays less fully than the
// ActionScript 1 and 2 of the era's movies.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pubshell {

struct FlashHeader {
  int version = 0;
  bool compressed = false;  // CWS (zlib) or ZWS (LZMA)
  bool actionScript3 = false;
};

// The inflation of zlib data, up to size bytes of its output; nullopt when it is not zlib.
using Inflate = std::function<std::optional<std::string>(std::string_view data, std::size_t size)>;

// The header of file's bytes; nullopt for a file that is no Flash movie. An LZMA movie's
// ActionScript is not looked into (it is Flash 13 or later, hence ActionScript 3).
std::optional<FlashHeader> ReadFlashHeader(std::string_view file, const Inflate& inflate);

}  // namespace pubshell
