#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# pubshell started where no display answers: a message saying so and exit status 2, not Qt's
# abort. With no display named, an X display with no server behind it, and a Wayland display
# that is not there (on the default platform and on Qt's Wayland platform).
# Usage: pubshell_no_display_test.sh PUBSHELL
set -u
pubshell=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A publication, so that only the display is missing.
mkdir -p "$work/pub/interface" "$work/runtime"
echo '<html><body>start</body></html>' >"$work/pub/interface/index.htm"
chmod 700 "$work/runtime"
# An X display number with no server: no socket and no lock of a running one.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

ulimit -c 0
cases=(
  "no display|-u DISPLAY -u WAYLAND_DISPLAY"
  "DISPLAY=:$free with no server|-u WAYLAND_DISPLAY DISPLAY=:$free"
  "WAYLAND_DISPLAY pointing nowhere|-u DISPLAY WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR=$work/runtime"
  "WAYLAND_DISPLAY pointing nowhere, Wayland platform|-u DISPLAY WAYLAND_DISPLAY=$work/runtime/none QT_QPA_PLATFORM=wayland"
)
for row in "${cases[@]}"; do
  what=${row%%|*}
  read -ra environment <<<"${row#*|}"
  got=0
  env "${environment[@]}" timeout 60 "$pubshell" "$work/pub" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" -eq 2 ] || fail "$what: exit $got, wanted 2 ($(tail -3 "$work/err"))"
  grep -q '^pubshell: no display to show the publication on' "$work/err" ||
    fail "$what: no message saying there is no display: $(cat "$work/err")"
  grep -q 'platform plugin could be initialized' "$work/err" && fail "$what: Qt's abort message: $(cat "$work/err")"
done
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "PASS: pubshell without a display says so and exits with status 2"
