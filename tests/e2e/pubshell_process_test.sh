#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# pubshell as a process: its options, the demo started as a reader starts it, found on the
# display as a maximised window with the publication's title, and its exit status. Run on a
# display of its own (run-with-display.sh). Usage: pubshell_process_test.sh DEMO_DIR
set -euo pipefail
demo=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$demo/pubshell" --help) || fail "--help exits with $?"
grep -q "Usage:" <<<"$out" || fail "--help prints no usage: $out"
grep -q "interface/index.htm" <<<"$out" || fail "--help does not say what it shows"
"$demo/pubshell" --version | grep -Eq '^pubshell [0-9]+\.[0-9]+' || fail "--version"

# A folder given that is no publication is an error, not an empty window.
empty=$(mktemp -d)
got=0; err=$("$demo/pubshell" "$empty" 2>&1 >/dev/null) || got=$?
[ "$got" -eq 2 ] && grep -q "interface/index.htm is missing" <<<"$err" || fail "a folder without a start page: exit $got: $err"
got=0; "$demo/pubshell" "$empty/none" >/dev/null 2>&1 || got=$?; [ "$got" -eq 2 ] || fail "a missing folder: exit $got"
got=0; "$demo/pubshell" "$empty" "$empty" >/dev/null 2>&1 || got=$?; [ "$got" -eq 2 ] || fail "two folders: exit $got"
rmdir "$empty"

# Started from another folder: the publication is found beside the program.
cd /
"$demo/pubshell" >/dev/null 2>&1 &
shell=$!
trap 'kill $shell 2>/dev/null || true' EXIT
title="География: демонстрационное издание"
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_HORZ && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled '$title'"
state=$(xprop -id "$window" _NET_WM_STATE)
grep -q _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state" && grep -q _NET_WM_STATE_MAXIMIZED_VERT <<<"$state" ||
  fail "window not maximised: $state"
# No decorations: the Motif hints ask for none.
xprop -id "$window" _MOTIF_WM_HINTS | grep -Eq '= 0x2, 0x[0-9a-f]+, 0x0' || fail "window has decorations"
kill -0 $shell || fail "pubshell ended by itself"
kill $shell
wait $shell 2>/dev/null || true

# A publication folder given on the command line stands in for the program's own: a copy of the
# demo without the program in it, under another title.
other=$(mktemp -d)
cp -r "$demo"/interface "$demo"/content "$other"/
printf '[Main]\r\nTitle=Other copy\r\n' > "$other/main.ini"
cd /
"$demo/pubshell" "$other" >/dev/null 2>&1 &
shell=$!
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Other copy$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window for the publication given on the command line"
kill $shell; wait $shell 2>/dev/null || true
rm -rf "$other"

# --choose asks for the folder: a cancelled dialog ends the program; a folder without a
# publication is refused with a box and the dialog asked again; a publication folder is shown.
wait_window() {  # NAME [TENTHS]: the id of the visible window with that name, or nothing after
  # TENTHS tenths of a second (10 s); the whole test suite runs at once beside it.
  for _ in $(seq "${2:-100}"); do
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 && return 0
    sleep 0.1
  done
}
focused() {  # ID: wait until that window has the keyboard, at most 10 s
  for _ in $(seq 100); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    xdotool windowactivate "$1" 2>/dev/null || true
    sleep 0.1
  done
  return 1
}
cd /
"$demo/pubshell" --choose >/dev/null 2>&1 &
shell=$!
dialog=$(wait_window 'Открыть издание')
[ -n "$dialog" ] || fail "--choose shows no folder dialog"
focused "$dialog" || fail "the folder dialog does not take the keyboard"
xdotool key Escape
for _ in $(seq 100); do kill -0 $shell 2>/dev/null || break; sleep 0.1; done
got=0; wait $shell || got=$?
[ "$got" -eq 0 ] || fail "a cancelled folder dialog: exit $got"

