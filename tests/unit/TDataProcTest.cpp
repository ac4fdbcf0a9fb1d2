// SPDX-License-Identifier: Apache-2.0
// Scoring: every rule at its boundaries, the failure table, the numbers to the float.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>

#include "base/EProgException.h"
#include "grading/TDataProc.h"
#include "grading/TextRules.h"

namespace pubshell {
namespace {

struct Question {
  std::string value, weight, kind;
};

TDataProc Proc(const std::vector<Question>& questions, const std::string& answers, char separator = '.') {
  TDataProc data(separator);
  for (const Question& q : questions) {
    data.AddValue(q.value);
    data.AddWeight(q.weight);
    data.AddKind(q.kind);
  }
  data.SetAnswers(answers);
  return data;
}

// A float as its bits and its value: scores are compared bit for bit, not within some ulps.
std::string Bits(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%08x (%.9g)", std::bit_cast<std::uint32_t>(value),
                static_cast<double>(value));
  return text;
}
#define EXPECT_SAME_FLOAT(actual, expected) EXPECT_EQ(Bits(actual), Bits(expected))

// What a call raised: the code of a program error (0 for an uncoded one) and the message.
struct Raised {
  int code;
  std::string message;
};
template <typename F>
std::optional<Raised> RaisedBy(F&& f) {
  try {
    f();
  } catch (const EProgException& e) {
    return Raised{e.FCode, e.Message()};
  } catch (const Exception& e) {
    return Raised{0, e.Message()};
  }
  return std::nullopt;
}

TEST(ScoreItem, EveryRuleAtItsBoundaries) {
  struct Case {
    char rule;
    std::string value, piece;
    float score;
  };
  for (const Case& c : {
           Case{'a', "x0x0", "x00x", 0.5f},   Case{'a', "ab", "abcd", 0.5f},
           Case{'a', "abcdef", "abc", 1.0f},  Case{'a', "", "abc", 0.0f},
           Case{'a', "abc", "abc", 1.0f},     Case{'a', "Abc", "abc", 2.0f / 3},
           Case{'c', "ab", "abcd", 0.5f},     Case{'e', "Parus", "Paris", 0.8f},
           Case{'a', "0100", "0110", 0.75f},  Case{'b', "00x0", "--x-", 1.0f},
           Case{'b', "x000", "--x-", 0.0f},   Case{'b', "---x", "-x-x", 0.0f},
           Case{'b', "xxxx", "----", 0.0f},   Case{'b', "X", "x", 0.0f},
           Case{'b', "x", "x", 1.0f},         Case{'b', "0", "-x", 0.0f},
           Case{'b', "", "x", 0.0f},          Case{'b', "ax", "Xx", 1.0f},
           Case{'d', "1|2|3", "1|2|4", 1.0f}, Case{'d', "1|2|3", "1|2|3", 1.5f},
           Case{'d', "1|2", "1|2", 2.0f},     Case{'d', "1|2|3|9", "1|2|3", 1.5f},
           Case{'d', "9|9|9", "1|2|3", 0.0f}, Case{'d', "x", "   ", 0.0f},
           Case{'d', " 1 | 2 ", "1|2", 2.0f}, Case{'z', "same", "same", 0.0f},
           Case{'\0', "same", "same", 0.0f},
       }) {
    EXPECT_SAME_FLOAT(TDataProc::ScoreItem(c.rule, c.value, c.piece), c.score)
        << c.rule << " value " << c.value << " piece " << c.piece;
  }
}

TEST(ScoreItem, TheListRuleFailures) {
  struct Case {
    std::string value, piece;
    int code;
    std::string message;
  };
  for (const Case& c :
       {Case{"5", "5", 107, "TDataProc"}, Case{"6", "5", 0, "Invalid floating point operation"},
        Case{"1", "1|2", 0, "List index out of bounds (1)"},
        Case{"", "1|2|3", 0, "List index out of bounds (2)"},
        Case{"a|b", "a|b|c|d", 0, "List index out of bounds (3)"}}) {
    const auto raised = RaisedBy([&] { TDataProc::ScoreItem('d', c.value, c.piece); });
    ASSERT_TRUE(raised) << c.value << " / " << c.piece;
    EXPECT_EQ(raised->code, c.code) << c.value << " / " << c.piece;
    EXPECT_EQ(raised->message, c.message);
  }
}

TEST(Scoring, WeightedMeanToTheFloat) {
  struct Case {
    const char* name;
    std::vector<Question> questions;
    std::string answers;
    float score;
  };
  for (const Case& c : {
           Case{"one right", {{"abc", "1", "0"}}, "abc", 1.0f},
           Case{"weights 1 and 3", {{"ab", "1", "0"}, {"ab00", "3", "0"}}, "ab\r\nabcd", 0.625f},
           Case{"seven eighths", {{"abcdefg0", "1", "2"}}, "abcdefgh", 0.875f},
           Case{"kind 1 is rule b", {{"--x-", "1", "1"}, {"x---", "1", "1"}}, "00x0\n--x-", 0.5f},
           Case{"kind 8 is rule e", {{"Parus", "1", "8"}}, "Paris", 0.8f},
           Case{"kind 9 scores 0, weight counts", {{"abc", "1", "9"}, {"abc", "1", "0"}}, "abc\nabc", 0.5f},
           Case{"kind -1 scores 0", {{"abc", "1", "-1"}, {"abc", "3", "0"}}, "abc\nabc", 0.75f},
           Case{"empty answer line counts 0", {{"abc", "1", "0"}, {"", "1", "0"}}, "abc\n\n", 0.5f},
           Case{"leading blank in kind", {{"abc", "1", " 0"}}, "abc", 1.0f},
           Case{"hex kind", {{"--x", "2", "$1"}}, "--x", 1.0f},
           Case{"weights 0 and 1", {{"abc", "0", "0"}, {"xyz", "1", "0"}}, "abc\nabc", 0.0f},
           Case{"negative weight",
                {{"abc", "-1", "0"}, {"abc", "3", "0"}},
                "abc\nabd",
                (-1.0f + 3.0f * 2 / 3) / 2},
           Case{"value longer than line", {{"abcdef", "1", "0"}}, "abc", 1.0f},
           Case{"weight with exponent", {{"a", "1e1", "0"}, {"b", " 2.5 ", "0"}}, "a\na", 10.0f / 12.5f},
           // Sums formed at extended precision: in double, both come out a little lower
           // (3f7ffffe and 3f7fffc0).
           Case{"extended sums, 20 of 41",
                {{"a", "16777216", "0"}, {std::string(20, 'a') + std::string(21, 'b'), "2.05", "0"}},
                "a\n" + std::string(41, 'a'),
                std::bit_cast<float>(0x3f800000u)},
           Case{"extended sums, 1 of 65",
                {{"a", "16777216", "0"}, {"a" + std::string(64, 'b'), "65", "0"}},
                "a\n" + std::string(65, 'a'),
                std::bit_cast<float>(0x3f7fffc2u)},
       }) {
    EXPECT_SAME_FLOAT(Proc(c.questions, c.answers).Score(), c.score) << c.name;
  }
}

TEST(Scoring, FailureTable) {
  struct Case {
    const char* name;
    std::vector<Question> questions;
    std::string answers;
    int code;
    std::string message;
  };
  for (const Case& c : {
           Case{"three answers, two values", {{"a", "1", "0"}, {"b", "1", "0"}}, "a\nb\nc", 105, "TDataProc"},
           Case{"one answer, two values", {{"a", "1", "0"}, {"b", "1", "0"}}, "a", 105, "TDataProc"},
           Case{"kind not an integer", {{"a", "1", "one"}}, "a", 106, "TDataProc"},
           Case{"empty kind", {{"a", "1", ""}}, "a", 106, "TDataProc"},
           Case{"trailing blank in kind", {{"a", "1", "0 "}}, "a", 106, "TDataProc"},
           Case{"kind before weight", {{"a", "", ""}}, "a", 106, "TDataProc"},
           Case{"weight not a float",
                {{"a", "heavy", "0"}},
                "a",
                0,
                "'heavy' is not a valid floating point value"},
           Case{"empty weight", {{"a", "", "0"}}, "a", 0, "'' is not a valid floating point value"},
           Case{"comma weight with point separator",
                {{"a", "0,5", "0"}},
                "a",
                0,
                "'0,5' is not a valid floating point value"},
           Case{"no questions at all", {}, "", 0, "Invalid floating point operation"},
           Case{"all weights 0",
                {{"a", "0", "0"}, {"b", "0", "0"}},
                "a\nb",
                0,
                "Invalid floating point operation"},
           Case{"weights that cancel",
                {{"a", "1", "0"}, {"a", "-1", "0"}},
                "a\nb",
                0,
                "Floating point division by zero"},
           Case{"weight beyond float", {{"a", "1e39", "0"}}, "a", 0, "Floating point overflow"},
       }) {
    TDataProc data = Proc(c.questions, c.answers);
    const auto raised = RaisedBy([&] { data.Score(); });
    ASSERT_TRUE(raised) << c.name;
    EXPECT_EQ(raised->code, c.code) << c.name;
    EXPECT_EQ(raised->message, c.message) << c.name;
    // A failed Score leaves the object as it was: it fails the same way again.
    const auto again = RaisedBy([&] { data.Score(); });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->message, c.message);
  }
}

