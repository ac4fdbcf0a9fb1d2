// SPDX-License-Identifier: Apache-2.0
// The passphrase digest and its mixing cipher: the recipe of the constants, the absorption
// rules, the padding, the output sizes, and the key the shell is built with.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/BuildConfig.h"
#include "cipher/CipherCore.h"
#include "cipher/CipherUtils.h"
#include "cipher/DigestConstants.h"
#include "tests/unit/TestData.h"

namespace pubshell {
namespace {

std::vector<std::uint8_t> Digest(const std::string& input, std::int32_t size, std::size_t room = 300) {
  std::vector<std::uint8_t> out(room, 0xEE);
  DigestBuffer(out.data(), size, reinterpret_cast<const std::uint8_t*>(input.data()),
               static_cast<std::int32_t>(input.size()));
  return out;
}

TDigestContext Absorbed(const std::string& input) {
  TDigestContext context;
  DigestInit(context);
  DigestUpdate(context, reinterpret_cast<const std::uint8_t*>(input.data()),
               static_cast<std::int32_t>(input.size()));
  return context;
}

// The recipe yields the published constants of SHA-256 (FIPS 180-4, 4.2.2 and 5.3.3).
TEST(DigestConstants, FollowTheSquareAndCubeRootRecipe) {
  using namespace digest_constants;
  const auto word = [](int j) { return LoadLittleEndian(kInitialDigest.data() + 4 * j); };
  EXPECT_EQ(word(0), 0x428a2f98u);
  EXPECT_EQ(word(1), 0x71374491u);
  EXPECT_EQ(word(31), 0x14292967u);
  EXPECT_EQ(word(63), 0xc67178f2u);
  EXPECT_EQ(kInitialDigest[0], 0x98);  // least significant byte first
  EXPECT_EQ(kInitialKeyWords, (std::array<std::uint32_t, 4>{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a}));
  EXPECT_EQ(kScheduleConstants,
            (std::array<std::uint32_t, 4>{0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}));
}

TEST(Digest, EverySizeIsAPrefixOfTheSameResult) {
  const auto full = Digest("passphrase", 256);
  for (std::int32_t n : {1, 7, 16, 32, 100, 255}) {
    const auto part = Digest("passphrase", n);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + n, full.begin())) << n;
    EXPECT_EQ(part[n], 0xEE) << "wrote past " << n;
  }
}

TEST(Digest, SizesAbove256WriteExactly256AndZeroOrLessWriteNothing) {
  const auto big = Digest("x", 300);
  EXPECT_EQ(big[256], 0xEE);
  EXPECT_EQ(big[299], 0xEE);
  EXPECT_NE(std::count(big.begin(), big.begin() + 256, 0xEE), 256);
  for (std::int32_t n : {0, -1, -1000}) {
    const auto none = Digest("x", n);
    EXPECT_EQ(std::count(none.begin(), none.end(), 0xEE), 300) << n;
  }
}

TEST(Digest, PadCompletesTheGroupOfEight) {
  struct Case {
    std::size_t inputLength;
    int firstPad;  // digest position of the pad's 01 byte
    int padLength;
  };
  for (const Case c : {Case{0, 0, 8}, Case{7, 7, 1}, Case{8, 8, 8}, Case{16, 16, 8}, Case{13, 13, 3}}) {
    const std::string input(c.inputLength, 'a');
    TDigestContext before = Absorbed(input);
    TDigestContext after = before;
    std::uint8_t out[16];
    DigestFinal(after, out, 16);
    EXPECT_EQ(after.KeyIndex, 0) << c.inputLength;
    EXPECT_EQ(after.DigestIndex, c.firstPad + c.padLength) << c.inputLength;
    EXPECT_EQ(after.Digest[c.firstPad], before.Digest[c.firstPad] ^ 1) << c.inputLength;
    for (int k = 1; k < c.padLength; ++k)
      EXPECT_EQ(after.Digest[c.firstPad + k], before.Digest[c.firstPad + k]);
  }
}

TEST(Digest, The257thByteLandsOnPositionZeroAgain) {
  std::string input(257, '\0');
  input[0] = 0x0F;
  input[256] = static_cast<char>(0xF0);
  const TDigestContext context = Absorbed(input);
  EXPECT_EQ(context.Digest[0], digest_constants::kInitialDigest[0] ^ 0xFF);
  EXPECT_EQ(context.DigestIndex, 1);
}

TEST(Digest, SplittingTheInputChangesNothing) {
  auto generator = test::SeededGenerator();
  const std::string input = test::RandomBytes(generator, 1000);
  const auto whole = Digest(input, 256);
  for (int trial = 0; trial < 20; ++trial) {
    TDigestContext context;
    DigestInit(context);
    for (std::size_t at = 0; at < input.size();) {
      const std::size_t n = std::min<std::size_t>(generator() % 40, input.size() - at);
      DigestUpdate(context, reinterpret_cast<const std::uint8_t*>(input.data() + at),
                   static_cast<std::int32_t>(n));
      at += n;
    }
    std::vector<std::uint8_t> out(300, 0xEE);
    DigestFinal(context, out.data(), 256);
    ASSERT_EQ(out, whole);
  }
}

