// SPDX-License-Identifier: Apache-2.0
// Single-precision arithmetic with the failures of a floating-point unit whose exceptions are
// unmasked: each result is formed at extended precision and stored as a float; division by
// zero, 0/0 and overflow raise instead of yielding infinities or NaN.
#pragma once

#include "base/Exception.h"

namespace pubshell {

inline constexpr char kInvalidOperation[] = "Invalid floating point operation";
inline constexpr char kDivisionByZero[] = "Floating point division by zero";
inline constexpr char kOverflow[] = "Floating point overflow";

// Rounds to single precision, ties to even, raising on a value beyond the float range.
float StoreSingle(long double value);
// numerator / denominator stored as a float, with the division errors.
float DivideSingle(long double numerator, long double denominator);

}  // namespace pubshell
