// SPDX-License-Identifier: Apache-2.0
#include "pages/MediaDurations.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "pages/MediaFormats.h"

namespace pubshell {

namespace {

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
  bool ok = true;
  std::uint32_t Big(int n) {
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
      if (at >= bytes.size()) {
        ok = false;
        return 0;
      }
      value = value << 8 | static_cast<unsigned char>(bytes[at++]);
    }
    return value;
  }
  std::uint32_t Variable() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint32_t byte = Big(1);
      value = value << 7 | (byte & 0x7F);
      if (!(byte & 0x80)) return value;
    }
    return value;
  }
};

}  // namespace

std::optional<double> MidiDuration(std::string_view bytes) {
  Reader r{bytes};
  if (bytes.substr(0, 4) != "MThd") return std::nullopt;
  r.at = 4;
  const std::uint32_t headerLength = r.Big(4);
  const std::size_t headerEnd = r.at + headerLength;
  r.Big(2);  // format
  const std::uint32_t tracks = r.Big(2);
  const std::uint32_t division = r.Big(2);
  if (!r.ok || headerLength < 6 || division == 0 || (division & 0x8000)) return std::nullopt;
  r.at = headerEnd;
  // Every track's events on one tick axis: the tempo changes and each track's last tick.
  std::map<std::uint64_t, std::uint32_t> tempos{{0, 500000}};
  std::uint64_t lastTick = 0;
  std::uint32_t read = 0;
  for (std::uint32_t t = 0; t < tracks && r.ok && r.at + 8 <= bytes.size(); ++t, ++read) {
    if (bytes.substr(r.at, 4) != "MTrk") return std::nullopt;
    r.at += 4;
    const std::uint32_t length = r.Big(4);
    const std::size_t end = std::min(bytes.size(), r.at + length);
    std::uint64_t tick = 0;
    unsigned status = 0;
    while (r.ok && r.at < end) {
      tick += r.Variable();
      unsigned byte = r.Big(1);
      if (byte < 0x80) {  // running status: the byte is data
        --r.at;
        byte = status;
      }
      if (byte == 0xFF) {
        const unsigned type = r.Big(1);
        const std::uint32_t size = r.Variable();
        if (type == 0x51 && size == 3) {
          tempos[tick] = r.Big(3);
        } else {
          r.at += size;
        }
        if (type == 0x2F) break;
      } else if (byte == 0xF0 || byte == 0xF7) {
        r.at += r.Variable();
      } else if (byte >= 0x80) {
        status = byte;
        r.at += (byte & 0xF0) == 0xC0 || (byte & 0xF0) == 0xD0 ? 1 : 2;
      } else {
        return std::nullopt;
      }
    }
    lastTick = std::max(lastTick, tick);
    r.at = end;
  }
  if (!r.ok || read == 0) return std::nullopt;
  double seconds = 0;
  std::uint64_t from = 0;
  std::uint32_t tempo = 500000;
  for (const auto& [at, value] : tempos) {
    if (at >= lastTick) break;
    seconds += static_cast<double>(at - from) * tempo / 1e6 / division;
    from = at;
    tempo = value;
  }
  seconds += static_cast<double>(lastTick - from) * tempo / 1e6 / division;
  return seconds;
}

std::optional<double> AsfDuration(std::string_view head) {
  // The header object's File Properties Object, by its GUID as the file stores it.
  static constexpr unsigned char kFileProperties[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                                        0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
  const std::string_view guid(reinterpret_cast<const char*>(kFileProperties), sizeof kFileProperties);
  const std::size_t at = head.find(guid);
  // GUID, object size, file id, file size, creation date, packets: then play duration (100 ns),
  // send duration, preroll (ms).
  const std::size_t duration = at + 16 + 8 + 16 + 8 + 8 + 8;
  if (at == std::string_view::npos || duration + 24 > head.size()) return std::nullopt;
  const auto little = [&](std::size_t from) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(head[from + i]);
    return value;
  };
  const double play = static_cast<double>(little(duration)) / 1e7;
  const double preroll = static_cast<double>(little(duration + 16)) / 1e3;
  if (play <= preroll) return std::nullopt;
  return play - preroll;
}

std::optional<double> DeclaredDuration(std::string_view name, std::string_view head) {
  if (IsMidiName(name)) return MidiDuration(head);
  if (head.substr(0, 4) == std::string_view("\x30\x26\xB2\x75", 4)) return AsfDuration(head);
  return std::nullopt;
}

std::size_t DeclarationSize(std::string_view name) {
  return IsMidiName(name) ? 4 * 1024 * 1024 : 64 * 1024;
}

bool HoldsNoTune(std::string_view name, std::string_view head) {
  if (!IsMidiName(name)) return false;
  // A RIFF-wrapped tune (.rmi) and SMPTE-timed ones are left to the synthesizer.
  if (head.substr(0, 4) == "RIFF") return false;
  if (head.substr(0, 4) != "MThd") return true;
  const auto seconds = MidiDuration(head);
  return seconds && *seconds <= 0;
}

}  // namespace pubshell
