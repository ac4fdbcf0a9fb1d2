// SPDX-License-Identifier: Apache-2.0
// JScript's conditional compilation worked out as IE 6 did: what runs in the text the engine gets.
#include <gtest/gtest.h>

#include "pages/ConditionalCompilation.h"

namespace pubshell {
namespace {

struct Case {
  const char* name;
  const char* script;
  const char* runs;  // what the engine is given (white space as in the script)
};

// Prints the case's name in a failure, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class CompileConditionalsTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompileConditionalsTest, RunsWhatJscriptRan) {
  EXPECT_EQ(CompileConditionals(GetParam().script), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompileConditionalsTest,
    ::testing::Values(
        Case{"no conditional compilation: untouched", "var a = /*@ x @*/ 1; // @if",
             "var a = /*@ x @*/ 1; // @if"},
        Case{"the one-line detection", "var isIE = /*@cc_on!@*/false;", "var isIE = !false;"},
        Case{"if, else in and out of the comment",
             "/*@cc_on @if (@_jscript_version >= 5) ie = true; @else @*/ ie = false; /*@end @*/",
             "  ie = true;  "},
        Case{"a version IE 6 lacked",
             "/*@cc_on @if (@_jscript_version >= 5.7) v = 7; @elif (@_jscript_version == 5.6) v = 6; @else v "
             "= 0; @end @*/",
             "  v = 6;  "},
        Case{"nested, the outer false", "/*@cc_on @if (@_mac) @if (true) a=1; @end b=2; @end c=3; @*/",
             "  c=3; "},
        Case{"variables in code",
             "/*@cc_on v = @_jscript_version; b = @_jscript_build; w = @_win32; m = @_mac; @*/",
             " v = 5.6; b = 8831; w = true; m = NaN; "},
        Case{"@set and arithmetic",
             "/*@cc_on @set @n = (@_jscript_version * 10) + 1 @if (@n == 57 && !@_mac) x = @n; @end @*/",
             "  x = 57;  "},
        Case{"//@ lines", "//@cc_on\n//@if (@_win32)\nw = 1;\n//@end\n", "\n\nw = 1;\n\n"},
        Case{"strings and regexes keep their @",
             "/*@cc_on s = '@_win32 /*@'; r = /@x\\//g; t = a / @_jscript_version / 2; @*/",
             " s = '@_win32 /*@'; r = /@x\\//g; t = a / 5.6 / 2; "},
        Case{"ordinary comments pass", "/*@cc_on /* plain */ a = 1; // @x\n@*/",
             " /* plain */ a = 1; // @x\n"},
        Case{"unreadable condition is false", "/*@cc_on @if (@_win32 +) a=1; @else b=2; @end @*/",
             "  b=2;  "},
        Case{"unclosed everything ends safely", "/*@cc_on @if (1) a = '", "  a = '"},
        Case{"an @ not of conditional compilation stays", "/*@cc_on @*/ mail = 'a' + @ ;",
             "  mail = 'a' + @ ;"}));

TEST(CompileConditionalsInPage, ScriptsAndEventAttributesShareOneState) {
  const char* page =
      "<html><head><script>/*@cc_on @set @ver = 6 @*/</script><!-- /*@cc_on @if -->"
      "<script type=\"text/javascript\">var a = /*@cc_on @ver + @*/0;</script></head>"
      "<body onload=\"b = /*@cc_on!@*/false\" title='@x'><p>a@b.ru</p>"
      "<SCRIPT>c = /*@cc_on @_jscript_version @*/ || 0;</SCRIPT></body></html>";
  EXPECT_EQ(CompileConditionalsInPage(page),
            "<html><head><script> </script><!-- /*@cc_on @if -->"
            "<script type=\"text/javascript\">var a =  6 + 0;</script></head>"
            "<body onload=\"b = !false\" title='@x'><p>a@b.ru</p>"
            "<SCRIPT>c =  5.6  || 0;</SCRIPT></body></html>");
}

TEST(CompileConditionalsInPage, PagesWithoutItAreUntouched) {
  const std::string page = "<p onclick=\"/*@ a @*/\">x</p><script>/*@if*/</script>";
  EXPECT_EQ(CompileConditionalsInPage(page), page);
  EXPECT_FALSE(UsesConditionalCompilation(page));
}

}  // namespace
}  // namespace pubshell
