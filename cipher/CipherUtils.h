// SPDX-License-Identifier: Apache-2.0
// Small helpers of the cipher: signed min and max, and word access to byte areas.
#pragma once

#include <cstdint>

namespace pubshell {

constexpr std::int32_t IntMin(std::int32_t a, std::int32_t b) {
  return a < b ? a : b;
}
constexpr std::int32_t IntMax(std::int32_t a, std::int32_t b) {
  return a > b ? a : b;
}

// Word j of a byte area is bytes 4j to 4j+3, least significant first.
constexpr std::uint32_t LoadLittleEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
constexpr void StoreLittleEndian(std::uint8_t* p, std::uint32_t w) {
  p[0] = static_cast<std::uint8_t>(w);
  p[1] = static_cast<std::uint8_t>(w >> 8);
  p[2] = static_cast<std::uint8_t>(w >> 16);
  p[3] = static_cast<std::uint8_t>(w >> 24);
}
// DES reads its blocks most significant byte first.
constexpr std::uint32_t LoadBigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
         std::uint32_t{p[3]};
}
constexpr void StoreBigEndian(std::uint8_t* p, std::uint32_t w) {
  p[0] = static_cast<std::uint8_t>(w >> 24);
  p[1] = static_cast<std::uint8_t>(w >> 16);
  p[2] = static_cast<std::uint8_t>(w >> 8);
  p[3] = static_cast<std::uint8_t>(w);
}

}  // namespace pubshell
