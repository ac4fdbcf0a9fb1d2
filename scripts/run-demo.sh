#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds pubshell and its demo publication (build/demo) and starts the demo, full-screen, on the
# display of the session. Without a display (a bare server) it runs on a virtual one for a while.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DPUBSHELL_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target demo
cd build/demo
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./pubshell
fi
echo "No display is set (DISPLAY): starting the demo on a virtual display for 15 seconds as a check."
../../tests/e2e/run-with-display.sh bash -c './pubshell & shell=$!; sleep 15; kill $shell'
