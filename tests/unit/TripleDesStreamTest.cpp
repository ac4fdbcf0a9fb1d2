// SPDX-License-Identifier: Apache-2.0
// The Triple-DES stream and string codec: the framing of the final block, the lengths, the
// failures of short texts, and OpenSSL's two-key Triple DES over the framed plaintext.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "base/MemoryStream.h"
#include "cipher/CipherStream.h"
#include "cipher/CipherText.h"
#include "tests/unit/TestData.h"

namespace pubshell {
namespace {

TripleDesKey RandomKey(std::mt19937_64& generator) {
  TripleDesKey key;
  for (auto& b : key) b = static_cast<std::uint8_t>(generator());
  return key;
}
const TripleDesKey kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::string Streamed(const std::string& bytes, const TripleDesKey& key, bool encrypt) {
  MemoryStream in(bytes), out;
  TripleDesStream(in, out, key, encrypt ? Direction::kEncrypt : Direction::kDecrypt);
  return out.Bytes();
}

std::string OpenSslEcb(const std::string& data, const TripleDesKey& key, bool encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex(ctx, EVP_des_ede_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  std::string out(data.size() + 8, '\0');
  int n = 0;
  EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                   reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// The stored framing: whole blocks, then the rest, zeros and the count of the rest in byte 7.
std::string Framed(const std::string& plaintext) {
  const std::size_t rest = plaintext.size() % 8;
  std::string framed = plaintext + std::string(8 - rest, '\0');
  framed.back() = static_cast<char>(rest);
  return framed;
}

TEST(TripleDesStream, RoundTripsAndMatchesOpenSslOverTheFramedPlaintext) {
  auto generator = test::SeededGenerator();
  for (std::size_t n = 0; n <= 70; ++n) {
    const TripleDesKey key = RandomKey(generator);
    const std::string plaintext = test::RandomBytes(generator, n);
    const std::string ciphertext = Streamed(plaintext, key, true);
    ASSERT_EQ(ciphertext.size(), 8 * (n / 8 + 1)) << n;
    ASSERT_EQ(test::ToHex(ciphertext), test::ToHex(OpenSslEcb(Framed(plaintext), key, true))) << n;
    ASSERT_EQ(Streamed(ciphertext, key, false), plaintext) << n;
    const std::string text = TripleDesString(plaintext, key, Direction::kEncrypt);
    ASSERT_EQ(text.size(), 4 * ((ciphertext.size() + 2) / 3));
    ASSERT_EQ(TripleDesString(text, key, Direction::kDecrypt), plaintext);
  }
}

TEST(TripleDesStream, LongStreamsMatchOpenSslAcrossItsReads) {
  // The blocks are read many at a time (4 KiB) and ciphered two at a time.
  auto generator = test::SeededGenerator();
  for (std::size_t n : {4088u, 4095u, 4096u, 4097u, 8200u, 100003u}) {
    const TripleDesKey key = RandomKey(generator);
    const std::string plaintext = test::RandomBytes(generator, n);
    const std::string ciphertext = Streamed(plaintext, key, true);
    ASSERT_EQ(test::ToHex(ciphertext), test::ToHex(OpenSslEcb(Framed(plaintext), key, true))) << n;
    ASSERT_EQ(Streamed(ciphertext, key, false), plaintext) << n;
  }
}

TEST(TripleDesStream, AShortReadKeepsTheWholeBlocksBeforeIt) {
  // From position 3 of 10000 bytes, 1250 whole blocks are asked for and 9997 bytes are there:
  // 1249 blocks are written before the failure, across the reads of 512 blocks.
  const std::string bytes(10000, 'q');
  MemoryStream in(bytes), out;
  in.SetPosition(3);
  EXPECT_THROW(TripleDesStream(in, out, kKey, Direction::kEncrypt), ECipherException);
  ASSERT_EQ(out.Size(), 8 * 1249);
  EXPECT_EQ(out.Bytes(), Streamed(std::string(8 * 1249, 'q'), kKey, true).substr(0, 8 * 1249));
}

TEST(TripleDesStream, EqualBlocksGiveEqualCiphertextAndWholeBlocksEndAlike) {
  const std::string ciphertext = Streamed("ABCDEFGHABCDEFGH", kKey, true);
  EXPECT_EQ(ciphertext.substr(0, 8), ciphertext.substr(8, 8));
  EXPECT_EQ(ciphertext.substr(16), Streamed("", kKey, true));
  EXPECT_EQ(Streamed("12345678", kKey, true).substr(8), Streamed("", kKey, true));
}

TEST(TripleDesStream, DecipheringTakesTheCountFromTheFinalBlock) {
  // The 8-byte plaintext: 8 bytes from the first block, none from the second.
  MemoryStream in(Streamed("12345678", kKey, true)), out;
  TripleDesStream(in, out, kKey, Direction::kDecrypt);
  EXPECT_EQ(out.Bytes(), "12345678");
  // A final block whose count is 8 or more, which only a wrong key or damage makes, yields the
  // eight bytes of the block and no more.
  for (int count : {8, 9, 200, 255}) {
    std::string block = "ABCDEFG";
    block += static_cast<char>(count);
    EXPECT_EQ(Streamed(OpenSslEcb(block, kKey, true), kKey, false), block) << count;
  }
  // Bytes after the last whole block are neither read nor reported.
  const std::string ciphertext = Streamed("hello", kKey, true) + "xyz";
  EXPECT_EQ(Streamed(ciphertext, kKey, false), "hello");
}

TEST(TripleDesStream, ShortCiphertextIsInvalidFileFormat) {
  for (std::size_t n = 0; n < 8; ++n) {
    MemoryStream in(std::string(n, 'x')), out;
    try {
      TripleDesStream(in, out, kKey, Direction::kDecrypt);
      ADD_FAILURE() << n;
    } catch (const ECipherException& e) {
      EXPECT_STREQ(e.what(), "Invalid file format");
    }
    EXPECT_EQ(out.Size(), 0);
  }
  // Enciphering from a source that is not at its start reads short.
  MemoryStream in("0123456789"), out;
  in.SetPosition(3);
  EXPECT_THROW(TripleDesStream(in, out, kKey, Direction::kEncrypt), ECipherException);
}

TEST(TripleDesString, LengthsOfTheStoredForm) {
  for (const auto& [plain, chars] :
       {std::pair{0, 12}, {5, 12}, {7, 12}, {8, 24}, {15, 24}, {16, 32}, {23, 32}}) {
    const std::string text = TripleDesString(std::string(plain, 'q'), kKey, Direction::kEncrypt);
    EXPECT_EQ(text.size(), static_cast<std::size_t>(chars)) << plain;
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
  }
  EXPECT_EQ(TripleDesString("", kKey, Direction::kEncrypt).back(), '=');
}

TEST(TripleDesString, DecryptFailures) {
  struct Case {
    std::string text;
    bool cipherError;  // ECipherException rather than the base Exception of Base64
  };
  const std::string good = TripleDesString("answer", kKey, Direction::kEncrypt);
  for (const Case& c :
       {Case{"", true}, Case{"QUJD", true}, Case{good.substr(0, 4) + "\r\n" + good.substr(4), false},
        Case{good + " ", false}, Case{"QUJDREVGRw==\n", false}}) {
    try {
      TripleDesString(c.text, kKey, Direction::kDecrypt);
      ADD_FAILURE() << c.text;
    } catch (const ECipherException& e) {
      EXPECT_TRUE(c.cipherError) << c.text;
      EXPECT_STREQ(e.what(), "Invalid file format");
    } catch (const Exception& e) {
      EXPECT_FALSE(c.cipherError) << c.text;
      EXPECT_STREQ(e.what(), "Invalid Base64 Character");
    }
  }
}

TEST(TripleDesString, TwelveDecodedBytesAreOneBlockAndZeroBytesSurvive) {
  const std::string oneBlock = Streamed(std::string("a\0b", 3), kKey, true);
  MemoryStream in(oneBlock + "WXYZ"), text;
  Base64EncodeStream(in, text);
  EXPECT_EQ(TripleDesString(text.Bytes(), kKey, Direction::kDecrypt), std::string("a\0b", 3));
}

TEST(TripleDesString, AnotherKeyGivesArbitraryBytesNotAnError) {
  const std::string text = TripleDesString("0110\r\n--x-\r\n", kKey, Direction::kEncrypt);
  TripleDesKey other = kKey;
  other[0] ^= 0x80;
  std::string plaintext;
  EXPECT_NO_THROW(plaintext = TripleDesString(text, other, Direction::kDecrypt));
  EXPECT_NE(plaintext, "0110\r\n--x-\r\n");
  EXPECT_LE(plaintext.size(), 16u);
}

}  // namespace
}  // namespace pubshell
