// SPDX-License-Identifier: Apache-2.0
// Block ciphers of the answer-file cipher: DES (FIPS 46-3) and two-key Triple DES in the
// encrypt-decrypt-encrypt order, and the digest with its mixing cipher that derives the
// Triple-DES key from a passphrase. Free operations over plain records owned by the caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pubshell {

// Which way a stream or text goes through the cipher.
enum class Direction { kEncrypt, kDecrypt };

using DesKey = std::array<std::uint8_t, 8>;
using TripleDesKey = std::array<std::uint8_t, 16>;
using CipherBlock = std::array<std::uint8_t, 8>;
using MixBlock = std::array<std::uint8_t, 16>;

// ---- DES and Triple DES -------------------------------------------------------------------

// One DES key schedule for one direction. Each entry packs a 48-bit round subkey as eight
// 6-bit groups B1..B8 in the low bits of bytes: word 0 = B1 B3 B5 B7, word 1 = B2 B4 B6 B8,
// first group in the top byte. The order of the entries alone decides the direction.
struct TDesContext {
  std::array<std::array<std::uint32_t, 2>, 16> RoundKeys;
  bool Encrypting;
};

struct TTripleDesContext {
  TDesContext OuterContext;  // key bytes 0-7, requested direction: steps one and three
  TDesContext InnerContext;  // key bytes 8-15, opposite direction: step two
};

void InitDesKey(const DesKey& key, TDesContext& context, bool encrypt);
void DesBlock(const TDesContext& context, CipherBlock& block);
void InitTripleDesKey(const TripleDesKey& key, TTripleDesContext& context, bool encrypt);
void TripleDesBlock(const TTripleDesContext& context, CipherBlock& block);
// count consecutive 8-byte blocks in place, two at a time: the same result as TripleDesBlock on each.
void TripleDesBlocks(const TTripleDesContext& context, std::uint8_t* blocks, std::size_t count);

// ---- Digest and key derivation ------------------------------------------------------------

struct TDigestContext {
  std::int32_t DigestIndex;  // next position in Digest, 0 to 255
  std::array<std::uint8_t, 256> Digest;
  std::int32_t KeyIndex;             // next position in Key, 0 to 7
  std::array<std::uint8_t, 16> Key;  // also read as four little-endian words W0..W3
};

struct TMixCipherContext {
  bool Encrypting;
  std::int32_t Rounds;  // 4 to 16
  std::array<std::array<std::uint32_t, 2>, 16> RoundKeys;
};

// The constants of the digest (see DigestConstants.h for how they were chosen).
void DigestInit(TDigestContext& context);
// Absorbs length bytes; nothing for a length of 0 or below.
void DigestUpdate(TDigestContext& context, const std::uint8_t* data, std::int32_t length);
// Writes the first min(256, size) bytes of the digest; nothing for a size of 0 or below.
void DigestFinal(TDigestContext& context, std::uint8_t* out, std::int32_t size);
void DigestBuffer(std::uint8_t* out, std::int32_t size, const std::uint8_t* data, std::int32_t length);
// The passphrase's bytes, without a terminator, digested into size bytes of key.
void KeyFromPassphrase(std::uint8_t* key, std::int32_t size, const std::string& passphrase);

// Round counts outside 4 to 16 are clamped.
void InitMixCipherKey(const std::array<std::uint8_t, 16>& key, TMixCipherContext& context,
                      std::int32_t rounds, bool encrypt);
void MixCipherBlock(const TMixCipherContext& context, MixBlock& block);

// The two mixing passes, exposed for the tests of the key schedule.
void MixFourWords(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d);
void MixEightWords(std::uint32_t& A, std::uint32_t& B, std::uint32_t& C, std::uint32_t& D, std::uint32_t& E,
                   std::uint32_t& F, std::uint32_t& G, std::uint32_t& H);

// The answer key of the shell: KeyFromPassphrase over the built-in passphrase.
TripleDesKey AnswerKeyFromPassphrase(const std::string& passphrase);

}  // namespace pubshell
