// SPDX-License-Identifier: Apache-2.0
#include "pages/TranscodeLog.h"

#include <cctype>

namespace pubshell {

namespace {

std::optional<double> ClockSeconds(std::string_view text) {
  // HH:MM:SS.ss
  int hours = 0, minutes = 0;
  double seconds = 0;
  std::size_t at = 0;
  // Fields of at most six digits: a log that says more is not read.
  auto number = [&](int& out) {
    const std::size_t begin = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - begin < 6)
      out = out * 10 + (text[at++] - '0');
    return at > begin && !(at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])));
  };
  if (!number(hours) || at >= text.size() || text[at++] != ':' || !number(minutes) || at >= text.size() ||
      text[at++] != ':')
    return std::nullopt;
  int whole = 0;
  if (!number(whole)) return std::nullopt;
  seconds = whole;
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, scale /= 10)
      seconds += (text[at] - '0') * scale;
  }
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

}  // namespace

TranscodeLog ReadTranscodeLog(std::string_view log, std::string_view tail) {
  TranscodeLog read;
  if (const auto at = tail.rfind("time="); at != std::string_view::npos)
    read.reached = ClockSeconds(tail.substr(at + 5, 16));
  if (log.rfind("bwrap:", 0) == 0 || log.find("\nbwrap:") != std::string_view::npos)
    read.sandboxFailed = true;
  // What ffmpeg, its libraries, fluidsynth and the C library say when memory is refused.
  for (const std::string_view said :
       {"Cannot allocate memory", "Memory allocation error", "out of memory", "Out of memory",
        "std::bad_alloc", "Resource temporarily unavailable", "failed to map segment", "cannot allocate"})
    if (log.find(said) != std::string_view::npos || tail.find(said) != std::string_view::npos)
      read.outOfMemory = true;
  if (const auto at = log.find("Duration: "); at != std::string_view::npos)
    read.duration = ClockSeconds(log.substr(at + 10, 16));
  // "Stream mapping:" lists what each output stream is made into, before anything is written.
  const auto mapping = log.find("Stream mapping:");
  if (mapping != std::string_view::npos) {
    std::size_t at = log.find('\n', mapping);
    while (at != std::string_view::npos && log.substr(at + 1, 9) == "  Stream ") {
      const std::size_t end = log.find('\n', at + 1);
      const std::string_view line = log.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
      if (line.find("-> vp8") != std::string_view::npos) read.video = true;
      if (line.find("-> opus") != std::string_view::npos) read.audio = true;
      at = end;
    }
    read.outputOpened = log.find("Output #0") != std::string_view::npos;
  }
  return read;
}

bool EndedShort(std::optional<double> declared, std::optional<double> reached) {
  return declared && reached && *reached < *declared * 0.95 - 0.5;
}

std::string StreamType(const TranscodeLog& log) {
  if (log.video && log.audio) return "video/webm; codecs=\"vp8, opus\"";
  if (log.video) return "video/webm; codecs=\"vp8\"";
  return "audio/webm; codecs=\"opus\"";
}

}  // namespace pubshell
