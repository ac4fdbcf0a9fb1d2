#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Pages that never let their reader go: alert, confirm, prompt, showModalDialog and print in endless
# loops, and a flood of window.open. For each, the program shows the trap, and one Alt+F4 on its
# main window ends it within seconds; the flood's windows stay few and the program's memory
# bounded. Run as an ordinary user: as root, the program runs as nobody.
# Usage: dialog_loop_test.sh PUBSHELL FIXTURE_DIR
set -euo pipefail
pubshell=$1 fixture=$2
. "$(dirname "$0")/as_reader.sh"
as_reader

# The windows of a process that the window manager manages (its top-level windows), one id a line.
windows_of() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' || true); do
    xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $1\$" && echo "$w"
  done
  return 0
}
# The memory of a process and its children (the engine's), in MiB.
memory_of() {
  local total=0 p
  for p in $1 $(pgrep -P "$1" || true) $(pgrep -f QtWebEngineProcess -u "$(stat -c %U "/proc/$1")" || true); do
    total=$((total + $(awk '/^VmRSS/ {print $2}' /proc/"$p"/status 2>/dev/null || echo 0)))
  done
  echo $((total / 1024))
}

for loop in ${LOOPS:-alert confirm prompt dialog leave print windows}; do
  rm -rf "$work/pub"; cp -r "$fixture" "$work/pub"
  echo "var pick = '$loop';" >"$work/pub/interface/pick.js"
  chmod -R a+rwX "$work/pub"
  "${run[@]}" "$work/bin/pubshell" "$work/pub" >"$work/out-$loop" 2>&1 &
  shell=$!
  # The trap is up once the program shows a window beside its main one.
  main="" shown=0
  for _ in $(seq 300); do
    ids=$(windows_of "$shell")
    main=$(for w in $ids; do [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Trap ] && echo "$w"; done | head -1 || true)
    shown=$(grep -c . <<<"$ids" || true)
    [ -n "$main" ] && [ "$shown" -ge 2 ] && break
    sleep 0.1
  done
  [ -n "$main" ] && [ "$shown" -ge 2 ] || fail "$loop: the trap never showed ($shown windows)"
  if [ "$loop" = windows ]; then
    sleep 3  # the flood has had its time
    shown=$(windows_of "$shell" | grep -c . || true)
    [ "$shown" -le 5 ] || fail "windows: $shown windows open (at most 4 beside the main one)"
    memory=$(memory_of "$shell")
    [ "$memory" -le 3000 ] || fail "windows: the program holds $memory MiB"
    echo "windows: $shown windows, $memory MiB"
  fi
  # The reader brings the main window forward and presses Alt+F4 there once.
  focused=""
  for _ in $(seq 100); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$((main))" ] && { focused=1; break; }
    xdotool windowactivate "$main" 2>/dev/null || true
    sleep 0.1
  done
  [ -n "$focused" ] || fail "$loop: the main window cannot be brought forward over the trap"
  xdotool key alt+F4
  ended=""
  for _ in $(seq 150); do
    kill -0 "$shell" 2>/dev/null || { ended=1; break; }
    sleep 0.1
  done
  [ -n "$ended" ] || fail "$loop: one Alt+F4 on the main window did not end the program within 15 s"
  wait "$shell" 2>/dev/null || true
  shell=""
  echo "$loop: ended by one Alt+F4"
done
echo "PASS: every trap ended with one close of the main window"
