// SPDX-License-Identifier: Apache-2.0
// What kind of media a publication's file is, by its name: a Flash movie, a film or a sound;
// and whether the web engine plays it as it is or the shell must transcode it first. The era's
// own formats (Windows Media, AVI, MPEG-1/2, RealMedia, MIDI...) the engine does not play.
#pragma once

#include <string_view>

namespace pubshell {

enum class MediaKind { kNone, kFlash, kVideo, kAudio };

// By the name's extension, in any case; a query or fragment after the name is ignored.
MediaKind MediaKindOfName(std::string_view name);

// Whether the engine plays a file of that name's container as it is (MP4, WebM, Ogg, MP3, WAV,
// AAC, FLAC, Opus). Its codec may still be one the engine lacks; the player then asks for a
// transcode.
bool PlaysAsItIs(std::string_view name);

// Whether the file is MIDI, which is rendered by a synthesizer rather than decoded.
bool IsMidiName(std::string_view name);

// Whether the file is a Windows Media playlist (.asx, .wvx, .wax: pages/AsxPlaylist.h), whose
// entries play in its place.
bool IsPlaylistName(std::string_view name);

}  // namespace pubshell
