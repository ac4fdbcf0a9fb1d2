// SPDX-License-Identifier: Apache-2.0
// How a film or sound the web engine cannot play becomes one it can: Debian's ffmpeg (with
// fluidsynth first for MIDI) turns it into WebM (VP8 and Opus) written to its standard output,
// run inside a bubblewrap sandbox that has no network, sees the system's programs read-only
// and of the publication only that one file. Here: the command line, and what ffmpeg's log
// says of the input. The process itself is the platform's (platform/MediaTranscoder.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/MediaFormats.h"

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

// What ffmpeg's log (its standard error, so far) says of the input and the output.
struct TranscodeLog {
  std::optional<double> duration;  // seconds, from the input's "Duration:"
  bool video = false;              // the output has a picture...
  bool audio = false;              // ...and sound
  bool outputOpened = false;       // ffmpeg has begun writing: the streams above are final
  bool sandboxFailed = false;      // bwrap could not make the sandbox
  std::optional<double> reached;   // seconds of the input made, by its last progress report
  bool outOfMemory = false;        // a tool said it could not have the memory it asked for
};
// head: the log's beginning; tail: its latest part (the progress is reported there).
TranscodeLog ReadTranscodeLog(std::string_view head, std::string_view tail = {});

// Whether a finished transcode that reached the given seconds stopped short of the length its
// input declares: a file cut off (ffmpeg makes what it can of it, and ends as if all were well).
bool EndedShort(std::optional<double> declared, std::optional<double> reached);

// The type of the WebM stream for the engine's media source, e.g. video/webm; codecs="vp8, opus".
std::string StreamType(const TranscodeLog& log);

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
