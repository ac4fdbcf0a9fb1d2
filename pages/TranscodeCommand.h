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
// decoding and four encoding threads, more than SpeedFor gives; two malloc arenas): a 640x480 DivX film needs
// 192 MiB, less fails as the encoder starts; its resident size is 75 MiB, 140 MiB for 1080p. At most three
// run at once (platform/MediaTranscoder.h), so the transcodes together take at most three times this.
inline constexpr std::uint64_t kTranscodeMemory = std::uint64_t{256} << 20;
// Of it, a MIDI tune's encoder (sound only) gets this (it needs 48 MiB), the synthesizer the rest.
inline constexpr std::uint64_t kSoundEncoderMemory = std::uint64_t{64} << 20;

// How fast a transcode runs on the processors the program may use (its affinity, not the
// machine's count). libvpx's realtime encoder waits for its threads by spinning: with more of
// them than free cores it crawls (a 640x480 film with four on two cores made 0.3x real time,
// with one 9x; a 1280x720 one with four on fifteen busy cores 0.44x, with two 2.7x, with one
// 3.4x), and a second thread gains little where the cores are free (1.2x), so it has one, two
// from four cores up, and leaves the rest to the engine that plays the film. Decoding threads
// are as many as the cores, at most four (each holds its frames out of the memory budget above,
// which was measured with four).
struct TranscodeSpeed {
  int decodeThreads = 4;
  int encodeThreads = 2;
  int cpuUsed = 8;  // libvpx's speed (0..16): higher is faster and coarser
};
TranscodeSpeed SpeedFor(int cores);

// Where a transcode runs and where in the file it begins.
struct TranscodeRun {
  int cores = 4;       // processors the program may use
  double startAt = 0;  // seconds into the input; the output's own time begins at 0 there
};

// The whole command: bwrap and its arguments, then the transcoder's. file: the native path of
// the publication's file, bound read-only inside the sandbox; audioOnly drops any picture.
std::vector<std::string> TranscodeCommand(const TranscodeTools& tools, const SystemLayout& layout,
                                          const std::string& file, bool midi, bool audioOnly,
                                          const TranscodeRun& run = {});

// The command that lists the codecs of file's streams (ffprobe, in the same sandbox), one
// "codec,type" line each.
std::vector<std::string> ProbeCommand(const TranscodeTools& tools, const SystemLayout& layout,
                                      const std::string& file);

}  // namespace pubshell
