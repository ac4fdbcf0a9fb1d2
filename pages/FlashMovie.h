// SPDX-License-Identifier: Apache-2.0
// What a Flash movie's header says: the Flash version it was made for, and whether it is
// ActionScript 3 (Flash 9 and later), which the shell's player plays less fully than the
// ActionScript 1 and 2 of the era's movies.
#pragma once

#include <cstdint>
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

// The length a movie's header declares it has inflated (bytes 4..7, little-endian, the 8 header
// bytes included); nullopt for bytes that are no Flash movie's. The player inflates a movie whole
// into the page's process before it shows anything, so this is what the movie will cost there.
std::optional<std::uint32_t> DeclaredMovieLength(std::string_view head);

// The most a movie may declare to be given to the player. The era's movies (Flash 6-8, their
// sounds and pictures inside) are a few MiB inflated; a movie's page process holds the inflated
// movie and what the player makes of it, so 64 MiB keeps the largest within the program's memory
// budget (docs/reliability.md). A movie that declares more is refused before the player sees it.
inline constexpr std::uint32_t kLargestMovie = std::uint32_t{64} << 20;

// The header of file's bytes; nullopt for a file that is no Flash movie. An LZMA movie's
// ActionScript is not looked into (it is Flash 13 or later, hence ActionScript 3).
std::optional<FlashHeader> ReadFlashHeader(std::string_view file, const Inflate& inflate);

}  // namespace pubshell
