// SPDX-License-Identifier: Apache-2.0
#include "grading/FloatRules.h"

#include <cmath>

namespace pubshell {

float StoreSingle(long double value) {
  if (std::isnan(value)) throw Exception(kInvalidOperation);
  const auto stored = static_cast<float>(value);
  if (std::isinf(stored)) throw Exception(kOverflow);
  return stored;
}

float DivideSingle(long double numerator, long double denominator) {
  if (denominator == 0) throw Exception(numerator == 0 ? kInvalidOperation : kDivisionByZero);
  return StoreSingle(numerator / denominator);
}

}  // namespace pubshell
