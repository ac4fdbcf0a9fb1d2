#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers)
# and runs each for SECONDS (default 15), starting from the seed corpus in tests/fuzz/corpus.
# Prints each target's executions; a crash stops with its input kept in build-fuzz/crashes/.
#   ./scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUBSHELL_BUILD_FUZZ=ON \
  -DPUBSHELL_BUILD_DESKTOP=OFF -DPUBSHELL_BUILD_TESTS=OFF -DPUBSHELL_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null
mkdir -p build-fuzz/crashes
status=0
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  work=$(mktemp -d)
  cp "$corpus"* "$work"/ 2>/dev/null || true
  log=build-fuzz/fuzz_$target.log
  if build-fuzz/bin/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix=build-fuzz/crashes/"$target"- "$work" >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*') executions in ${seconds} s, no failure"
  else
    echo "fuzz_$target: FAILED, see $log and build-fuzz/crashes/"
    grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -5
    status=1
  fi
  rm -rf "$work"
done
exit $status
