#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; the ratios to OpenSSL are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPUBSHELL_BUILD_TESTS=OFF -DPUBSHELL_BUILD_BENCH=ON
cmake --build build-bench -j"$(nproc)"
build-bench/bin/cipher_bench --benchmark_min_time=0.5 "$@"
build-bench/bin/score_bench --benchmark_min_time=0.5 "$@"