TEST(Digest, InputReachesOnlyKeyBytesZeroToSevenDirectly) {
  const TDigestContext a = Absorbed("12345678A"), b = Absorbed("12345678B");
  EXPECT_NE(a.Digest[8], b.Digest[8]);
  EXPECT_TRUE(std::equal(a.Digest.begin(), a.Digest.begin() + 8, b.Digest.begin()));
  EXPECT_EQ(a.KeyIndex, 1);
  // Bytes 1 to 7 and W1 were mixed the same way; only byte 0 differs so far.
  EXPECT_TRUE(std::equal(a.Key.begin() + 1, a.Key.end(), b.Key.begin() + 1));
  // One more group mixes the difference into all four words.
  const TDigestContext c = Absorbed("12345678A0000000"), d = Absorbed("12345678B0000000");
  for (int w = 0; w < 4; ++w)
    EXPECT_NE(LoadLittleEndian(c.Key.data() + 4 * w), LoadLittleEndian(d.Key.data() + 4 * w));
  // W2 and W3 change only through the mixing: an input shorter than eight bytes leaves them.
  const TDigestContext e = Absorbed("1234567");
  EXPECT_EQ(LoadLittleEndian(e.Key.data() + 8), digest_constants::kInitialKeyWords[2]);
  EXPECT_EQ(LoadLittleEndian(e.Key.data() + 12), digest_constants::kInitialKeyWords[3]);
}

TEST(MixCipher, RoundsAreClampedAndDecryptionInvertsEveryCount) {
  auto generator = test::SeededGenerator();
  std::array<std::uint8_t, 16> key;
  for (auto& b : key) b = static_cast<std::uint8_t>(generator());
  for (const auto& [requested, stored] : {std::pair{2, 4}, {-5, 4}, {4, 4}, {8, 8}, {16, 16}, {20, 16}}) {
    TMixCipherContext enc;
    InitMixCipherKey(key, enc, requested, true);
    EXPECT_EQ(enc.Rounds, stored) << requested;
  }
  for (int rounds = 4; rounds <= 16; ++rounds) {
    TMixCipherContext enc, dec;
    InitMixCipherKey(key, enc, rounds, true);
    InitMixCipherKey(key, dec, rounds, false);
    for (int i = 0; i < rounds; ++i) EXPECT_EQ(dec.RoundKeys[i], enc.RoundKeys[rounds - 1 - i]);
    for (int i = rounds; i < 16; ++i) EXPECT_EQ(dec.RoundKeys[i], enc.RoundKeys[i]);
    MixBlock block, original;
    for (auto& b : block) b = static_cast<std::uint8_t>(generator());
    original = block;
    MixCipherBlock(enc, block);
    EXPECT_NE(block, original);
    MixCipherBlock(dec, block);
    EXPECT_EQ(block, original) << rounds;
  }
}

TEST(KeyFromPassphrase, IsTheDigestOfThePassphraseBytes) {
  std::uint8_t fromEmpty[16], fromNothing[16];
  KeyFromPassphrase(fromEmpty, 16, "");
  DigestBuffer(fromNothing, 16, nullptr, 0);
  EXPECT_TRUE(std::equal(fromEmpty, fromEmpty + 16, fromNothing));
  const auto built = AnswerKeyFromPassphrase(kBuiltinPassphrase);
  const auto other = AnswerKeyFromPassphrase("Another!10");
  EXPECT_NE(built, other);
  EXPECT_EQ(std::string(kBuiltinPassphrase).size(), 10u);
}

// Answer files already made depend on every bit of the derivation. The values come from an
// independent model of the derivation with this project's constants, written apart from it.
TEST(KeyFromPassphrase, StaysTheSameFromBuildToBuild) {
  struct Case {
    const char* passphrase;
    const char* key;
  };
  for (const Case& c : {
           Case{"Ucheb2000!", "c04595a45f2f3be096682331d268f428"},
           Case{"", "4dfa0c9035b18a6995042d1eaa00bd89"},
           Case{"Other pass", "d8e4c13c1172e061f3d884b971ad44b6"},
           Case{"0123456789", "5e79cfa62aec317ed6c2881306700492"},
       }) {
    const auto key = AnswerKeyFromPassphrase(c.passphrase);
    EXPECT_EQ(test::ToHex(std::string(key.begin(), key.end())), c.key) << '"' << c.passphrase << '"';
  }
}

}  // namespace
}  // namespace pubshell
