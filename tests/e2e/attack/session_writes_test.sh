#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A session that plays a publication through (pages, a PDF, localStorage, sessionStorage,
# IndexedDB, a cookie, the cache API, a download, grading, leaving) writes no file anywhere:
# every file its processes create or open for writing, and every folder they make, is watched
# with strace. Allowed, each named: shared memory (/dev/shm, memfd), the terminal and
# /dev/null, and the program's own entries in /proc. Run as an ordinary user: as root, the
# program runs as nobody.
# Usage: session_writes_test.sh PUBSHELL FIXTURE_DIR
set -euo pipefail
pubshell=$1 fixture=$2
. "$(dirname "$0")/as_reader.sh"
cp -r "$fixture" "$work/pub"
chmod -R a+rwX "$work/pub"
# The desktop's folders in a home that can be written, so that a cache there would be seen.
run+=(XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config")
as_reader
strace -f -qq -o "$work/trace" -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,truncate \
  "${run[@]}" "$work/bin/pubshell" "$work/pub" >"$work/out" 2>&1 &
shell=$!
# The grading's box is answered as a reader would; the page then leaves through the shell.
ended=""
for _ in $(seq 900); do
  kill -0 "$shell" 2>/dev/null || { ended=1; break; }
  box=$(xdotool search --onlyvisible --name '^Session$' 2>/dev/null | sed -n 2p || true)
  [ -n "$box" ] && { xdotool windowactivate "$box" 2>/dev/null || true; xdotool key Return 2>/dev/null || true; }
  sleep 0.1
done
[ -n "$ended" ] || fail "the session did not end within 90 s: $(tail -3 "$work/out")"
shell=""
# Calls that write: open with O_WRONLY, O_RDWR, O_CREAT or O_TRUNC, creat, mkdir, and the rest.
grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|mkdir|rename|link\(|linkat|symlink|truncate\(' "$work/trace" |
  grep -v ' = -1 ' |
  grep -vE '"/dev/shm/|"/dev/null"|"/dev/tty|"/proc/(self|thread-self|[0-9]+)/|memfd:|"/dev/pts/' \
  >"$work/written" || true
[ -n "${KEEP_TRACE:-}" ] && cp "$work/trace" "$KEEP_TRACE"
if [ -s "$work/written" ]; then
  head -40 "$work/written"
  fail "the session wrote $(wc -l <"$work/written") times outside shared memory"
fi
grep -q 'doc.pdf' "$work/trace" || fail "the PDF was never read: the session did not run"
echo "PASS: the session wrote nothing ($(wc -l <"$work/trace") calls watched)"
