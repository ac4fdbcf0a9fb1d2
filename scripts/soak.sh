#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The memory of a lesson: builds the program optimised (as scripts/bench.sh does), makes a
# lesson-sized publication (tests/bench/make_lesson.py: 200 pages with a 1024x768 JPEG and PNG
# each, 20 tests of 20 to 100 questions with their answer files, a Flash page, a film page) and
# drives the real program through it on a virtual display for MINUTES (10 unless given):
# pages, a help window opened by the page and closed by its own button, a test answered and
# graded, the Flash page and the film page, over and over, by the X server's pointer and keys
# (tests/bench/LessonSoak.cpp). It prints each loop, then the peak and the level of the PSS of
# all the program's processes, of the page processes and of their shared memory, and fails
# loudly when a verdict is wrong or a page is not shown.
#   scripts/soak.sh [MINUTES]
# PUBSHELL_SOAK_MAX_MIB=N fails the run when all processes together go over N MiB;
# PUBSHELL_SOAK_WITHOUT=flash,film leaves those pages out; PUBSHELL_SOAK_SAMPLES=FILE.csv keeps
# every sample; QTWEBENGINE_CHROMIUM_FLAGS adds engine switches, as for the program.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
./scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPUBSHELL_BUILD_TESTS=ON -DPUBSHELL_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target lesson_soak pubtool >/dev/null
work=$(mktemp -d --tmpdir pubshell-soak.XXXXXX)
log=$work/soak.log
trap 'rm -rf "$work/lesson"' EXIT
tests/bench/make_lesson.py "$work/lesson" build-bench/bin/pubtool
status=0
tests/e2e/run-with-display.sh build-bench/bin/lesson_soak "$work/lesson" "$minutes" "${PUBSHELL_SOAK_SAMPLES:-}" \
  2>"$log" || status=$?
if [ "$status" -ne 0 ]; then
  grep 'lesson_soak: FAILED' "$log" >&2 || true
  echo "soak.sh: FAILED (exit status $status); the program's output and every step: $log" >&2
  exit 1
fi
rm -rf "$work"
