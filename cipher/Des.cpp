// SPDX-License-Identifier: Apache-2.0
// DES and two-key Triple DES. The block transform works on the two 32-bit halves with the
// halves held rotated left by one bit, so that the packed subkeys line up with the S-box
// inputs without an expansion step; each S-box look-up already includes P.
#include <algorithm>
#include <bit>

#include "cipher/CipherCore.h"
#include "cipher/CipherUtils.h"
#include "cipher/DesTables.h"

namespace pubshell {
namespace {

using namespace des_tables;

// kSp[box][input]: the S-box's output placed at its place in the 32-bit word, passed
// through P and rotated left by one bit.
constexpr std::array<std::array<std::uint32_t, 64>, 8> MakeSpTables() {
  std::array<std::array<std::uint32_t, 64>, 8> tables{};
  for (int box = 0; box < 8; ++box) {
    for (unsigned input = 0; input < 64; ++input) {
      const std::uint32_t placed = std::uint32_t{SBoxLookup(box, input)} << (28 - 4 * box);
      std::uint32_t permuted = 0;
      for (int j = 0; j < 32; ++j) permuted |= ((placed >> (32 - kPermutation[j])) & 1u) << (31 - j);
      tables[box][input] = std::rotl(permuted, 1);
    }
  }
  return tables;
}
constexpr auto kSp = MakeSpTables();

// Exchanges the bits of b selected by mask with the bits of a selected by mask << shift.
inline void ExchangeBits(std::uint32_t& a, std::uint32_t& b, int shift, std::uint32_t mask) {
  const std::uint32_t t = ((a >> shift) ^ b) & mask;
  b ^= t;
  a ^= t << shift;
}

inline void InitialPermutation(std::uint32_t& left, std::uint32_t& right) {
  ExchangeBits(left, right, 4, 0x0f0f0f0f);
  ExchangeBits(left, right, 16, 0x0000ffff);
  ExchangeBits(right, left, 2, 0x33333333);
  ExchangeBits(right, left, 8, 0x00ff00ff);
  ExchangeBits(left, right, 1, 0x55555555);
}

// The same exchanges in reverse order undo the initial permutation.
inline void FinalPermutation(std::uint32_t& left, std::uint32_t& right) {
  ExchangeBits(left, right, 1, 0x55555555);
  ExchangeBits(right, left, 8, 0x00ff00ff);
  ExchangeBits(right, left, 2, 0x33333333);
  ExchangeBits(left, right, 16, 0x0000ffff);
  ExchangeBits(left, right, 4, 0x0f0f0f0f);
}

// Changes half x using half y (both in the rotated representation) with one round subkey.
inline void Round(std::uint32_t& x, std::uint32_t y, const std::array<std::uint32_t, 2>& subkey) {
  const std::uint32_t odd = std::rotr(y, 4) ^ subkey[0];  // inputs of S1, S3, S5, S7
  const std::uint32_t even = y ^ subkey[1];               // inputs of S2, S4, S6, S8
  x ^= kSp[0][(odd >> 24) & 63] ^ kSp[2][(odd >> 16) & 63] ^ kSp[4][(odd >> 8) & 63] ^ kSp[6][odd & 63] ^
       kSp[1][(even >> 24) & 63] ^ kSp[3][(even >> 16) & 63] ^ kSp[5][(even >> 8) & 63] ^ kSp[7][even & 63];
}

// The sixteen rounds on halves in the rotated representation. Afterwards the pre-output of the
// standard is (right, left).
inline void SixteenRounds(const TDesContext& context, std::uint32_t& left, std::uint32_t& right) {
  for (int i = 0; i < 16; i += 2) {
    Round(left, right, context.RoundKeys[i]);
    Round(right, left, context.RoundKeys[i + 1]);
  }
}

inline void LoadHalves(const std::uint8_t* block, std::uint32_t& left, std::uint32_t& right) {
  left = LoadBigEndian(block);
  right = LoadBigEndian(block + 4);
  InitialPermutation(left, right);
  left = std::rotl(left, 1);
  right = std::rotl(right, 1);
}

// Takes the halves after the last round: the pre-output is the right half, then the left.
inline void StoreHalves(std::uint8_t* block, std::uint32_t left, std::uint32_t right) {
  std::uint32_t first = std::rotr(right, 1);
  std::uint32_t second = std::rotr(left, 1);
  FinalPermutation(first, second);
  StoreBigEndian(block, first);
  StoreBigEndian(block + 4, second);
}

// Two blocks through the sixteen rounds side by side: their look-ups do not depend on each
// other, so the processor overlaps them.
inline void SixteenRoundsTwice(const TDesContext& context, std::uint32_t& left1, std::uint32_t& right1,
                               std::uint32_t& left2, std::uint32_t& right2) {
  for (int i = 0; i < 16; i += 2) {
    Round(left1, right1, context.RoundKeys[i]);
    Round(left2, right2, context.RoundKeys[i]);
    Round(right1, left1, context.RoundKeys[i + 1]);
    Round(right2, left2, context.RoundKeys[i + 1]);
  }
}

}  // namespace

void InitDesKey(const DesKey& key, TDesContext& context, bool encrypt) {
  std::uint64_t k = 0;
  for (std::uint8_t byte : key) k = (k << 8) | byte;
  // C and D: 28 bits each, the first bit of the PC-1 output as bit 27.
  std::uint32_t c = 0, d = 0;
  for (int j = 0; j < 28; ++j) {
    c = (c << 1) | static_cast<std::uint32_t>((k >> (64 - kPermutedChoice1[j])) & 1u);
    d = (d << 1) | static_cast<std::uint32_t>((k >> (64 - kPermutedChoice1[28 + j])) & 1u);
  }
  for (int round = 0; round < 16; ++round) {
    for (int s = 0; s < kShifts[round]; ++s) {
      c = ((c << 1) | (c >> 27)) & 0x0fffffff;
      d = ((d << 1) | (d >> 27)) & 0x0fffffff;
    }
    const std::uint64_t cd = (std::uint64_t{c} << 28) | d;  // bit 1 of CD is bit 55
    std::uint64_t subkey = 0;                               // bit 1 of K is bit 47
    for (int j = 0; j < 48; ++j) subkey = (subkey << 1) | ((cd >> (56 - kPermutedChoice2[j])) & 1u);
    std::uint32_t groups[8];
    for (int g = 0; g < 8; ++g) groups[g] = static_cast<std::uint32_t>((subkey >> (42 - 6 * g)) & 63);
    const int entry = encrypt ? round : 15 - round;
    context.RoundKeys[entry][0] = groups[0] << 24 | groups[2] << 16 | groups[4] << 8 | groups[6];
    context.RoundKeys[entry][1] = groups[1] << 24 | groups[3] << 16 | groups[5] << 8 | groups[7];
  }
  context.Encrypting = encrypt;
}

void DesBlock(const TDesContext& context, CipherBlock& block) {
  std::uint32_t left, right;
  LoadHalves(block.data(), left, right);
  SixteenRounds(context, left, right);
  StoreHalves(block.data(), left, right);
}

void InitTripleDesKey(const TripleDesKey& key, TTripleDesContext& context, bool encrypt) {
  DesKey first, second;
  std::copy(key.begin(), key.begin() + 8, first.begin());
  std::copy(key.begin() + 8, key.end(), second.begin());
  InitDesKey(first, context.OuterContext, encrypt);
  InitDesKey(second, context.InnerContext, !encrypt);
}

// DES with the outer key, DES with the inner key, DES with the outer key again. Between two DES
// passes the final permutation and the next initial permutation cancel out, leaving only the
// exchange of the halves, so they are skipped.
void TripleDesBlock(const TTripleDesContext& context, CipherBlock& block) {
  std::uint32_t left, right;
  LoadHalves(block.data(), left, right);
  SixteenRounds(context.OuterContext, left, right);
  SixteenRounds(context.InnerContext, right, left);
  SixteenRounds(context.OuterContext, left, right);
  StoreHalves(block.data(), left, right);
}

void TripleDesBlocks(const TTripleDesContext& context, std::uint8_t* blocks, std::size_t count) {
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    std::uint8_t* first = blocks + 8 * i;
    std::uint8_t* second = first + 8;
    std::uint32_t left1, right1, left2, right2;
    LoadHalves(first, left1, right1);
    LoadHalves(second, left2, right2);
    SixteenRoundsTwice(context.OuterContext, left1, right1, left2, right2);
    SixteenRoundsTwice(context.InnerContext, right1, left1, right2, left2);
    SixteenRoundsTwice(context.OuterContext, left1, right1, left2, right2);
    StoreHalves(first, left1, right1);
    StoreHalves(second, left2, right2);
  }
  if (i < count) {
    std::uint32_t left, right;
    LoadHalves(blocks + 8 * i, left, right);
    SixteenRounds(context.OuterContext, left, right);
    SixteenRounds(context.InnerContext, right, left);
    SixteenRounds(context.OuterContext, left, right);
    StoreHalves(blocks + 8 * i, left, right);
  }
}

}  // namespace pubshell
