#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# cmake --install without the package: the programs, the checker where pubtool finds it, the
# Flash player, the desktop entry (starting the folder dialog) and its icon, and the installed pubtool working.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/pubshell bin/pubtool libexec/pubshell/pubtool-check; do
  [ -x "$prefix/$file" ] || fail "no program $file"
done
# The Flash player beside the programs, with its licences and without source maps.
for file in share/pubshell/flash/ruffle.js share/pubshell/flash/LICENSE_MIT share/pubshell/flash/LICENSE_APACHE; do
  [ -s "$prefix/$file" ] || fail "no $file"
done
ls "$prefix"/share/pubshell/flash/*.wasm >/dev/null 2>&1 || fail "no WebAssembly of the Flash player"
if ls "$prefix"/share/pubshell/flash/*.map >/dev/null 2>&1; then fail "source maps installed"; fi
for file in share/applications/pubshell.desktop share/icons/hicolor/scalable/apps/pubshell.svg; do
  [ -s "$prefix/$file" ] || fail "no $file"
done
grep -qx 'Exec=pubshell --choose %f' "$prefix/share/applications/pubshell.desktop" ||
  fail "the desktop entry does not start the folder dialog"
[ "$(printf 'x' | "$prefix/bin/pubtool" encrypt - | "$prefix/bin/pubtool" decrypt -)" = "x" ] ||
  fail "the installed pubtool does not round-trip"
"$prefix/bin/pubtool" check --help | grep -q 'Usage: pubtool check' || fail "the installed pubtool check"
[ "$failures" -eq 0 ] || exit 1
echo "PASS: cmake --install"
