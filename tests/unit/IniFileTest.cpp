// SPDX-License-Identifier: Apache-2.0
// The settings file reader: the profile-file rules the shell depends on.
#include <gtest/gtest.h>

#include "shell/IniFile.h"

namespace pubshell {
namespace {

TEST(IniFile, ProfileFileRules) {
  struct Case {
    const char* name;
    std::string contents;
    std::string title;  // Main/Title, "<none>" when missing
  };
  for (const Case& c : {
           Case{"plain", "[Main]\r\nTitle=Book\r\n", "Book"},
           Case{"missing", "[Other]\nTitle=Book\n", "<none>"},
           Case{"case of names", "[mAIN]\ntitle=Book\n", "Book"},
           Case{"blanks around", "  [ Main ]  \n  Title  =  Book one  \n", "Book one"},
           Case{"double quotes", "[Main]\nTitle=\" Book \"\n", " Book "},
           Case{"single quotes", "[Main]\nTitle='Book'\n", "Book"},
           Case{"unmatched quote", "[Main]\nTitle=\"Book\n", "\"Book"},
           Case{"comment", "[Main]\n;Title=Old\nTitle=New\n", "New"},
           Case{"no inline comment", "[Main]\nTitle=Book ; note\n", "Book ; note"},
           Case{"first key wins", "[Main]\nTitle=One\nTitle=Two\n", "One"},
           Case{"first section wins", "[Main]\nX=1\n[Main]\nTitle=Two\n", "<none>"},
           Case{"empty value", "[Main]\nTitle=\n", ""},
           Case{"key in another section", "[Test]\nTitle=T\n[Main]\nProc=1\n", "<none>"},
           Case{"1251 bytes kept", "[Main]\nTitle=\xD3\xF7\xE5\xE1\xED\xE8\xEA\n",
                "\xD3\xF7\xE5\xE1\xED\xE8\xEA"},
           Case{"lone CR ends lines", "[Main]\rTitle=Book\r", "Book"},
           Case{"value long", "[Main]\nTitle=" + std::string(3000, 'v') + "\n", std::string(2047, 'v')},
           Case{"binary garbage", std::string("\0\xFF[\x01=\n=\n[", 10), "<none>"},
       }) {
    EXPECT_EQ(IniFile(c.contents).ReadString("Main", "Title", "<none>"), c.title) << c.name;
  }
}

TEST(IniFile, IntegersConvertOrFallBack) {
  struct Case {
    std::string value;
    std::int32_t result;
  };
  for (const Case& c :
       {Case{"30", 30}, Case{"0x1E", 30}, Case{"$1E", 30}, Case{"abc", 60}, Case{"-5", -5}, Case{" 7 ", 7},
        Case{"", 60}, Case{"1.5", 60}, Case{"99999999999", 60}, Case{"+0", 0}}) {
    EXPECT_EQ(IniFile("[Test]\nTime=" + c.value + "\n").ReadInteger("Test", "Time", 60), c.result) << c.value;
  }
  EXPECT_EQ(IniFile("").ReadInteger("Test", "Time", 60), 60);
}

}  // namespace
}  // namespace pubshell
