// SPDX-License-Identifier: Apache-2.0
// The transcode's command line: the programs it runs, the bubblewrap sandbox they run in (no
// network, the system's programs read-only, of the publication only the one file) and the memory
// they may take; and the probe's command in the same sandbox.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pubshell {

// The programs a transcode runs; an empty one is missing from the system.
struct TranscodeTools {
  std::string bwrap;
  std::string ffmpeg;
  std::string fluidsynth;
  std::string soundFont;  // a General MIDI sound set (.sf2)
};

// The name of the first tool a transcode of that kind needs and the system lacks; empty when
// all are there.
std::string MissingTool(const TranscodeTools& tools, bool midi);

// The system's top-level folders that are links into /usr (a merged /usr, as Debian 12 has):
// the sandbox makes the same links.
struct SystemLayout {
  std::vector<std::pair<std::string, std::string>> links;  // folder, its target ("/lib", "usr/lib")
  std::vector<std::string> folders;                        // folders bound as they are
};
SystemLayout ReadSystemLayout();

// The memory one transcode's processes may take together (their private writable memory, which
// the platform holds them to with RLIMIT_DATA). Measured with the sandbox's settings below (four
// decoding threads, two malloc arenas): a 640x480 DivX film needs 192 MiB, less fails as the
// encoder starts; its resident size is 75 MiB, 140 MiB for 1080p. At most three run at once
// (platform/MediaTranscoder.h), so the transcodes together take at most three times this.
inline constexpr std::uint64_t kTranscodeMemory = std::uint64_t{256} << 20;
// Of it, a MIDI tune's encoder (sound only) gets this (it needs 48 MiB), the synthesizer the rest.
inline constexpr std::uint64_t kSoundEncoderMemory = std::uint64_t{64} << 20;

// The whole command: bwrap and its arguments, then the transcoder's. file: the native path of
// the publication's file, bound read-only inside the sandbox; audioOnly drops any picture.
std::vector<std::string> TranscodeCommand(const TranscodeTools& tools, const SystemLayout& layout,
                                          const std::string& file, bool midi, bool audioOnly);

// The command that lists the codecs of file's streams (ffprobe, in the same sandbox), one
// "codec,type" line each.
std::vector<std::string> ProbeCommand(const TranscodeTools& tools, const SystemLayout& layout,
                                      const std::string& file);

}  // namespace pubshell
