// SPDX-License-Identifier: Apache-2.0
// The text rules of scoring: lines, items, integers, floats and the wrap step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grading/TextRules.h"

namespace pubshell {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, LineEndsAndTheFirstCodeZero) {
  struct Case {
    std::string text;
    Lines lines;
  };
  for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a\r\n", {"a"}}, Case{"a\r\nb", {"a", "b"}},
                        Case{"a\rb\nc", {"a", "b", "c"}}, Case{"a\n\nb\n", {"a", "", "b"}}, Case{"\n", {""}},
                        Case{"\r\n\r\n", {"", ""}}, Case{"a\n\rb", {"a", "", "b"}},
                        Case{std::string("a\nb\0c\nd", 7), {"a", "b"}}, Case{std::string("\0a", 2), {}}}) {
    EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(SplitItems, DelimitersQuotesAndBlanks) {
  struct Case {
    std::string text;
    Lines items;
  };
  for (const Case& c : {Case{"a|b", {"a", "b"}}, Case{"a|b|", {"a", "b", ""}}, Case{"|a", {"", "a"}},
                        Case{"a||b", {"a", "", "b"}}, Case{"a b|c", {"a", "b", "c"}}, Case{"", {}},
                        Case{"   ", {}}, Case{" a | b ", {"a", "b"}}, Case{"\"a|b\"|c", {"a|b", "c"}},
                        Case{"\"say \"\"hi\"\"\"", {"say \"hi\""}}, Case{"\"open", {"open"}},
                        Case{"\xCF\xE0\xF0\xE8\xE6|x", {"\xCF\xE0\xF0\xE8\xE6", "x"}}, Case{"a|\t", {"a"}},
                        Case{std::string("a\0|b", 4), {"a"}}}) {
    EXPECT_EQ(SplitItems(c.text), c.items) << testing::PrintToString(c.text);
  }
}

TEST(TextToInt, DecimalHexSignsAndRange) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
  };
  const std::optional<std::int32_t> none;
  for (const Case& c : {Case{"0", 0},
                        Case{"8", 8},
                        Case{" 1", 1},
                        Case{"   -5", -5},
                        Case{"+7", 7},
                        Case{"1 ", none},
                        Case{"", none},
                        Case{" ", none},
                        Case{"-", none},
                        Case{"abc", none},
                        Case{"0x1E", 30},
                        Case{"0X1e", 30},
                        Case{"$1E", 30},
                        Case{"x1E", 30},
                        Case{"X1e", 30},
                        Case{"-$10", -16},
                        Case{"$", none},
                        Case{"0x", none},
                        Case{"1.0", none},
                        Case{"\t1", none},
                        Case{"2147483647", 2147483647},
                        Case{"2147483648", none},
                        Case{"-2147483648", INT32_MIN},
                        Case{"-2147483649", none},
                        Case{"$FFFFFFFF", -1},
                        Case{"$100000000", none},
                        Case{"1e3", none},
                        Case{"12a", none}}) {
    EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(TextToFloat, FormsAcceptedWithEachSeparator) {
  struct Case {
    std::string text;
    char separator;
    std::optional<long double> value;
  };
  const std::optional<long double> none;
  for (const Case& c :
       {Case{"1", '.', 1},       Case{" 2 ", '.', 2},    Case{"0.5", '.', 0.5L},    Case{"0,5", ',', 0.5L},
        Case{"0,5", '.', none},  Case{"0.5", ',', none}, Case{"-1.5e2", '.', -150}, Case{"+3", '.', 3},
        Case{"1E-1", '.', 0.1L}, Case{".5", '.', 0.5L},  Case{"5.", '.', 5},        Case{"", '.', none},
        Case{" ", '.', none},    Case{".", '.', none},   Case{"1e", '.', none},     Case{"e5", '.', none},
        Case{"1 2", '.', none},  Case{"abc", '.', none}, Case{"0x10", '.', none},   Case{"inf", '.', none},
        Case{"nan", '.', none}}) {
    EXPECT_EQ(TextToFloat(c.text, c.separator), c.value) << '"' << c.text << "\" with " << c.separator;
  }
}

TEST(TextToFloat, BeyondTheRangeByValueNotBySpelling) {
  const long double inf = std::numeric_limits<long double>::infinity();
  struct Case {
    const char* name;
    std::string text;
    long double value;
  };
  for (const Case& c : {
           Case{"huge, written with e-", "1" + std::string(5100, '0') + "e-10", inf},
           Case{"huge and negative, written with e-", "-1" + std::string(5100, '0') + "e-10", -inf},
           Case{"tiny, written without any exponent", "0." + std::string(4949, '0') + "1", 0},
           Case{"tiny, written with e+", "0." + std::string(6000, '0') + "1e+10", 0},
           Case{"huge exponent", "1e99999999999999999999", inf},
           Case{"tiny exponent", "-1e-99999999999999999999", -0.0L},
           Case{"many digits, in range", "1" + std::string(300, '0') + "e-300", 1},
       }) {
    const auto value = TextToFloat(c.text, '.');
    ASSERT_TRUE(value.has_value()) << c.name;
    EXPECT_EQ(*value, c.value) << c.name;
    EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.name;
  }
}

TEST(WrapText, ShortLinesComeBackUnchangedLongOnesBreakAfterAmpersands) {
  const std::string shortLine = std::string(65534, 'a') + "&b";
  EXPECT_EQ(WrapText(shortLine.substr(0, 65534), "\r\n", '&', 65535), shortLine.substr(0, 65534));
  const std::string longLine = std::string(40000, 'a') + "&" + std::string(40000, 'b');
  const std::string wrapped = WrapText(longLine, "\r\n", '&', 65535);
  EXPECT_EQ(wrapped, std::string(40000, 'a') + "&\r\n" + std::string(40000, 'b'));
  // No break character, or only inside quotes: the line stays whole.
  const std::string noBreak(70000, 'c');
  EXPECT_EQ(WrapText(noBreak, "\r\n", '&', 65535), noBreak);
  const std::string quoted = "\"" + std::string(40000, 'a') + "&" + std::string(40000, 'b') + "\"";
  EXPECT_EQ(WrapText(quoted, "\r\n", '&', 65535), quoted);
}

}  // namespace
}  // namespace pubshell
