// SPDX-License-Identifier: Apache-2.0
// The passphrase digest: a 256-byte buffer and a 16-byte key state absorb the input; the key
// state, mixed after every eight bytes, keys a 128-bit Feistel cipher that enciphers the buffer
// at the end.
#include <algorithm>

#include "cipher/CipherCore.h"
#include "cipher/CipherUtils.h"
#include "cipher/DigestConstants.h"

namespace pubshell {
namespace {

constexpr std::array<std::uint8_t, 8> kFinalPad = {1, 0, 0, 0, 0, 0, 0, 0};

void MixKeyWords(TDigestContext& context) {
  std::uint8_t* key = context.Key.data();
  std::uint32_t a = LoadLittleEndian(key + 12), b = LoadLittleEndian(key + 8);
  std::uint32_t c = LoadLittleEndian(key + 4), d = LoadLittleEndian(key);
  for (int pass = 0; pass < 4; ++pass) MixFourWords(a, b, c, d);
  StoreLittleEndian(key, a);
  StoreLittleEndian(key + 4, b);
  StoreLittleEndian(key + 8, c);
  StoreLittleEndian(key + 12, d);
}

}  // namespace

void MixFourWords(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d) {
  a += d, d += a, a ^= a >> 7;
  b += a, a += b, b ^= b << 13;
  c += b, b += c, c ^= c >> 17;
  d += c, c += d, d ^= d << 9;
  a += d, d += a, a ^= a >> 3;
  b += a, a += b, b ^= b << 7;
  c += b, b += c, c ^= d >> 15;  // d is shifted here, not c
  d += c, c += d, d ^= d << 11;
}

void MixEightWords(std::uint32_t& A, std::uint32_t& B, std::uint32_t& C, std::uint32_t& D, std::uint32_t& E,
                   std::uint32_t& F, std::uint32_t& G, std::uint32_t& H) {
  A ^= B << 11, D += A, B += C;
  B ^= C >> 2, E += B, C += D;
  C ^= D << 8, F += C, D += E;
  D ^= E >> 16, G += D, E += F;
  E ^= F << 10, H += E, F += G;
  F ^= G >> 4, A += F, G += H;
  G ^= H << 8, B += G, H += A;
  H ^= A >> 9, C += H, A += B;
}

void InitMixCipherKey(const std::array<std::uint8_t, 16>& key, TMixCipherContext& context,
                      std::int32_t rounds, bool encrypt) {
  context.Encrypting = encrypt;
  context.Rounds = IntMax(4, IntMin(16, rounds));
  const std::uint32_t k0 = LoadLittleEndian(key.data()), k1 = LoadLittleEndian(key.data() + 4);
  const std::uint32_t k2 = LoadLittleEndian(key.data() + 8), k3 = LoadLittleEndian(key.data() + 12);
  for (int j = 0; j < 4; ++j) {
    const std::uint32_t s = digest_constants::kScheduleConstants[j];
    std::uint32_t A = k0, B = s, C = k1, D = s, E = k2, F = s, G = k3, H = s;
    for (int pass = 0; pass < 8; ++pass) MixEightWords(A, B, C, D, E, F, G, H);
    context.RoundKeys[4 * j] = {A, B};
    context.RoundKeys[4 * j + 1] = {C, D};
    context.RoundKeys[4 * j + 2] = {E, F};
    context.RoundKeys[4 * j + 3] = {G, H};
  }
  if (!encrypt) std::reverse(context.RoundKeys.begin(), context.RoundKeys.begin() + context.Rounds);
}

void MixCipherBlock(const TMixCipherContext& context, MixBlock& block) {
  std::uint32_t x0 = LoadLittleEndian(block.data()), x1 = LoadLittleEndian(block.data() + 4);
  std::uint32_t x2 = LoadLittleEndian(block.data() + 8), x3 = LoadLittleEndian(block.data() + 12);
  for (int i = 0; i < context.Rounds; ++i) {
    std::uint32_t a = x0, b = context.RoundKeys[i][0], c = x1, d = context.RoundKeys[i][1];
    MixFourWords(a, b, c, d);
    std::swap(a, c);
    std::swap(b, d);
    MixFourWords(a, b, c, d);
    const std::uint32_t y0 = b ^ a ^ x2, y1 = d ^ c ^ x3;
    x2 = x0, x3 = x1;
    x0 = y0, x1 = y1;
  }
  StoreLittleEndian(block.data(), x2);
  StoreLittleEndian(block.data() + 4, x3);
  StoreLittleEndian(block.data() + 8, x0);
  StoreLittleEndian(block.data() + 12, x1);
}

void DigestInit(TDigestContext& context) {
  context.DigestIndex = 0;
  context.Digest = digest_constants::kInitialDigest;
  context.KeyIndex = 0;
  for (int j = 0; j < 4; ++j)
    StoreLittleEndian(context.Key.data() + 4 * j, digest_constants::kInitialKeyWords[j]);
}

void DigestUpdate(TDigestContext& context, const std::uint8_t* data, std::int32_t length) {
  for (std::int32_t i = 0; i < length; ++i) {
    const std::uint8_t x = data[i];
    context.Digest[context.DigestIndex] ^= x;
    if (++context.DigestIndex == 256) context.DigestIndex = 0;
    context.Key[context.KeyIndex] ^= x;
    if (++context.KeyIndex == 8) {  // eight, not sixteen: input reaches W0 and W1 only
      MixKeyWords(context);
      context.KeyIndex = 0;
    }
  }
}

void DigestFinal(TDigestContext& context, std::uint8_t* out, std::int32_t size) {
  DigestUpdate(context, kFinalPad.data(), 8 - context.KeyIndex);
  TMixCipherContext mix;
  InitMixCipherKey(context.Key, mix, 8, true);
  std::array<std::uint8_t, 256> enciphered = context.Digest;
  for (int i = 0; i < 16; ++i) {
    MixBlock block;
    std::copy_n(enciphered.begin() + 16 * i, 16, block.begin());
    MixCipherBlock(mix, block);
    std::copy(block.begin(), block.end(), enciphered.begin() + 16 * i);
  }
  if (size > 0) std::copy_n(enciphered.begin(), IntMin(256, size), out);
}

void DigestBuffer(std::uint8_t* out, std::int32_t size, const std::uint8_t* data, std::int32_t length) {
  TDigestContext context;
  DigestInit(context);
  DigestUpdate(context, data, length);
  DigestFinal(context, out, size);
}

void KeyFromPassphrase(std::uint8_t* key, std::int32_t size, const std::string& passphrase) {
  DigestBuffer(key, size, reinterpret_cast<const std::uint8_t*>(passphrase.data()),
               static_cast<std::int32_t>(passphrase.size()));
}

TripleDesKey AnswerKeyFromPassphrase(const std::string& passphrase) {
  TripleDesKey key{};
  KeyFromPassphrase(key.data(), static_cast<std::int32_t>(key.size()), passphrase);
  return key;
}

}  // namespace pubshell
