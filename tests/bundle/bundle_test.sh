#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The bundle unpacked in a minimal Debian root that has no Qt: pubtool check on the demo, and
# pubshell on the demo on this script's display, its window read by its title from outside.
#   bundle_test.sh ROOT TARBALL      (as root, with DISPLAY set: scripts/bundle-test.sh)
set -euo pipefail
root=$(realpath "$1")
tarball=$(realpath "$2")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

qt=$(find "$root/usr" "$root/etc" -name 'libQt6*' -o -name 'qt6*' 2>/dev/null | head -3)
[ -z "$qt" ] || { echo "FAIL: the root has Qt: $qt"; exit 1; }
echo "the root has no Qt: $(chroot "$root" dpkg-query -W -f='${Package}\n' | wc -l) packages, none of Qt"

# Unpacked at a place of its own choosing, as a reader would.
place=/opt/somewhere/else
rm -rf "$root$place"
mkdir -p "$root$place" "$root/tmp/.X11-unix"
tar -C "$root$place" -xzf "$tarball"
bundle=$place/$(basename "$tarball" .tar.gz)
# The licences travel with it: the program's own and every carried package's, Qt's among them.
for doc in share/doc/pubshell/LICENSE share/doc/pubshell/THIRD-PARTY.md share/doc/libqt6webenginecore6/copyright \
           share/doc/libqt6core6/copyright share/doc/fonts-paratype/copyright share/doc/fonts-dejavu-core/copyright; do
  [ -s "$root$bundle/$doc" ] || fail "the bundle carries no $doc"
done
# The Flash player, with its licences.
for file in share/pubshell/flash/ruffle.js share/pubshell/flash/LICENSE_MIT share/pubshell/flash/LICENSE_APACHE; do
  [ -s "$root$bundle/$file" ] || fail "the bundle carries no $file"
done

mounted=()
mount_in() { mount "$@"; mounted+=("${@: -1}"); }
cleanup() {
  if [ -n "${shell:-}" ]; then kill "$shell" 2>/dev/null && wait "$shell" 2>/dev/null || true; fi
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
mount_in -t proc proc "$root/proc"
mount_in -t tmpfs tmpfs "$root/dev/shm"
mount_in --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# pubtool check, off screen: no display.
if out=$(chroot "$root" env -u DISPLAY "$bundle/pubtool" check "$bundle/share/pubshell/demo" 2>&1); then
  echo "pubtool check: $(echo "$out" | tail -1)"
else
  fail "pubtool check on the demo in the root: $out"
fi

# pubshell on the demo, its window found on the display by its title.
title=$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().decode("cp1251"))' \
  "$root$bundle/share/pubshell/demo/main.ini" | sed -n 's/^Title=\(.*\)\r\?$/\1/p' | tr -d '\r')
chroot "$root" env DISPLAY="$DISPLAY" "$bundle/pubshell" "$bundle/share/pubshell/demo" >/tmp/bundle-pubshell.log 2>&1 &
shell=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --class pubshell 2>/dev/null | head -1) || true
shown=""
for _ in $(seq 100); do
  [ -n "$window" ] && shown=$(xdotool getwindowname "$window" 2>/dev/null) && [ "$shown" = "$title" ] && break
  sleep 0.1
done
if [ -n "$window" ] && [ "$shown" = "$title" ]; then
  echo "pubshell: a window titled '$shown' ($(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'))"
else
  fail "no window titled '$title' from pubshell in the root (window ${window:-none}, '$shown'): $(tail -5 /tmp/bundle-pubshell.log)"
fi
kill -0 "$shell" 2>/dev/null || fail "pubshell ended: $(tail -5 /tmp/bundle-pubshell.log)"

[ "$failures" -eq 0 ] && echo "PASS: the bundle in a root without Qt"
exit $((failures > 0))
