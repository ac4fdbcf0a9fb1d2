// SPDX-License-Identifier: Apache-2.0
// What a film or sound declares in its own bytes where ffmpeg's log does not tell it: a Standard
// MIDI File's length by its tempo map (and whether it holds a tune at all), an ASF file's by its
// header.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pubshell {

// The length of a Standard MIDI File in seconds, by its tempo map; nullopt for a file that is
// not one.
std::optional<double> MidiDuration(std::string_view bytes);

// The play length an ASF file (Windows Media: .wmv, .wma, .asf) declares in its header, in
// seconds; nullopt without one. ffmpeg's log does not tell it.
std::optional<double> AsfDuration(std::string_view head);

// The length a file of that name declares, from its first bytes (all of it, for MIDI).
std::optional<double> DeclaredDuration(std::string_view name, std::string_view head);
// How much of a file DeclaredDuration needs.
std::size_t DeclarationSize(std::string_view name);

// Whether a file of that name, whose first bytes are head (DeclarationSize of them), holds
// nothing to play: a MIDI file that is empty, no MIDI file, or a tune without a note's length
// (the synthesizer makes silence of it, and a player would say "playing" forever).
bool HoldsNoTune(std::string_view name, std::string_view head);

}  // namespace pubshell
