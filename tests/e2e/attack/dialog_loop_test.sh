#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Pages that never let their reader go: alert, confirm, prompt, showModalDialog and print in endless
# loops, and a flood of window.open. For each, the program shows the trap, and one Alt+F4 on its
# main window ends it within seconds; the flood's windows stay few and the program's memory
# bounded. The reader who presses Alt+F4 on the boxes instead gets out within a few presses: from
# the second box in a row, a box closed so stops its page's boxes. A page that prints every 0.7 s,
# its dialog closed at once each time, shows at most two print dialogs, one at a time.
# Run as an ordinary user: as root, the program runs as nobody.
# Usage: dialog_loop_test.sh PUBSHELL FIXTURE_DIR
set -euo pipefail
pubshell=$1 fixture=$2
. "$(dirname "$0")/as_reader.sh"
as_reader

# The windows of a process that the window manager manages (its top-level windows), oldest first,
# one id a line.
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
# Brings a window forward as the reader does and presses a key there; fails when the window
# cannot be brought forward within 10 s (it has gone).
press_on() {
  local _
  for _ in $(seq 100); do
    if [ "$(xdotool getactivewindow 2>/dev/null)" = "$(($1))" ]; then
      xdotool key "$2"
      return 0
    fi
    xdotool windowactivate "$1" 2>/dev/null || true
    sleep 0.1
  done
  return 1
}
# The page's windows in front of the main one (its boxes, dialogs, second windows), oldest first.
boxes_of() { windows_of "$shell" | grep -vx "$main" || true; }
ended_within() {
  local _
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$shell" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# A row: the loop of the trap, and how the reader gets out: "main" (one Alt+F4 on the main
# window), "boxes N" (Alt+F4 on whatever is in front, the newest box or else the main window, at
# most N presses; with "exact", no fewer either), "print" (watched 7 s, each print dialog closed
# with Escape at once, then one Alt+F4 on the main window).
rows=(
  "alert main" "confirm main" "prompt main" "dialog main" "leave main" "print main" "windows main"
  # The first box closed is only a Cancel (the next comes), the second stops the page, the third
  # press is the main window's.
  "alert boxes 3 exact" "confirm boxes 3 exact" "prompt boxes 3 exact" "lonedialog boxes 3 exact"
  # A dialog that opens dialogs: four deep (the program's limit of windows), each level's page
  # stopped by the close of its second dialog in a row, the main page's too, then the main window.
  "dialog boxes 9"
  "slowprint print"
)
for row in "${rows[@]}"; do
  read -r loop ending limit exact <<<"$row"
  [ -n "${LOOPS:-}" ] && ! grep -qw -- "$loop" <<<"$LOOPS" && continue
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

  if [ "$ending" = boxes ]; then
    presses=0 tries=0
    while kill -0 "$shell" 2>/dev/null && [ "$presses" -lt "$limit" ] && [ "$tries" -lt 60 ]; do
      tries=$((tries + 1))
      front=$(boxes_of | tail -1)
      [ -n "$front" ] || front=$main
      press_on "$front" alt+F4 || continue  # it went before the press: look again
      presses=$((presses + 1))
      # The window goes; whatever the page asks next has a second to show.
      for _ in $(seq 50); do
        windows_of "$shell" | grep -qx "$front" || break
        sleep 0.1
      done
      sleep 1
    done
    ended_within 15 || fail "$loop: $presses Alt+F4 on what the trap showed did not end the program" \
      "($(boxes_of | grep -c . || true) boxes up)"
    wait "$shell" 2>/dev/null || true
    shell=""
    [ -z "$exact" ] || [ "$presses" -eq "$limit" ] ||
      fail "$loop: ended by $presses Alt+F4 where $limit were due: the first box closed so was more than a Cancel"
    echo "$loop: ended by $presses Alt+F4 on what was in front (at most $limit)"
    continue
  fi

  if [ "$ending" = print ]; then
    # Each print dialog is closed as soon as it shows; they are counted, and never two at once.
    seen="" most=0 since=$SECONDS
    while [ $((SECONDS - since)) -lt 7 ]; do
      up=$(boxes_of)
      count=$(grep -c . <<<"$up" || true)
      [ "$count" -gt "$most" ] && most=$count
      for box in $up; do
        grep -qx "$box" <<<"$seen" || seen+="$box"$'\n'
        press_on "$box" Escape || true
      done
      sleep 0.1
    done
    dialogs=$(grep -c . <<<"$seen" || true)
    [ "$most" -le 1 ] || fail "$loop: $most print dialogs at once"
    [ "$dialogs" -le 2 ] || fail "$loop: $dialogs print dialogs in 7 s (at most 2)"
    [ "$dialogs" -ge 1 ] || fail "$loop: no print dialog showed"
    [ -z "$(boxes_of)" ] || fail "$loop: a print dialog stays after Escape"
    echo "$loop: $dialogs print dialogs in 7 s, at most $most at once"
  fi

  # The reader brings the main window forward and presses Alt+F4 there once.
  press_on "$main" alt+F4 || fail "$loop: the main window cannot be brought forward over the trap"
  ended_within 15 || fail "$loop: one Alt+F4 on the main window did not end the program within 15 s"
  wait "$shell" 2>/dev/null || true
  shell=""
  echo "$loop: ended by one Alt+F4"
done
echo "PASS: every trap ended with one close of the main window, or a few of its boxes"
