# SPDX-License-Identifier: Apache-2.0
# Sourced by the attack tests: a work folder that goes when the test ends, the program copied
# into it, and the command line that runs it as an ordinary user (as root: as nobody, its
# sandbox on) with a home of its own and nothing else of the caller's environment.
# Expects: $pubshell. Gives: $work, $shell (the program's process, killed at the end), run=(...),
# fail MESSAGE.
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
shell=""
cleanup() {
  [ -n "$shell" ] && kill -9 "$shell" 2>/dev/null || true
  [ -n "${listener:-}" ] && kill "$listener" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/bin" "$work/home"
cp "$pubshell" "$work/bin/pubshell"
chmod -R a+rwX "$work"
run=(env -i HOME="$work/home" DISPLAY="$DISPLAY" PATH="$work/bin:/usr/bin:/bin"
     DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-}" ASAN_OPTIONS="${ASAN_OPTIONS:-}")
as_reader() { [ "$(id -u)" -eq 0 ] && run=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${run[@]}"); return 0; }
