// SPDX-License-Identifier: Apache-2.0
#include "pages/FlashMovie.h"

namespace pubshell {

namespace {

// The first tag after the header's rectangle, frame rate and count: FileAttributes (code 69)
// in movies of version 8 and later; its flag 0x08 says ActionScript 3.
bool SaysActionScript3(std::string_view body) {
  if (body.empty()) return false;
  const int bits = static_cast<unsigned char>(body[0]) >> 3;
  const std::size_t rect = (5 + 4 * static_cast<std::size_t>(bits) + 7) / 8;
  const std::size_t tag = rect + 4;
  if (body.size() < tag + 6) return false;
  const unsigned header = static_cast<unsigned char>(body[tag]) | static_cast<unsigned char>(body[tag + 1])
                                                                      << 8;
  if (header >> 6 != 69) return false;
  return (static_cast<unsigned char>(body[tag + 2]) & 0x08) != 0;
}

}  // namespace

std::optional<std::uint32_t> DeclaredMovieLength(std::string_view head) {
  if (head.size() < 8) return std::nullopt;
  const std::string_view signature = head.substr(0, 3);
  if (signature != "FWS" && signature != "CWS" && signature != "ZWS") return std::nullopt;
  std::uint32_t length = 0;
  for (int i = 7; i >= 4; --i)
    length = length << 8 | static_cast<unsigned char>(head[static_cast<std::size_t>(i)]);
  return length;
}

std::optional<FlashHeader> ReadFlashHeader(std::string_view file, const Inflate& inflate) {
  if (file.size() < 9) return std::nullopt;
  const std::string_view signature = file.substr(0, 3);
  FlashHeader header;
  header.version = static_cast<unsigned char>(file[3]);
  if (signature == "FWS") {
    header.actionScript3 = SaysActionScript3(file.substr(8));
  } else if (signature == "CWS") {
    header.compressed = true;
    const auto body = inflate ? inflate(file.substr(8), 64) : std::nullopt;
    if (!body) return std::nullopt;
    header.actionScript3 = SaysActionScript3(*body);
  } else if (signature == "ZWS") {
    header.compressed = true;
    header.actionScript3 = true;
  } else {
    return std::nullopt;
  }
  if (header.version == 0) return std::nullopt;
  return header;
}

}  // namespace pubshell
