// SPDX-License-Identifier: Apache-2.0
// Windows Media playlists (.asx, .wax, .wvx), which Media Player pages of the era often pointed
// at instead of the film: <ASX version="3.0"><ENTRY><REF HREF="film.wmv"/></ENTRY>...</ASX>.
// What a playlist names is played in order, each entry its first reference that stays inside the
// publication; anything else it names (the web, a drive, another playlist) is passed over.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pubshell {

// The largest playlist read, and the most entries taken from one: the era's are a few lines.
inline constexpr std::size_t kLargestPlaylist = 64 * 1024;
inline constexpr std::size_t kMostPlaylistEntries = 100;

// The references of text's entries in order, relative to the playlist's folder ('\' as '/'), at
// most kMostPlaylistEntries; nullopt when text is no ASX playlist or larger than kLargestPlaylist.
std::optional<std::vector<std::string>> AsxEntries(std::string_view text);

}  // namespace pubshell
