// SPDX-License-Identifier: Apache-2.0
// The 1251 code page against glibc's iconv, and the strict and lenient conversions.
#include <gtest/gtest.h>
#include <iconv.h>

#include "base/Cp1251.h"
#include "base/Exception.h"

namespace pubshell {
namespace {

TEST(Cp1251, EveryByteAgreesWithIconvAndRoundTrips) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int byte = 1; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::string ours = Cp1251ToUtf8(one);
    EXPECT_EQ(Utf8ToCp1251(ours), one) << byte;
    if (byte == 0x98) continue;  // unassigned in 1251; iconv refuses it, we keep it as U+0098
    char in[2] = {one[0], 0};
    char out[8] = {};
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<std::size_t>(-1)) << byte;
    EXPECT_EQ(ours, std::string(out, sizeof out - outLeft)) << byte;
  }
  iconv_close(cd);
}

TEST(Cp1251, StrictConversionNamesTheLineOfTheFirstBadCharacter) {
  EXPECT_EQ(Utf8ToCp1251("Сдано\n"), "\xD1\xE4\xE0\xED\xEE\n");
  struct Case {
    std::string utf8, message;
  };
  for (const Case& c :
       {Case{"ok\nok\n\xE2\x82\xAC ok\n\xE4\xB8\xAD", "line 4: character U+4E2D has no Windows-1251 form"},
        Case{"a\xC3", "line 1: malformed UTF-8"}, Case{"\n\xC0\xAF", "line 2: malformed UTF-8"},
        Case{"\xED\xA0\x80", "line 1: malformed UTF-8"}}) {
    try {
      Utf8ToCp1251(c.utf8);
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(Cp1251, LenientConversionReplacesWhat1251Lacks) {
  EXPECT_EQ(Utf16ToCp1251(u"Ёж \u4E2D \U0001F600 \xD800!"), "\xA8\xE6 ? ? ?!");
  EXPECT_EQ(Cp1251ToUtf16("\xA8\xE6"), u"Ёж");
}

}  // namespace
}  // namespace pubshell
