// SPDX-License-Identifier: Apache-2.0
// What ffmpeg's log says of a transcode's input and output, and the stream type it makes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pubshell {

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

}  // namespace pubshell
