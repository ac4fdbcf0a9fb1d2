// SPDX-License-Identifier: Apache-2.0
// The cost of Score over the number of questions: 40-character answers, mixed kinds. The
// fitted complexity is printed; the cost must grow linearly.
#include <benchmark/benchmark.h>

#include <random>

#include "grading/TDataProc.h"
#include "grading/TextRules.h"

namespace {

using pubshell::TDataProc;

TDataProc MakeTest(int questions) {
  std::mt19937 generator(7);
  TDataProc data('.');
  std::string answers;
  for (int i = 0; i < questions; ++i) {
    std::string line(40, '-'), value(40, '-');
    const int kind = i % 3 == 0 ? 1 : (i % 3 == 1 ? 0 : 8);
    if (kind == 1) {
      line[generator() % 40] = 'x';
      value[generator() % 40] = 'x';
    } else {
      for (int k = 0; k < 40; ++k)
        line[k] = static_cast<char>('a' + generator() % 4),
        value[k] = static_cast<char>('a' + generator() % 4);
    }
    data.AddValue(value);
    data.AddWeight(std::to_string(1 + i % 5));
    data.AddKind(std::to_string(kind));
    answers += line + "\r\n";
  }
  data.SetAnswers(answers);
  return data;
}

void BM_Score(benchmark::State& state) {
  const TDataProc data = MakeTest(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(data.Score());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Score)->Arg(50)->Arg(500)->Arg(5000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