empty=$(mktemp -d)
"$demo/pubshell" --choose >/dev/null 2>&1 &
shell=$!
dialog=$(wait_window 'Открыть издание')
[ -n "$dialog" ] || fail "--choose shows no folder dialog"
focused "$dialog" || fail "the folder dialog does not take the keyboard"
xdotool type --delay 20 "$empty"; xdotool key Return
[ -n "$(wait_window 'Нет издания')" ] || fail "a folder without a publication is not refused with a box"
xdotool key Return
dialog=$(wait_window 'Открыть издание')
[ -n "$dialog" ] || fail "the folder dialog is not asked again"
focused "$dialog" || fail "the folder dialog asked again does not take the keyboard"
xdotool type --delay 20 "$demo"; xdotool key Return
[ -n "$(wait_window "$title" 300)" ] || fail "the publication picked in the dialog is not shown"
kill $shell; wait $shell 2>/dev/null || true
rmdir "$empty"

# A publication made on Windows names its start page in capitals: it opens all the same. Its
# page is one exit link over the whole window: the reader's click on it ends the program with
# status 0, as closing the window does (Alt+F4, the window manager's close). The link is on that
# page alone, so the click that ends the program shows the page was shown; it is clicked until
# the page has loaded.
upper=$(mktemp -d)
mkdir "$upper/INTERFACE"
printf '[Main]\r\nTitle=Upper case\r\n' > "$upper/MAIN.INI"
printf '<html><body style="margin:0"><a href="http://exit/" style="position:fixed;left:0;top:0;right:0;bottom:0">exit</a></body></html>' \
  > "$upper/INTERFACE/INDEX.HTM"
for close in link keys; do
  "$demo/pubshell" "$upper" >/dev/null 2>&1 &
  shell=$!
  window=$(wait_window 'Upper case' 300)
  if [ -z "$window" ]; then got=0; wait $shell || got=$?; fail "INTERFACE/INDEX.HTM: no window, exit $got"; fi
  for _ in $(seq 100); do
    kill -0 $shell 2>/dev/null || break
    if [ $close = link ]; then
      xdotool mousemove --window "$window" 100 100 click 1 2>/dev/null || true
    elif focused "$window"; then
      xdotool key alt+F4
    fi
    sleep 0.3
  done
  kill -0 $shell 2>/dev/null && fail "closed by the $close, the program runs on"
  got=0; wait $shell || got=$?
  [ "$got" -eq 0 ] || fail "closed by the $close, exit status $got"
done
rm -rf "$upper"

# A reader is not root: then the engine's sandbox is on, and its page processes run under a
# seccomp filter. Checked by starting the demo as the user nobody.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  copy=$(mktemp -d); home=$(mktemp -d)
  cp -r "$demo"/. "$copy"/; chmod -R a+rX "$copy"; chmod 755 "$copy"; chown nobody "$home"
  # setpriv and env run the program in their own process: its id is the one started here.
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$PATH" "$copy/pubshell" >/dev/null 2>&1 &
  asNobody=$!
  trap 'kill "$asNobody" 2>/dev/null || true; wait "$asNobody" 2>/dev/null || true; rm -rf "$copy" "$home"' EXIT
  sandboxed=""
  for _ in $(seq 200); do
    for p in $(pgrep -u nobody -f QtWebEngineProcess || true); do
      grep -q 'Seccomp:[[:space:]]*2' /proc/"$p"/status 2>/dev/null && sandboxed=$p
    done
    [ -n "$sandboxed" ] && break
    sleep 0.1
  done
  [ -n "$sandboxed" ] || fail "as a user, no page process of the engine runs sandboxed"
  # A user's engine processes are started without the switch that turns the sandbox off.
  for p in $(pgrep -u nobody -f 'QtWebEngineProcess.*--type=zygote' || true); do
    tr '\0' ' ' < /proc/"$p"/cmdline | grep -q -- '--no-sandbox' && fail "as a user, the engine runs with --no-sandbox"
  done
fi
# As root the engine's processes are started without their sandbox.
if [ "$(id -u)" -eq 0 ]; then
  "$demo/pubshell" >/dev/null 2>&1 &
  asRoot=$!
  switches=""
  for _ in $(seq 200); do
    for p in $(pgrep -P "$asRoot" -f QtWebEngineProcess || true); do switches=$(tr '\0' ' ' < /proc/"$p"/cmdline); done
    [ -n "$switches" ] && break
    sleep 0.1
  done
  kill "$asRoot" 2>/dev/null || true; wait "$asRoot" 2>/dev/null || true
  grep -q -- '--no-sandbox' <<<"$switches" || fail "as root, the engine's processes keep their sandbox: $switches"
fi
echo "PASS: pubshell options, the demo window, a start page in capitals, exit status 0 after a close, the folder dialog, the sandbox for users and not for root"
