// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "grading/AnswerFile.h"

namespace pubshell {
namespace {

TEST(JoinAnswerFileLines, JoinsLinesAsTheTextFileReaderSplitsThem) {
  struct Case {
    std::string file, joined;
  };
  for (const Case& c : {Case{"", ""}, Case{"QUJD", "QUJD"}, Case{"QU\r\nJD\r\n", "QUJD"},
                        Case{"QU\nJD\n", "QUJD"}, Case{"Q\r\nU\nJ\rD", "QUJD"}, Case{"QU\x1AJD", "QU"},
                        Case{"QU \r\nJD", "QU JD"}, Case{std::string("Q\0U", 3), std::string("Q\0U", 3)}}) {
    EXPECT_EQ(JoinAnswerFileLines(c.file), c.joined) << c.file;
  }
}

}  // namespace
}  // namespace pubshell
