#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command in a Wayland session of its own: a headless Weston (no screen, no GPU) with
# its desktop shell and no panel, 1280x1024, and no X display, so that Qt has only Wayland.
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
cat >"$runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
locking=false
INI
socket="pubshell-wayland-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --width=1280 \
  --height=1024 --config="$runtime/weston.ini" --log="$runtime/weston.log" &
weston=$!
cleanup() { kill "$weston" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$runtime"; }
trap cleanup EXIT
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.05
done
[ -S "$runtime/$socket" ] || { echo "weston did not start:"; cat "$runtime/weston.log"; exit 1; }
unset DISPLAY
# The socket by its full path, so that a program that moves its runtime folder still finds it.
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$runtime/$socket" QT_QPA_PLATFORM=wayland
# No session bus unless the command brings its own (dbus-run-session): without an address, a
# D-Bus client starts one itself, forking from a test program busy with threads, and the child
# can hang there (seen with the sanitizers' allocator). A bus that is not there fails at once.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/pubshell-test-bus}
"$@"
