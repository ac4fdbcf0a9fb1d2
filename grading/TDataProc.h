// SPDX-License-Identifier: Apache-2.0
// The score keeper of one grading run: the page's answers, weights and kinds of the harvested
// questions, and the answer lines of the answer file, in the same order; Score gives the
// weighted mean of the item scores.
#pragma once

#include <string>
#include <vector>

#include "base/EProgException.h"

namespace pubshell {

// The rule letter of each question kind 0 to 8; a kind outside selects no rule and scores 0.
inline constexpr char KindRules[] = "abaaaaaae";

class TDataProc {
 public:
  // decimalSeparator: the reader's, with which weights are read.
  explicit TDataProc(char decimalSeparator) : FDecimalSeparator(decimalSeparator) {}

  // The scorer's program errors (105 to 107) carry its name as their message.
  static EProgException Error(std::int32_t code);

  void AddValue(const std::string& value) { FValues.push_back(value); }
  void AddWeight(const std::string& weight) { FWeights.push_back(weight); }
  void AddKind(const std::string& kind) { FKinds.push_back(kind); }
  // Replaces the answer lines with the lines of text.
  void SetAnswers(const std::string& text);

  // Raises EProgException 105 (counts differ), 106 (a kind is no integer), 107 (the list rule
  // divides a match by zero), and the uncoded errors of conversion and arithmetic. Scoring
  // changes nothing in the object.
  float Score() const;

  // One answer piece against one page value under one rule letter (a to e).
  static float ScoreItem(char rule, const std::string& value, const std::string& piece);

  const std::vector<std::string>& Values() const { return FValues; }
  const std::vector<std::string>& Weights() const { return FWeights; }
  const std::vector<std::string>& Kinds() const { return FKinds; }
  const std::vector<std::string>& Answers() const { return FAnswers; }

 private:
  std::vector<std::string> FValues;
  std::vector<std::string> FAnswers;
  std::vector<std::string> FWeights;
  std::vector<std::string> FKinds;
  char FDecimalSeparator;
};

// The pieces of one answer line: the line through the wrap step, split into lines.
std::vector<std::string> AnswerPieces(const std::string& answerLine);
// The rule letter of a kind text; raises EProgException 106 when it is no integer. A kind
// outside 0 to 8 gives the letter 0, which scores nothing.
char RuleOfKind(const std::string& kind);
// The weight text as a single-precision number with the reader's decimal separator; raises the
// uncoded "'%s' is not a valid floating point value".
float WeightOf(const std::string& weight, char decimalSeparator);

}  // namespace pubshell
