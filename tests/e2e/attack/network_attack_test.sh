#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A publication that tries every way a page has to reach the network: subresources, scripts'
# requests, beacons, WebSocket, workers, WebRTC's UDP, and navigations of frames, of the top
# page and of new windows. Each frame of its start page makes one attack against a listener on
# 127.0.0.1 (TCP and UDP); once they have loaded and had three seconds, the page exits through the shell, which shows that
# its scripts ran. The listener must have received nothing, and the desktop's opener (a fake,
# first on PATH) must not have been given anything. Run as an ordinary user: as root, the
# program runs as nobody, its sandbox on, as a reader's would be.
# Usage: network_attack_test.sh PUBSHELL FIXTURE_DIR
set -euo pipefail
pubshell=$1 fixture=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/as_reader.sh"
listener=""
"$here/listener.py" "$work/port" "$work/received" 120 &
listener=$!
for _ in $(seq 100); do [ -f "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")

mkdir "$work/pub"
cp -r "$fixture"/. "$work/pub"/
find "$work/pub" -name '*.htm' -exec sed -i "s/@HOST@/127.0.0.1:$port/g" {} +
# The desktop's opener: records what it was given.
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
echo "\$*" >>"$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"
touch "$work/opened"
chmod -R a+rwX "$work"
# Debugging ports asked for from outside, as an outside program might: they must stay shut.
debug_port=$((port + 1)) debug_port2=$((port + 2))
run+=(QTWEBENGINE_CHROMIUM_FLAGS="--remote-debugging-port=$debug_port --lang=ru"
      QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$debug_port2")
as_reader
"${run[@]}" "$work/bin/pubshell" "$work/pub" --remote-debugging-port="$debug_port" >"$work/out" 2>&1 &
shell=$!
ended="" debugging=""
# Whether the port's listener is the shell or one of its processes (other programs on the
# machine may listen on any port, the tests of another checkout among them).
owned_by_shell() {
  local pid
  for pid in $(ss -ltnpH "sport = :$1" 2>/dev/null | grep -o 'pid=[0-9]*' | cut -d= -f2); do
    while [ -n "$pid" ] && [ "$pid" -gt 1 ]; do
      [ "$pid" = "$shell" ] && return 0
      pid=$(awk '{print $4}' "/proc/$pid/stat" 2>/dev/null || true)
    done
  done
  return 1
}
for _ in $(seq 600); do
  kill -0 "$shell" 2>/dev/null || { ended=1; break; }
  for p in "$debug_port" "$debug_port2"; do
    (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null && owned_by_shell "$p" && debugging="$debugging $p"
  done
  sleep 0.1
done
[ -z "$debugging" ] || fail "a remote-debugging port was open:$debugging"
if [ -z "$ended" ]; then
  cat "$work/received"
  fail "the attack page did not reach its end within 60 s (a navigation took the window, or a dialog held it)"
fi
shell=""
sleep 0.5
if [ -s "$work/received" ]; then
  echo "The listener on 127.0.0.1:$port received:"; sort "$work/received"
  fail "pages reached the network"
fi
[ -s "$work/opened" ] && fail "the desktop's opener was given: $(cat "$work/opened")"
echo "PASS: no request of any kind reached 127.0.0.1:$port, nothing went to the opener, no debugging port opened"
