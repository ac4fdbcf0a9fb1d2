#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The largest C++ files and functions of the given folders, in lines: to see what a change of
# the house does to them. Not a test: figures for the notes. Needs Universal Ctags.
#   ./scripts/measure-sizes.sh [COUNT] [FOLDER...]   (default: 12 of base pages shell tools/check)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-12}; shift || true
folders=("$@"); [ ${#folders[@]} -gt 0 ] || folders=(base pages shell tools/check)
files=$(find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort)
echo "largest files (lines):"
wc -l $files | grep -v ' total$' | sort -rn | head -n "$count"
echo "largest functions (lines, file:line name):"
ctags -x --c++-kinds=f --fields=+ne -o - $files >/dev/null  # fails early without ctags
ctags --c++-kinds=f --fields=+ne -o - $files |
  awk -F'\t' '{ line = ""; end = ""
    for (i = 4; i <= NF; i++) { if ($i ~ /^line:/) line = substr($i, 6); if ($i ~ /^end:/) end = substr($i, 5) }
    if (line != "" && end != "") printf "%6d %s:%s %s\n", end - line + 1, $2, line, $1 }' |
  sort -rn | head -n "$count"
echo "functions: $(ctags --c++-kinds=f --fields=+ne -o - $files | wc -l)"
