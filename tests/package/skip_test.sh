#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The package test leaves a pubshell installed before it alone: with a stand-in package named
# pubshell installed, it says so, skips, exits 0, and the stand-in stays. Run as root, on a
# machine without pubshell installed (it skips itself otherwise).
#   skip_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
[ "$(id -u)" -eq 0 ] || { echo "skip test skipped: installing the stand-in needs root"; exit 0; }
if dpkg-query -W -f='${Status}' pubshell 2>/dev/null | grep -q "install ok installed"; then
  echo "skip test skipped: pubshell is installed here already"
  exit 0
fi
work=$(mktemp -d)
trap 'dpkg --purge pubshell >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
mkdir -p "$work/stand-in/DEBIAN"
printf 'Package: pubshell\nVersion: 0.0.1-standin\nArchitecture: all\nMaintainer: tests <tests@localhost>\nDescription: stand-in\n' \
  > "$work/stand-in/DEBIAN/control"
dpkg-deb --build "$work/stand-in" "$work/stand-in.deb" >/dev/null
dpkg -i "$work/stand-in.deb" >/dev/null
out=$(PUBSHELL_REPLACE_INSTALLED=0 ./scripts/package-test.sh 2>&1)
grep -q '^package test skipped: pubshell 0.0.1-standin is installed on this machine' <<<"$out" ||
  { echo "FAIL: the package test did not skip beside an installed pubshell: $out"; exit 1; }
[ "$(dpkg-query -W -f='${Version}' pubshell)" = 0.0.1-standin ] ||
  { echo "FAIL: the installed pubshell was touched"; exit 1; }
echo "PASS: the package test leaves an installed pubshell alone"
