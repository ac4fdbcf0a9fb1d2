#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command on a display of its own: Xvfb with the openbox window manager, so that
# maximised and borderless mean what they mean on a desktop. Used by ctest for the
# end-to-end tests; each test gets its own display, so they can run side by side. The screen is
# 1280x1024 unless PUBSHELL_TEST_SCREEN gives another size (WIDTHxHEIGHT).
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 "${PUBSHELL_TEST_SCREEN:-1280x1024}x24" -nolisten tcp 5>"$fifo" 2>/dev/null &
xvfb=$!
read -r display <"$fifo"
rm -f "$fifo"
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
wm=$!
cleanup() { kill "$wm" "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; }
trap cleanup EXIT
# The window manager owns the screen once it has set its check window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
# No session bus unless the command brings its own (dbus-run-session): without an address, a
# D-Bus client starts one itself, forking from a test program busy with threads, and the child
# can hang there (seen with the sanitizers' allocator). A bus that is not there fails at once.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/pubshell-test-bus}
"$@"
