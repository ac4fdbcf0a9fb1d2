#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A session that plays a publication through (pages, a PDF, a sound, localStorage,
# sessionStorage, IndexedDB, a cookie, the cache API, a download, grading, leaving) writes no
# file anywhere: every file its processes create or open for writing, and every folder they
# make, is watched with strace. The session is played three times, as the engine's sound client
# meets the desktop: a runtime folder ($XDG_RUNTIME_DIR) with a sound server listening there,
# which must hear the page's sound; a runtime folder and no server; neither. Allowed, each
# named: shared memory (/dev/shm, memfd), the terminal, /dev/null, /dev/zero (the sound
# client's cookie of zeros, read in full and so never written) and the program's own entries in
# /proc. Run as an ordinary user: as root, the program and its sound server run as nobody.
# Usage: session_writes_test.sh PUBSHELL FIXTURE_DIR
set -euo pipefail
pubshell=$1 fixture=$2
. "$(dirname "$0")/as_reader.sh"
server="" recorder=""
trap '[ -n "$recorder" ] && kill "$recorder" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; cleanup' EXIT
cp -r "$fixture" "$work/pub"
chmod -R a+rwX "$work/pub"
# The desktop's folders in a home that can be written, so that a cache there would be seen.
run+=(XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config")
base=("${run[@]}")
reader=()
[ "$(id -u)" -eq 0 ] && reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# A sound server of the reader's own, as a desktop starts it: its socket in the runtime folder,
# where the sound client finds it unasked, and its one output recorded. Its home is not the
# program's, so the program has no cookie of the server's.
start_sound_server() {
  mkdir -p "$work/sound-home"
  [ -n "${reader[*]}" ] && chown nobody:nogroup "$work/sound-home"
  local sound=("${reader[@]}" env -i HOME="$work/sound-home" XDG_RUNTIME_DIR="$work/runtime")
  "${sound[@]}" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=heard" --load=module-native-protocol-unix >"$work/sound.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do [ -S "$work/runtime/pulse/native" ] && break; sleep 0.1; done
  [ -S "$work/runtime/pulse/native" ] || fail "the sound server did not start: $(tail -3 "$work/sound.log")"
  "${sound[@]}" parec -d heard.monitor --file-format=wav "$work/heard.wav" 2>>"$work/sound.log" &
  recorder=$!
}

# Sets loudness: the RMS amplitude (0..1; silence 0) of what the server heard.
stop_sound_server() {
  kill "$recorder" "$server"
  wait "$recorder" "$server" 2>/dev/null || true
  recorder="" server=""
  loudness=$(sox "$work/heard.wav" -n stat 2>&1 | sed -n 's/^RMS *amplitude: *//p')
}

# Plays the session once in the set-up named: runtime-and-server, runtime, none.
play_session() {
  local setup=$1
  run=("${base[@]}")
  rm -rf "$work/runtime"
  if [ "$setup" != none ]; then
    mkdir -m 700 "$work/runtime"
    [ -n "${reader[*]}" ] && chown nobody:nogroup "$work/runtime"
    run+=(XDG_RUNTIME_DIR="$work/runtime")
  fi
  [ "$setup" = runtime-and-server ] && start_sound_server
  as_reader
  # One trace file a process (-ff): a call interrupted by another process's is never split over
  # two lines there ("<unfinished ...>" then "resumed"), so its result stays on its line.
  rm -f "$work"/trace "$work"/trace.*
  strace -ff -qq -o "$work/trace" -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,truncate \
    "${run[@]}" "$work/bin/pubshell" "$work/pub" >"$work/out" 2>&1 &
  shell=$!
  # The grading's box is answered as a reader would; the page then leaves through the shell.
  local ended=""
  for _ in $(seq 900); do
    kill -0 "$shell" 2>/dev/null || { ended=1; break; }
    box=$(xdotool search --onlyvisible --name '^Session$' 2>/dev/null | sed -n 2p || true)
    [ -n "$box" ] && { xdotool windowactivate "$box" 2>/dev/null || true; xdotool key Return 2>/dev/null || true; }
    sleep 0.1
  done
  [ -n "$ended" ] || fail "$setup: the session did not end within 90 s: $(tail -3 "$work/out")"
  shell=""
  cat "$work"/trace.* >"$work/trace"
  # Calls that write: open with O_WRONLY, O_RDWR, O_CREAT or O_TRUNC, creat, mkdir, and the rest.
  grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|mkdir|rename|link\(|linkat|symlink|truncate\(' "$work/trace" |
    grep -v ' = -1 ' |
    grep -vE '"/dev/shm/|"/dev/null"|"/dev/zero"|"/dev/tty|"/proc/(self|thread-self|[0-9]+)/|memfd:|"/dev/pts/' \
    >"$work/written" || true
  [ -n "${KEEP_TRACE:-}" ] && cp "$work/trace" "$KEEP_TRACE.$setup"
  if [ -s "$work/written" ]; then
    head -40 "$work/written"
    fail "$setup: the session wrote $(wc -l <"$work/written") times outside shared memory"
  fi
  grep -q 'doc.pdf' "$work/trace" || fail "$setup: the PDF was never read: the session did not run"
  grep -q '/pulse/client.conf' "$work/trace" || fail "$setup: the sound client never started: the sound did not play"
  if [ "$setup" = runtime-and-server ]; then
    local loudness
    stop_sound_server
    awk -v l="${loudness:-0}" 'BEGIN { exit !(l > 0.003) }' ||
      fail "$setup: the sound server heard nothing (loudness ${loudness:-none}): $(tail -3 "$work/sound.log")"
    echo "$setup: the sound server heard the page (loudness $loudness)"
  fi
  echo "$setup: nothing written ($(wc -l <"$work/trace") calls watched)"
}

for setup in runtime-and-server runtime none; do play_session "$setup"; done
echo "PASS: the session wrote nothing in any of the three set-ups"
