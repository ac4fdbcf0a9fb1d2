// SPDX-License-Identifier: Apache-2.0
// DES and Triple DES: the published known answers, a bit-by-bit model of the standard built
// from its tables, the compositions of Triple DES, and OpenSSL's two-key Triple DES.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <ostream>

#include <algorithm>

#include "cipher/CipherCore.h"
#include "cipher/DesTables.h"
#include "tests/unit/TestData.h"

namespace pubshell {
namespace {

using test::FromHex;
using test::ToHex;

CipherBlock Block(const std::string& bytes) {
  CipherBlock block;
  std::copy_n(bytes.begin(), 8, block.begin());
  return block;
}
std::string Bytes(const CipherBlock& block) {
  return std::string(block.begin(), block.end());
}
DesKey KeyOf(const std::string& bytes) {
  return Block(bytes);
}

std::string DesOnce(const std::string& key, const std::string& data, bool encrypt) {
  TDesContext context;
  InitDesKey(KeyOf(key), context, encrypt);
  CipherBlock block = Block(data);
  DesBlock(context, block);
  return Bytes(block);
}

// The standard, bit by bit and table by table, with none of the fast path's combined tables.
std::uint64_t Permute(std::uint64_t in, int inBits, const std::uint8_t* table, int outBits) {
  std::uint64_t out = 0;
  for (int j = 0; j < outBits; ++j) out = (out << 1) | ((in >> (inBits - table[j])) & 1);
  return out;
}
std::string ModelDes(const std::string& keyBytes, const std::string& data, bool encrypt) {
  using namespace des_tables;
  std::uint64_t key = 0, block = 0;
  for (int i = 0; i < 8; ++i) key = key << 8 | static_cast<unsigned char>(keyBytes[i]);
  for (int i = 0; i < 8; ++i) block = block << 8 | static_cast<unsigned char>(data[i]);
  const std::uint64_t cd = Permute(key, 64, kPermutedChoice1.data(), 56);
  std::uint64_t c = cd >> 28, d = cd & 0xfffffff;
  std::uint64_t subkeys[16];
  for (int r = 0; r < 16; ++r) {
    for (int s = 0; s < kShifts[r]; ++s)
      c = ((c << 1) | (c >> 27)) & 0xfffffff, d = ((d << 1) | (d >> 27)) & 0xfffffff;
    subkeys[r] = Permute(c << 28 | d, 56, kPermutedChoice2.data(), 48);
  }
  const std::uint64_t ip = Permute(block, 64, kInitialPermutation.data(), 64);
  std::uint64_t l = ip >> 32, r = ip & 0xffffffff;
  for (int round = 0; round < 16; ++round) {
    const std::uint64_t k = subkeys[encrypt ? round : 15 - round];
    const std::uint64_t e = Permute(r, 32, kExpansion.data(), 48) ^ k;
    std::uint64_t s = 0;
    for (int box = 0; box < 8; ++box) s = s << 4 | SBoxLookup(box, (e >> (42 - 6 * box)) & 63);
    const std::uint64_t f = Permute(s, 32, kPermutation.data(), 32);
    const std::uint64_t next = l ^ f;
    l = r, r = next;
  }
  const std::uint64_t preoutput = r << 32 | l;
  std::uint8_t inverse[64];
  for (int j = 0; j < 64; ++j) inverse[kInitialPermutation[j] - 1] = static_cast<std::uint8_t>(j + 1);
  const std::uint64_t out = Permute(preoutput, 64, inverse, 64);
  std::string bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(out >> (56 - 8 * i));
  return bytes;
}

struct KnownAnswer {
  std::string section, key, plaintext, ciphertext;
};
// Test listings and failures name a vector by what it holds.
void PrintTo(const KnownAnswer& v, std::ostream* out) {
  *out << v.section << ": key " << v.key << ", plaintext " << v.plaintext << ", ciphertext " << v.ciphertext;
}
std::vector<KnownAnswer> KnownAnswers() {
  std::vector<KnownAnswer> cases;
  for (const auto& [section, rows] : test::ReadSections("des_kat.txt"))
    for (const auto& row : rows) cases.push_back({section, row[0], row[1], row[2]});
  return cases;
}

class DesKnownAnswer : public testing::TestWithParam<KnownAnswer> {};

TEST_P(DesKnownAnswer, EnciphersAndDecipherBack) {
  const KnownAnswer& v = GetParam();
  EXPECT_EQ(ToHex(DesOnce(FromHex(v.key), FromHex(v.plaintext), true)), v.ciphertext);
  EXPECT_EQ(ToHex(DesOnce(FromHex(v.key), FromHex(v.ciphertext), false)), v.plaintext);
}

// A key of two equal halves makes Triple DES single DES: the same vectors hold.
TEST_P(DesKnownAnswer, TripleDesWithEqualHalvesIsDes) {
  const KnownAnswer& v = GetParam();
  TripleDesKey key;
  const std::string half = FromHex(v.key);
  std::copy_n(half.begin(), 8, key.begin());
  std::copy_n(half.begin(), 8, key.begin() + 8);
  TTripleDesContext context;
  InitTripleDesKey(key, context, true);
  CipherBlock block = Block(FromHex(v.plaintext));
  TripleDesBlock(context, block);
  EXPECT_EQ(ToHex(Bytes(block)), v.ciphertext);
}

INSTANTIATE_TEST_SUITE_P(Published, DesKnownAnswer, testing::ValuesIn(KnownAnswers()),
                         [](const auto& row) { return row.param.section + std::to_string(row.index); });

TEST(Des, MatchesTheBitwiseModelOnRandomKeysAndBlocks) {
  auto generator = test::SeededGenerator();
  for (int i = 0; i < 2000; ++i) {
    const std::string key = test::RandomBytes(generator, 8), data = test::RandomBytes(generator, 8);
    ASSERT_EQ(ToHex(DesOnce(key, data, true)), ToHex(ModelDes(key, data, true)))
        << ToHex(key) << " " << ToHex(data);
    ASSERT_EQ(ToHex(DesOnce(key, data, false)), ToHex(ModelDes(key, data, false)));
    ASSERT_EQ(DesOnce(key, DesOnce(key, data, true), false), data);
  }
}

TEST(Des, ParityBitsAreNeverRead) {
  auto generator = test::SeededGenerator();
  const std::string key = test::RandomBytes(generator, 8), data = test::RandomBytes(generator, 8);
  const std::string expected = DesOnce(key, data, true);
  for (int byte = 0; byte < 8; ++byte) {
    std::string flipped = key;
    flipped[byte] = static_cast<char>(flipped[byte] ^ 1);
    EXPECT_EQ(DesOnce(flipped, data, true), expected) << "key byte " << byte;
  }
}

TEST(Des, DecryptionScheduleIsTheEncryptionScheduleReversed) {
  const DesKey key = KeyOf(FromHex("133457799bbcdff1"));
  TDesContext forward, backward;
  InitDesKey(key, forward, true);
  InitDesKey(key, backward, false);
  EXPECT_TRUE(forward.Encrypting);
  EXPECT_FALSE(backward.Encrypting);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(backward.RoundKeys[i], forward.RoundKeys[15 - i]) << i;
  // The packed form leaves bits 7 and 6 of every byte clear.
  for (const auto& entry : forward.RoundKeys)
    for (std::uint32_t w : entry) EXPECT_EQ(w & 0xC0C0C0C0u, 0u);
}

TEST(TripleDes, IsEncryptDecryptEncryptWithTheFirstKeyTwice) {
  auto generator = test::SeededGenerator();
  for (int i = 0; i < 200; ++i) {
    const std::string k1 = test::RandomBytes(generator, 8), k2 = test::RandomBytes(generator, 8);
    const std::string data = test::RandomBytes(generator, 8);
    TripleDesKey key;
    std::copy_n((k1 + k2).begin(), 16, key.begin());
    TTripleDesContext enc, dec;
    InitTripleDesKey(key, enc, true);
    InitTripleDesKey(key, dec, false);
    EXPECT_FALSE(enc.InnerContext.Encrypting);
    EXPECT_TRUE(dec.InnerContext.Encrypting);
    CipherBlock block = Block(data);
    TripleDesBlock(enc, block);
    ASSERT_EQ(Bytes(block), DesOnce(k1, DesOnce(k2, DesOnce(k1, data, true), false), true));
    TripleDesBlock(dec, block);
    ASSERT_EQ(Bytes(block), data);
  }
}

TEST(TripleDes, MatchesOpenSslTwoKeyEcb) {
  auto generator = test::SeededGenerator();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  for (int i = 0; i < 500; ++i) {
    const std::string key = test::RandomBytes(generator, 16), data = test::RandomBytes(generator, 8);
    unsigned char out[16];
    int n = 0;
    ASSERT_EQ(EVP_EncryptInit_ex(ctx, EVP_des_ede_ecb(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()), nullptr),
              1);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    ASSERT_EQ(EVP_EncryptUpdate(ctx, out, &n, reinterpret_cast<const unsigned char*>(data.data()), 8), 1);
    TripleDesKey ours;
    std::copy_n(key.begin(), 16, ours.begin());
    TTripleDesContext context;
    InitTripleDesKey(ours, context, true);
    CipherBlock block = Block(data);
    TripleDesBlock(context, block);
    ASSERT_EQ(ToHex(Bytes(block)), ToHex(std::string(reinterpret_cast<char*>(out), 8)))
        << "key " << ToHex(key);
  }
  EVP_CIPHER_CTX_free(ctx);
}

}  // namespace
}  // namespace pubshell
