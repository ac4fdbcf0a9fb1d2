// SPDX-License-Identifier: Apache-2.0
// Scoring of any questions: values, weights, kinds and answer lines taken from the input. Score
// returns a finite number or raises one of the program's or the float rules' errors.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/Exception.h"
#include "grading/TDataProc.h"
#include "grading/TextRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  FuzzedDataProvider input(data, size);
  TDataProc proc(input.ConsumeBool() ? ',' : '.');
  const int questions = input.ConsumeIntegralInRange(0, 12);
  for (int i = 0; i < questions; ++i) {
    proc.AddValue(input.ConsumeRandomLengthString(64));
    proc.AddWeight(input.ConsumeRandomLengthString(12));
    proc.AddKind(input.ConsumeRandomLengthString(6));
  }
  proc.SetAnswers(input.ConsumeRemainingBytesAsString());
  try {
    const float score = proc.Score();
    if (!std::isfinite(score)) std::abort();
  } catch (const Exception&) {
  }
  // The list rule on its own, which no kind selects.
  try {
    (void)TDataProc::ScoreItem('d', proc.Values().empty() ? "" : proc.Values()[0],
                               proc.Answers().empty() ? "a|b" : proc.Answers()[0]);
  } catch (const Exception&) {
  }
  return 0;
}
