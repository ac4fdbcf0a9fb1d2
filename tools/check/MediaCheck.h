// SPDX-License-Identifier: Apache-2.0
// The Flash movies, films and sounds the publication's pages embed, each at the file and line of
// the page that embeds it: a movie's Flash version, and a warning for ActionScript 3, which the
// shell's player plays less fully; a film or sound that the shell transcodes when it plays, with
// its codecs (a playlist's entries each as a film); and a warning for one that is missing or that
// no decoder reads, where the reader would see a notice instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/FlashMovie.h"
#include "shell/PublicationFiles.h"
#include "tools/check/CheckReport.h"

namespace pubshell::check {

// A media file's streams as its decoder reads them, e.g. {"video", "wmv2"}.
struct MediaStream {
  std::string type;
  std::string codec;
};

class IMediaProbe {
 public:
  virtual ~IMediaProbe() = default;
  // The streams of the file at path (native); nullopt when no decoder reads it.
  virtual std::optional<std::vector<MediaStream>> Streams(const std::string& path) = 0;
  // Why nothing can be probed on this system (a program missing), or empty.
  virtual std::string Unavailable() const { return {}; }
  virtual Inflate Inflater() const = 0;
};

void CheckMedia(const PublicationFiles& files, IMediaProbe& probe, CheckReport& report);

}  // namespace pubshell::check
