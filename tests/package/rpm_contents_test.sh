#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The RPM beside the .deb: the same files (the demo's font a file in the RPM, a link to Debian's
# font in the .deb), and, among its requirements found by rpmbuild, every library whose package
# the .deb depends on.
#   rpm_contents_test.sh DEB RPM
set -euo pipefail
deb=$1 rpm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/deb"
rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | awk '$1 !~ /^d/ {print $2}' | sort >"$work/rpm"
if ! cmp -s "$work/deb" "$work/rpm"; then
  fail "the packages' files differ (< .deb only, > RPM only):"
  diff "$work/deb" "$work/rpm" | grep '^[<>]' | head -20
fi
echo "files: $(wc -l <"$work/rpm") in each"

# The Qt libraries: libQt6WebEngineCore.so.6 in the RPM is libqt6webenginecore6 in the .deb.
rpm -qpR "$rpm" | sed -n 's/^\(libQt6[A-Za-z]*\)\.so\.6()(64bit)$/\1/p' | sort -u >"$work/rpm-qt"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -n 's/^ *\(libqt6[a-z]*6\)\( .*\)\?$/\1/p' | sort -u >"$work/deb-qt"
[ -s "$work/rpm-qt" ] || fail "the RPM requires no Qt library: rpmbuild found no requirements"
while read -r library; do
  package=$(echo "${library}6" | tr 'A-Z' 'a-z')
  grep -qx "$package" "$work/deb-qt" || fail "the RPM requires $library, the .deb has no $package"
done <"$work/rpm-qt"
while read -r package; do
  grep -qix "${package%6}" "$work/rpm-qt" || fail "the .deb depends on $package, the RPM on no such library"
done <"$work/deb-qt"
echo "Qt libraries required: $(tr '\n' ' ' <"$work/rpm-qt")"
rpm -qpR "$rpm" | grep -qx xdg-utils || fail "the RPM does not require xdg-utils"

[ "$failures" -eq 0 ] && echo "PASS: the RPM lists the .deb's files"
exit $((failures > 0))
