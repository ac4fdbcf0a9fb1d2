// SPDX-License-Identifier: Apache-2.0
#include "grading/TDataProc.h"

#include "base/EProgException.h"
#include "grading/FloatRules.h"
#include "grading/TextRules.h"

namespace pubshell {

EProgException TDataProc::Error(std::int32_t code) {
  return EProgException("TDataProc", code);
}

namespace {

constexpr std::size_t kWrapColumn = 65535;

EProgException ScorerError(std::int32_t code) {
  return TDataProc::Error(code);
}

template <typename List>
const auto& ItemAt(const List& list, std::size_t index) {
  if (index >= list.size()) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  return list[index];
}

float PositionMatch(const std::string& value, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t p = 0; p < piece.size(); ++p) count += p < value.size() && value[p] == piece[p];
  return DivideSingle(static_cast<long double>(count), static_cast<long double>(piece.size()));
}

float MarkedPosition(const std::string& value, const std::string& piece) {
  const std::size_t mark = piece.find('x');
  return mark != std::string::npos && mark < value.size() && value[mark] == 'x' ? 1.0f : 0.0f;
}

float ItemList(const std::string& value, const std::string& piece) {
  const std::vector<std::string> valueItems = SplitItems(value);
  const std::vector<std::string> pieceItems = SplitItems(piece);
  const std::size_t n = pieceItems.size();
  if (n == 0) return 0.0f;
  std::size_t count = 0;
  for (std::size_t k = n; k-- > 0;) count += ItemAt(valueItems, k) == pieceItems[k];
  // One less than the number of items: a full match of n >= 2 items scores n/(n-1).
  if (n == 1 && count == 1) throw ScorerError(107);
  return DivideSingle(static_cast<long double>(count), static_cast<long double>(n - 1));
}

}  // namespace

std::vector<std::string> AnswerPieces(const std::string& answerLine) {
  return SplitLines(WrapText(answerLine, "\r\n", '&', kWrapColumn));
}

char RuleOfKind(const std::string& kind) {
  const auto number = TextToInt(kind);
  if (!number) throw ScorerError(106);
  return *number >= 0 && *number <= 8 ? KindRules[*number] : '\0';
}

float WeightOf(const std::string& weight, char decimalSeparator) {
  const auto number = TextToFloat(weight, decimalSeparator);
  if (!number) throw Exception("'" + weight + "' is not a valid floating point value");
  return StoreSingle(*number);
}

void TDataProc::SetAnswers(const std::string& text) {
  FAnswers = SplitLines(text);
}

float TDataProc::ScoreItem(char rule, const std::string& value, const std::string& piece) {
  switch (rule) {
    case 'a':
    case 'c':
    case 'e':
      return PositionMatch(value, piece);
    case 'b':
      return MarkedPosition(value, piece);
    case 'd':
      return ItemList(value, piece);
    default:
      return 0.0f;
  }
}

float TDataProc::Score() const {
  if (FAnswers.size() != FValues.size() || FAnswers.size() != FKinds.size()) throw ScorerError(105);
  float weightedSum = 0;
  float weightSum = 0;
  for (std::size_t i = 0; i < FAnswers.size(); ++i) {
    const std::vector<std::string> pieces = AnswerPieces(FAnswers[i]);
    const char rule = RuleOfKind(FKinds[i]);
    const std::string& value = FValues[i];
    const float weight = WeightOf(ItemAt(FWeights, i), FDecimalSeparator);
    weightSum = StoreSingle(static_cast<long double>(weightSum) + weight);
    for (const std::string& piece : pieces) {
      const long double item = ScoreItem(rule, value, piece);
      weightedSum = StoreSingle(weightedSum + item * weight);
    }
  }
  return DivideSingle(weightedSum, weightSum);
}

}  // namespace pubshell
