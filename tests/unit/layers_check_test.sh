#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The layer check itself: a tree that keeps to layers.txt passes; an include up the layers, Qt in
# the core, a header named without its folder, two files that include each other and a header of a
# folder whose line names only others of its headers each fail, at their file and line.
#   layers_check_test.sh SOURCE_DIR
set -euo pipefail
source=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cp "$source/layers.txt" "$root/"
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
got=0; out=$(python3 "$source/scripts/check-layers.py" "$root") || got=$?
[ "$got" -eq 1 ] || fail "the broken tree: exit $got"
for line in 'grading/Up.cpp:2: shell/Unit1.h is shell/, above grading/' 'base/Qt.cpp:1: Qt (QString) in base/' \
    'shell/Bare.cpp:1: TDataProc.h names no folder ("grading/...")' \
    'browser/One.cpp:2: browser/One and browser/Other include each other (browser/Other.cpp:3)' \
    'browser/Window.cpp:1: platform/ShellWindow.h is not one of the platform/ headers that browser/ may include'; do
  grep -qxF "$line" <<<"$out" || fail "no line '$line' in: $out"
done
[ "$failures" -eq 0 ] || exit 1
echo "PASS: the layer check"
