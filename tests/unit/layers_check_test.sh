#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The layer check itself: a tree that keeps to layers.txt passes; an include up the layers, Qt in
# the core, a header named without its folder, two files that include each other, a header of a
# folder whose line names only others of its headers, and a row of a prose table of the layers
# that says otherwise than layers.txt (or is missing) each fail, at their file and line.
#   layers_check_test.sh SOURCE_DIR
set -euo pipefail
source=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cp "$source/layers.txt" "$source/CONTRIBUTING.md" "$root/"
mkdir -p "$root/docs" && cp "$source/docs/design.md" "$root/docs/"
mkdir -p "$root"/{base,cipher,grading,shell,browser,platform,app,tools}
printf '#pragma once\n' > "$root/shell/Unit1.h"
printf '#pragma once\n' > "$root/grading/TDataProc.h"
printf '#include "grading/TDataProc.h"\n#include <string>\n' > "$root/shell/Good.cpp"
printf '#pragma once\n' > "$root/platform/QtText.h"
printf '#pragma once\n' > "$root/platform/ShellWindow.h"
printf '#include "shell/Unit1.h"\n#include "platform/QtText.h"\n#include <QString>\n' > "$root/browser/Good.cpp"
out=$(python3 "$source/scripts/check-layers.py" "$root") || fail "a clean tree fails: $out"
printf '// up\n#include "shell/Unit1.h"\n' > "$root/grading/Up.cpp"
printf '#include <QString>\n' > "$root/base/Qt.cpp"
printf '#include "TDataProc.h"\n' > "$root/shell/Bare.cpp"
printf '#include "platform/ShellWindow.h"\n' > "$root/browser/Window.cpp"
printf '#pragma once\n' > "$root/browser/One.h"
printf '#pragma once\n' > "$root/browser/Other.h"
printf '#include "browser/One.h"\n#include "browser/Other.h"\n' > "$root/browser/One.cpp"
printf '#include "browser/Other.h"\n\n#include "browser/One.h"\n' > "$root/browser/Other.cpp"
# The shell's row of CONTRIBUTING.md without cipher/, and design.md's pages/ row gone.
sed -i 's/^\(| `shell\/` |.*\)`grading\/`, `cipher\/`, `base\/` |$/\1`grading\/`, `base\/` |/' "$root/CONTRIBUTING.md"
shell_row=$(grep -n '^| `shell/` |' "$root/CONTRIBUTING.md" | cut -d: -f1)
sed -i '/^| `pages\/` |/d' "$root/docs/design.md"
# And design.md's browser/ row without one of the platform/ headers it may include.
sed -i 's/^\(| `browser\/` |.*\), `platform\/MediaTranscodes.h`/\1/' "$root/docs/design.md"
browser_row=$(grep -n '^| `browser/` |' "$root/docs/design.md" | cut -d: -f1)
got=0; out=$(python3 "$source/scripts/check-layers.py" "$root") || got=$?
[ "$got" -eq 1 ] || fail "the broken tree: exit $got"
for line in 'grading/Up.cpp:2: shell/Unit1.h is shell/, above grading/' 'base/Qt.cpp:1: Qt (QString) in base/' \
    'shell/Bare.cpp:1: TDataProc.h names no folder ("grading/...")' \
    'browser/One.cpp:2: browser/One and browser/Other include each other (browser/Other.cpp:3)' \
    'browser/Window.cpp:1: platform/ShellWindow.h is not one of the platform/ headers that browser/ may include' \
    "CONTRIBUTING.md:$shell_row: shell/ may use base grading here, base cipher grading in layers.txt" \
    'docs/design.md: the table of the layers has no row for pages/'; do
  grep -qxF "$line" <<<"$out" || fail "no line '$line' in: $out"
done
grep -q "^docs/design.md:$browser_row: browser/ may use .* here, .*platform/MediaTranscodes.h.* in layers.txt$" <<<"$out" ||
  fail "no line for design.md's browser/ row in: $out"
[ "$failures" -eq 0 ] || exit 1
echo "PASS: the layer check"
