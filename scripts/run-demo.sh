#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds pubshell and its demo publication (build/demo) and starts the demo, full-screen, on the
# display of the session. Without a display (a bare server) it runs on a virtual one for a while
# as a check: the demo's window must show and the program must still run when its time is up.
#   PUBSHELL_DEMO_BUILD   the build folder (build); one already configured is built as it is
#   PUBSHELL_DEMO_SECONDS how long the check runs (15)
set -euo pipefail
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
cd "$(dirname "$0")/.."
seconds=${PUBSHELL_DEMO_SECONDS:-15}

if [ "${1:-}" = "--check-on-this-display" ]; then
  cd "$2"
  ./pubshell &
  shell=$!
  shown=no
  for _ in $(seq 600); do
    if xdotool search --onlyvisible --pid "$shell" >/dev/null 2>&1; then shown=yes; break; fi
    if ! kill -0 "$shell" 2>/dev/null; then
      wait "$shell" && status=0 || status=$?
      echo "The demo ended (status $status) before it showed its window." >&2
      exit 1
    fi
    sleep 0.1
  done
  if [ "$shown" = no ]; then
    echo "The demo showed no window within a minute." >&2
    kill "$shell"
    exit 1
  fi
  echo "The demo's window is shown."
  sleep "$seconds"
  if ! kill "$shell" 2>/dev/null; then
    echo "The demo ended before its $seconds seconds were up." >&2
    exit 1
  fi
  wait "$shell" 2>/dev/null || true
  exit 0
fi

./scripts/install-deps.sh
build=${PUBSHELL_DEMO_BUILD:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DPUBSHELL_BUILD_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target demo
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cd "$build/demo"
  exec ./pubshell
fi
echo "No display is set (DISPLAY): starting the demo on a virtual display for $seconds seconds as a check."
tests/e2e/run-with-display.sh "$self" --check-on-this-display "$(cd "$build/demo" && pwd)"
