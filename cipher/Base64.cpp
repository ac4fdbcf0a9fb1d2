// SPDX-License-Identifier: Apache-2.0
// Base64 streamed through fixed buffers, so memory does not grow with the input.
#include <array>
#include <cstring>

#include "base/Exception.h"
#include "cipher/CipherText.h"

namespace pubshell {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kFirstCode = 43;  // "+"
constexpr int kLastCode = 122;  // "z"
constexpr std::uint8_t kNotInAlphabet = 127;

// One entry per byte: the digit value of the alphabet's 64 characters; 127 for the sixteen codes
// from 43 to 122 outside the alphabet, which decode with one bit more than 63; and 255 for the
// codes outside 43 to 122, which are rejected.
constexpr std::uint8_t kOutsideRange = 255;
constexpr std::array<std::uint8_t, 256> MakeDecodingTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kOutsideRange);
  for (int code = kFirstCode; code <= kLastCode; ++code) table[code] = kNotInAlphabet;
  for (std::uint8_t value = 0; value < 64; ++value)
    table[static_cast<unsigned char>(kAlphabet[value])] = value;
  return table;
}
constexpr auto kDecodingTable = MakeDecodingTable();

// The two characters of every 12-bit value, so that three bytes cost two look-ups.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
  std::array<std::array<char, 2>, 4096> pairs{};
  for (unsigned v = 0; v < 4096; ++v) pairs[v] = {kAlphabet[v >> 6], kAlphabet[v & 63]};
  return pairs;
}
constexpr auto kPairs = MakePairTable();

// Every pair of characters that are both in the alphabet: their 12 bits; any other pair: a mark
// that sends its group to the single-character path. Two look-ups decode a group of four.
constexpr std::uint16_t kPairOutside = 0x8000;
const std::array<std::uint16_t, 65536>& PairDecodingTable() {
  static const auto table = [] {
    std::array<std::uint16_t, 65536> pairs;
    for (unsigned first = 0; first < 256; ++first) {
      for (unsigned second = 0; second < 256; ++second) {
        const unsigned d1 = kDecodingTable[first], d2 = kDecodingTable[second];
        pairs[first << 8 | second] = (d1 | d2) < 64 ? static_cast<std::uint16_t>(d1 << 6 | d2) : kPairOutside;
      }
    }
    return pairs;
  }();
  return table;
}

// The decoder's unit: 88 characters, at most 66 bytes. A unit is decoded whole or not at all,
// and a failing unit keeps the bytes of the units before it. The streams are read and written
// many units at a time.
constexpr int kUnit = 88;
constexpr int kUnitsPerRead = 48;
// The encoder's reads: a multiple of three bytes, so that only the last read can end in "=".
constexpr int kEncodeRead = 45 * 91;

// Decodes one unit of n characters (n a multiple of 4) into out; returns the bytes written, or
// -1 when a code lies outside 43 to 122.
int DecodeUnit(const std::array<std::uint16_t, 65536>& pairs, const std::uint8_t* in, int n,
               std::uint8_t* out) {
  int o = 0;
  for (int g = 0; g < n; g += 4) {
    const unsigned high = pairs[unsigned{in[g]} << 8 | in[g + 1]];
    const unsigned low = pairs[unsigned{in[g + 2]} << 8 | in[g + 3]];
    if ((high | low) < kPairOutside) {  // four alphabet characters, the common case: 24 bits at once
      const unsigned bits = high << 12 | low;
      out[o] = static_cast<std::uint8_t>(bits >> 16);
      out[o + 1] = static_cast<std::uint8_t>(bits >> 8);
      out[o + 2] = static_cast<std::uint8_t>(bits);
      o += 3;
      continue;
    }
    const unsigned d1 = kDecodingTable[in[g]], d2 = kDecodingTable[in[g + 1]];
    const unsigned d3 = kDecodingTable[in[g + 2]], d4 = kDecodingTable[in[g + 3]];
    if ((d1 | d2 | d3 | d4) == kOutsideRange) return -1;
    out[o] = static_cast<std::uint8_t>((d1 << 2) | (d2 >> 4));
    out[o + 1] = static_cast<std::uint8_t>((d2 << 4) | (d3 >> 2));
    out[o + 2] = static_cast<std::uint8_t>((d3 << 6) | d4);
    // "=" third makes a group of one byte, "=" fourth one of two; the group after goes on.
    o += in[g + 2] == '=' ? 1 : in[g + 3] == '=' ? 2 : 3;
  }
  return o;
}

}  // namespace

void Base64EncodeStream(Stream& source, Stream& destination) {
  std::array<std::uint8_t, kEncodeRead> in;
  std::array<char, kEncodeRead / 3 * 4> out;
  for (;;) {
    const auto n = static_cast<int>(source.Read(in.data(), in.size()));
    if (n == 0) return;
    int o = 0;
    int i = 0;
    for (; i + 3 <= n; i += 3) {
      const unsigned bits = unsigned{in[i]} << 16 | unsigned{in[i + 1]} << 8 | in[i + 2];
      std::memcpy(out.data() + o, kPairs[bits >> 12].data(), 2);
      std::memcpy(out.data() + o + 2, kPairs[bits & 4095].data(), 2);
      o += 4;
    }
    if (n - i == 1) {
      const unsigned b0 = in[i];
      out[o++] = kAlphabet[b0 >> 2];
      out[o++] = kAlphabet[(b0 & 3) << 4];
      out[o++] = '=';
      out[o++] = '=';
    } else if (n - i == 2) {
      const unsigned b0 = in[i], b1 = in[i + 1];
      out[o++] = kAlphabet[b0 >> 2];
      out[o++] = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
      out[o++] = kAlphabet[(b1 & 15) << 2];
      out[o++] = '=';
    }
    destination.Write(out.data(), o);
    if (n < static_cast<int>(in.size())) return;
  }
}

void Base64DecodeStream(Stream& source, Stream& destination) {
  std::array<std::uint8_t, kUnit * kUnitsPerRead> in;
  std::array<std::uint8_t, kUnit / 4 * 3 * kUnitsPerRead> out;
  const auto& pairs = PairDecodingTable();
  for (;;) {
    const auto n = static_cast<int>(source.Read(in.data(), in.size()));
    if (n == 0) return;
    int o = 0;
    for (int at = 0; at < n; at += kUnit) {
      const int length = n - at < kUnit ? n - at : kUnit;
      // A text that stops inside a group of four is no Base64 that the encoder writes.
      const int written = length % 4 != 0 ? -1 : DecodeUnit(pairs, in.data() + at, length, out.data() + o);
      if (written < 0) {
        destination.Write(out.data(), o);
        throw Exception("Invalid Base64 Character");
      }
      o += written;
    }
    destination.Write(out.data(), o);
    if (n < static_cast<int>(in.size())) return;
  }
}

}  // namespace pubshell
