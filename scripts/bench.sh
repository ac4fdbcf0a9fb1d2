#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the benchmarks optimised and runs them: the cipher beside OpenSSL (ratios at the end),
# scoring over 50 to 5000 questions, grading latency, the era's media (a Flash movie's first
# frame and memory, a 5-minute film's start; films' playing rate and a seek, on all cores and
# pinned to two as on a school PC) and a VBScript page's compile and first run in the real
# program on a virtual display. Start-up and memory beside chromium --app:
# scripts/measure-startup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPUBSHELL_BUILD_TESTS=ON -DPUBSHELL_BUILD_BENCH=ON
cmake --build build-bench -j"$(nproc)" --target cipher_bench score_bench lookup_bench grading_latency media_latency flash_cost film_rate vbscript_latency pubtool
# Ours and OpenSSL's taking turns, five times each; the ratios are of the medians.
build-bench/bin/cipher_bench --benchmark_min_time=0.2 --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@"
# pubtool's commands beside OpenSSL's command line over 10 MB.
tests/bench/pubtool_bench.py build-bench/bin/pubtool 5
build-bench/bin/score_bench --benchmark_min_time=0.5 "$@"
build-bench/bin/lookup_bench --benchmark_min_time=0.5 "$@"
# The engine's chatter goes to a log; a bench that fails says why and ends the run.
pinned=()  # taskset's command line, when a bench runs on some cores only
measure_on_display() {  # NAME ARGS...
  local log status=0
  log=$(mktemp --tmpdir "pubshell-$1.XXXXXX.log")
  "${pinned[@]}" tests/e2e/run-with-display.sh "build-bench/bin/$1" "${@:2}" 2>"$log" || status=$?
  if [ "$status" -ne 0 ]; then
    grep "^$1:" "$log" >&2 || true
    echo "bench.sh: $1 failed (exit status $status), no figure; its output: $log" >&2
    exit 1
  fi
  rm -f "$log"
}
measure_on_display grading_latency
measure_on_display media_latency 5
# A Flash movie's cost, where it goes, on all cores and pinned to two (what a school PC has).
measure_on_display flash_cost 5
# A 640x480 and a 1280x720 film and a 30-minute lecture: seconds advanced in 60 s, stalls, a seek.
measure_on_display film_rate
if [ "$(nproc)" -gt 2 ]; then
  pinned=(taskset -c 0,1)
  measure_on_display flash_cost 5
  measure_on_display film_rate
  pinned=()
fi
measure_on_display vbscript_latency 5
