// SPDX-License-Identifier: Apache-2.0
// The shell's scripts as the pages get them: comment lines and indentation gone, every line kept,
// and the shell's own scripts written so that taking them away changes no code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/ScriptText.h"

namespace pubshell {
namespace {

struct LeanCase {
  const char* name;
  const char* script;
  const char* lean;
};

class WithoutCommentLinesTest : public testing::TestWithParam<LeanCase> {};

TEST_P(WithoutCommentLinesTest, KeepsTheCodeAndItsLines) {
  EXPECT_EQ(WithoutCommentLines(GetParam().script), GetParam().lean);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WithoutCommentLinesTest,
    testing::Values(LeanCase{"Empty", "", ""},
                    LeanCase{"CommentLine", "// a comment\nvar a = 1;\n", "\nvar a = 1;\n"},
                    LeanCase{"IndentedComment", "  \t  // indented comment\n  x();", "\nx();"},
                    LeanCase{"Indentation", "(function () {\n    'use strict';\n})",
                             "(function () {\n'use strict';\n})"},
                    // After code, "//" may be in a string or a regular expression: the line stays.
                    LeanCase{"SlashesInAString", "  var u = 'http://res/'; // the grade\n",
                             "var u = 'http://res/'; // the grade\n"},
                    LeanCase{"SlashesInARegExp", "  x = /\\/\\//.test(s);\n", "x = /\\/\\//.test(s);\n"},
                    // A block comment's lines are code to this reading: kept, unindented.
                    LeanCase{"BlockComment", "/* one\n   // two\n */", "/* one\n\n*/"},
                    LeanCase{"EmptyLines", "a\n\n\nb", "a\n\n\nb"},
                    LeanCase{"CarriageReturns", "a\r\n// b\r\nc", "a\r\n\nc"},
                    LeanCase{"LastLine", "last line // kept", "last line // kept"}),
    [](const testing::TestParamInfo<LeanCase>& row) { return std::string(row.param.name); });

// Removing a line that starts with "//" changes code only where a literal runs over a line's end:
// a template literal, or a string continued by a backslash. The shell's scripts have neither.
TEST(ShellScriptsTest, NoLiteralRunsOverALinesEnd) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PUBSHELL_SHELL_SCRIPTS)) {
    if (entry.path().extension() != ".js") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line.compare(start, 2, "//") == 0) continue;
      const std::string where = entry.path().filename().string() + ":" + std::to_string(number);
      EXPECT_EQ(line.find('`'), std::string::npos) << where << " has a template literal";
      EXPECT_FALSE(!line.empty() && line.back() == '\\') << where << " continues a string";
    }
  }
  EXPECT_GT(files, 10);  // the folder was found
}

}  // namespace
}  // namespace pubshell
