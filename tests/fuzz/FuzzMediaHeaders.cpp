// SPDX-License-Identifier: Apache-2.0
// The readers of media files' headers and of ffmpeg's log, on any bytes: a MIDI file's tempo map,
// an ASF header's play duration, a Flash movie's header, the log's length, streams and progress.
// They end without a fault, and a length they give is never negative.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "pages/FlashMovie.h"
#include "pages/Transcoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto seconds : {MidiDuration(bytes), AsfDuration(bytes), DeclaredDuration("a.mid", bytes),
                             DeclaredDuration("a.wmv", bytes), ReadTranscodeLog(bytes, bytes).duration,
                             ReadTranscodeLog(bytes, bytes).reached})
    if (seconds && *seconds < 0) std::abort();
  // "Inflates" by handing back what it is given.
  const Inflate same = [](std::string_view in, std::size_t n) { return std::string(in.substr(0, n)); };
  if (const auto header = ReadFlashHeader(bytes, same); header && header->version <= 0) std::abort();
  return 0;
}
