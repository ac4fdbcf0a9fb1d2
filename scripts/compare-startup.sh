#!/usr/bin/env bash
# Times start-up of two pubshell builds side by side, taking turns, on the start page of
# measure-startup.sh: to see what a change costs. Not a test: figures for the notes.
#   ./scripts/compare-startup.sh OLD_PUBSHELL NEW_PUBSHELL [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
old=$1; new=$2; runs=${3:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for which in old new; do
  pub="$work/$which"
  mkdir -p "$pub/interface"
  printf '[Main]\r\nTitle=Start-up\r\n' > "$pub/main.ini"
  cat > "$pub/interface/page.htm" <<'PAGE'
<html><body style="background:#19a463;color:#fff;font-family:sans-serif"><h1>Start page</h1>
<script>addEventListener("message", function () { document.body.style.background = "#2456c8"; });</script>
</body></html>
PAGE
  cat > "$pub/interface/index.htm" <<'PAGE'
<html><frameset rows="*,40" onload="frames[0].postMessage('loaded', '*')">
<frame name="m" src="page.htm"><frame src="page.htm"></frameset></html>
PAGE
done
cp "$old" "$work/old/pubshell"
cp "$new" "$work/new/pubshell"
tests/e2e/run-with-display.sh /usr/bin/python3 tests/bench/startup_probe.py "$runs" 19a463 2456c8 \
  old -- "$work/old/pubshell" --- new -- "$work/new/pubshell"
