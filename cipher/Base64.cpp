// Base64 streamed through fixed chunk buffers: 45 bytes in, 60 characters out when encoding;
// 88 characters in, at most 66 bytes out when decoding. Memory does not grow with the input.
#include <array>

#include "CipherText.h"
#include "Exception.h"

namespace pubshell {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kFirstCode = 43;  // "+"
constexpr int kLastCode = 122;  // "z"
constexpr std::uint8_t kNotInAlphabet = 127;

// One entry per code from 43 to 122: the digit value, or 127 for the sixteen codes of the range
// outside the alphabet. 127 has one bit more than 63, which a decoded byte then carries.
constexpr std::array<std::uint8_t, 80> MakeDecodingTable() {
  std::array<std::uint8_t, 80> table{};
  table.fill(kNotInAlphabet);
  for (std::uint8_t value = 0; value < 64; ++value) table[kAlphabet[value] - kFirstCode] = value;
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

}  // namespace

void Base64EncodeStream(TStream& source, TStream& destination) {
  std::array<std::uint8_t, 45> in;
  std::array<char, 60> out;
  for (;;) {
    const auto n = static_cast<int>(source.Read(in.data(), in.size()));
    if (n == 0) return;
    int o = 0;
    int i = 0;
    for (; i + 3 <= n; i += 3) {
      const unsigned bits = unsigned{in[i]} << 16 | unsigned{in[i + 1]} << 8 | in[i + 2];
      const auto& high = kPairs[bits >> 12];
      const auto& low = kPairs[bits & 4095];
      out[o] = high[0], out[o + 1] = high[1], out[o + 2] = low[0], out[o + 3] = low[1];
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

void Base64DecodeStream(TStream& source, TStream& destination) {
  std::array<std::uint8_t, 88> in;
  std::array<std::uint8_t, 66> out;
  for (;;) {
    const auto n = static_cast<int>(source.Read(in.data(), in.size()));
    if (n == 0) return;
    // A text that stops inside a group of four is no Base64 that the encoder writes.
    if (n % 4 != 0) throw Exception("Invalid Base64 Character");
    // Every code of the chunk is tested before any is used, so a failing chunk writes nothing.
    // A code below 43 wraps round to a large offset.
    // In 8 bits so that the test runs many codes at a time.
    std::uint8_t outside = 0;
    for (int k = 0; k < n; ++k) {
      outside |=
          static_cast<std::uint8_t>(in[k] - kFirstCode) > static_cast<std::uint8_t>(kLastCode - kFirstCode);
    }
    if (outside) throw Exception("Invalid Base64 Character");
    int o = 0;
    for (int g = 0; g < n; g += 4) {
      const unsigned d1 = kDecodingTable[in[g] - kFirstCode], d2 = kDecodingTable[in[g + 1] - kFirstCode];
      const unsigned d3 = kDecodingTable[in[g + 2] - kFirstCode], d4 = kDecodingTable[in[g + 3] - kFirstCode];
      if ((d1 | d2 | d3 | d4) < 64) {  // four alphabet characters, the common case: 24 bits at once
        const unsigned bits = d1 << 18 | d2 << 12 | d3 << 6 | d4;
        out[o] = static_cast<std::uint8_t>(bits >> 16);
        out[o + 1] = static_cast<std::uint8_t>(bits >> 8);
        out[o + 2] = static_cast<std::uint8_t>(bits);
        o += 3;
        continue;
      }
      out[o] = static_cast<std::uint8_t>((d1 << 2) | (d2 >> 4));
      out[o + 1] = static_cast<std::uint8_t>((d2 << 4) | (d3 >> 2));
      out[o + 2] = static_cast<std::uint8_t>((d3 << 6) | d4);
      // "=" third makes a group of one byte, "=" fourth one of two; the group after goes on.
      o += in[g + 2] == '=' ? 1 : in[g + 3] == '=' ? 2 : 3;
    }
    destination.Write(out.data(), o);
    if (n < static_cast<int>(in.size())) return;
  }
}

}  // namespace pubshell