TEST(Scoring, TheDecimalSeparatorDecidesWhichWeightsConvert) {
  EXPECT_SAME_FLOAT(Proc({{"ab", "0,5", "0"}, {"a0", "1,5", "0"}}, "ab\nab", ',').Score(),
                    (0.5f + 0.75f) / 2);
  EXPECT_THROW(Proc({{"a", "0.5", "0"}}, "a", ',').Score(), Exception);
  EXPECT_SAME_FLOAT(Proc({{"a", "0.5", "0"}}, "a", '.').Score(), 1.0f);
  EXPECT_THROW(Proc({{"a", "0,5", "0"}}, "a", '.').Score(), Exception);
}

TEST(Scoring, TheWrapStepMakesPiecesOfVeryLongLines) {
  // A line of 65535 characters or more is broken after an "&"; each part is a piece of its own.
  const std::string half(40000, 'a');
  const std::string line = half + "&" + half;
  EXPECT_EQ(AnswerPieces(line), (std::vector<std::string>{half + "&", half}));
  // Both pieces are compared with the value from its first character: two items of score 1 at
  // weight 1 make a weighted sum of 2 over a weight sum of 1.
  EXPECT_SAME_FLOAT(Proc({{line, "1", "0"}}, line).Score(), 2.0f);
  EXPECT_SAME_FLOAT(
      Proc({{half + "&" + std::string(40000, 'b'), "1", "0"}}, half + "&" + std::string(40000, 'b')).Score(),
      1.0f);
  EXPECT_EQ(AnswerPieces(std::string(65534, 'q')).size(), 1u);
  EXPECT_TRUE(AnswerPieces("").empty());
}

TEST(Scoring, SumsAreStoredAsFloatsAfterEachStep) {
  // Weights 2^24, 1 and 1 with item scores 1, 1 and 0. Exactly, the mean is (2^24+1)/(2^24+2),
  // which a float holds as 1 - 2^-24. Stored as floats after each step, 2^24 + 1 rounds to 2^24
  // (ties to even) in both sums, and the score is exactly 1.
  const float score = Proc({{"a", "16777216", "0"}, {"a", "1", "0"}, {"b", "1", "0"}}, "a\na\na").Score();
  EXPECT_EQ(score, 1.0f);
  EXPECT_NE(static_cast<float>((16777216.0L + 1) / (16777216.0L + 2)), 1.0f);
}

TEST(Scoring, KindRulesTable) {
  EXPECT_EQ(std::string(KindRules), "abaaaaaae");
  for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(RuleOfKind(std::to_string(kind)), KindRules[kind]);
  EXPECT_EQ(RuleOfKind("9"), '\0');
  EXPECT_EQ(RuleOfKind("-1"), '\0');
}

}  // namespace
}  // namespace pubshell
