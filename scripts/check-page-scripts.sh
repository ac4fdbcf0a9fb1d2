#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Every script the shell gives the pages (browser/scripts/*.js) parses as JavaScript (node --check),
# is one function expression as the loader expects, and is built into the program (listed in
# browser/CMakeLists.txt).
#   ./scripts/check-page-scripts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
call=$(mktemp --suffix=.js)
trap 'rm -f "$call" "$call.err"' EXIT
for file in browser/scripts/*.js; do
  name=$(basename "$file")
  # The loader calls the file's text: "(" text ")(arguments);".
  printf '(%s\n)();\n' "$(cat "$file")" > "$call"
  if ! node --check "$call" 2>"$call.err"; then
    echo "$file: not one function expression that parses:"; grep -v '^    at ' "$call.err"; status=1
  elif ! grep -Eq '^\(function \(' "$file"; then
    echo "$file: does not begin its code with (function (...)"; status=1
  fi
  grep -q "scripts/$name" browser/CMakeLists.txt || { echo "$file: not listed in browser/CMakeLists.txt"; status=1; }
done
[ $status -eq 0 ] && echo "page scripts: $(ls browser/scripts/*.js | wc -l) files parse and are built in"
exit $status
