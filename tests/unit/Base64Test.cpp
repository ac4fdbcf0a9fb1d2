// SPDX-License-Identifier: Apache-2.0
// Base64 streams: RFC 4648 vectors, the decoder's table for codes outside the alphabet, the
// chunk boundaries, the rejected characters, and OpenSSL's encoder for every length.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "base/Exception.h"
#include "base/MemoryStream.h"
#include "cipher/CipherText.h"
#include "tests/unit/TestData.h"

namespace pubshell {
namespace {

std::string Encode(const std::string& bytes) {
  MemoryStream in(bytes), out;
  Base64EncodeStream(in, out);
  return out.Bytes();
}
std::string Decode(const std::string& text) {
  MemoryStream in(text), out;
  Base64DecodeStream(in, out);
  return out.Bytes();
}
std::string Field(const std::string& f) {
  return f == "-" ? "" : f;
}

TEST(Base64, RfcVectorsBothWays) {
  const auto sections = test::ReadSections("base64.vec");
  for (const auto& row : sections.at("valid")) {
    const std::string bytes = test::FromHex(Field(row[0])), text = Field(row[1]);
    EXPECT_EQ(Encode(bytes), text);
    EXPECT_EQ(test::ToHex(Decode(text)), test::ToHex(bytes)) << text;
  }
}

TEST(Base64, DecodesTextsTheEncoderNeverWrites) {
  const auto sections = test::ReadSections("base64.vec");
  for (const auto& row : sections.at("decode")) EXPECT_EQ(test::ToHex(Decode(row[1])), row[0]) << row[1];
}

TEST(Base64, RejectsCodesOutsideTheRangeAndCutGroups) {
  const auto sections = test::ReadSections("base64.vec");
  for (const auto& row : sections.at("invalid")) {
    const std::string text = test::Unescape(row[0]);
    try {
      Decode(text);
      ADD_FAILURE() << "accepted " << row[0];
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Invalid Base64 Character") << row[0];
    }
  }
}

TEST(Base64, EveryCodeFrom43To122PassesTheRangeTest) {
  for (int code = 0; code < 256; ++code) {
    const std::string text = "AA" + std::string(1, static_cast<char>(code)) + "A";
    const bool accepted = code >= 43 && code <= 122;
    if (accepted) {
      EXPECT_NO_THROW(Decode(text)) << code;
    } else {
      EXPECT_THROW(Decode(text), Exception) << code;
    }
  }
}

TEST(Base64, EncoderAgreesWithOpenSslForEveryLength) {
  auto generator = test::SeededGenerator();
  for (std::size_t n = 0; n <= 300; ++n) {
    const std::string bytes = test::RandomBytes(generator, n);
    std::string expected(4 * ((n + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(n));
    expected.resize(static_cast<std::size_t>(written));
    const std::string text = Encode(bytes);
    ASSERT_EQ(text, expected) << n;
    ASSERT_EQ(Decode(text), bytes) << n;
  }
}

TEST(Base64, ChunkBoundaries) {
  EXPECT_EQ(Encode(std::string(45, 'a')).size(), 60u);
  const std::string text46 = Encode(std::string(46, 'a'));
  EXPECT_EQ(text46.size(), 64u);
  EXPECT_EQ(text46.substr(62), "==");
  EXPECT_EQ(Encode(std::string(1, '\0')), "AA==");
  // A padded group inside the first chunk does not end the text.
  const std::string padded = Encode("A") + std::string(84, 'A') + "QUJD";
  EXPECT_EQ(Decode(padded).size(), 1u + 63u + 3u);
}

TEST(Base64, AFailureInTheSecondChunkKeepsTheFirstChunksBytes) {
  const std::string text = std::string(88, 'A') + "AA\nA";
  MemoryStream in(text), out;
  EXPECT_THROW(Base64DecodeStream(in, out), Exception);
  EXPECT_EQ(out.Size(), 66);
  // A failure in the first chunk writes nothing at all.
  MemoryStream in2("AAAA\rAAA"), out2;
  EXPECT_THROW(Base64DecodeStream(in2, out2), Exception);
  EXPECT_EQ(out2.Size(), 0);
}

TEST(Base64, WorksFromAndAtTheStreamsPositions) {
  MemoryStream in("xxZm9v"), out("12");
  in.SetPosition(2);
  out.SetPosition(2);
  Base64DecodeStream(in, out);
  EXPECT_EQ(out.Bytes(), "12foo");
  EXPECT_EQ(out.Position(), 5);
}

}  // namespace
}  // namespace pubshell
