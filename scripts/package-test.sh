#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian package, installs it as a reader would (apt-get install ./pubshell_*.deb),
# and checks the installed programs: their options and man pages, the desktop entry, pubtool
# check on the installed demo, and pubshell showing the demo, read through AT-SPI from its
# window on a virtual display. The package is removed again at the end, so the machine's
# packages are left as they were; a pubshell installed before is not touched: the test refuses
# to run then, unless PUBSHELL_REPLACE_INSTALLED=1 says it may replace (and then remove) it.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=$PWD/tests/e2e
if dpkg-query -W -f='${Status}' pubshell 2>/dev/null | grep -q "install ok installed" &&
    [ "${PUBSHELL_REPLACE_INSTALLED:-0}" != 1 ]; then
  echo "package test skipped: pubshell $(dpkg-query -W -f='${Version}' pubshell) is installed on this machine," \
    "and the test would replace and then remove it. Remove it first, or run with" \
    "PUBSHELL_REPLACE_INSTALLED=1 to let the test replace it."
  exit 0
fi
./scripts/package.sh
# The RPM, built beside it, holds the same files.
tests/package/rpm_contents_test.sh build-package/pubshell_*.deb build-package/pubshell-*.rpm
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
fail() { echo "FAIL: $*"; exit 1; }

package=$(ls build-package/pubshell_*.deb | head -1)
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --reinstall "./$package"
trap 'DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq pubshell >/dev/null || true' EXIT

demo=/usr/share/pubshell/demo
[ "$(command -v pubshell)" = /usr/bin/pubshell ] || fail "pubshell is not installed in /usr/bin"
pubshell --version | grep -Eq '^pubshell [0-9]+\.[0-9]+' || fail "pubshell --version"
pubtool --version | grep -Eq '^pubtool [0-9]+\.[0-9]+' || fail "pubtool --version"
for page in pubshell pubtool; do
  zcat "/usr/share/man/man1/$page.1.gz" | grep -q '^\.SH SYNOPSIS' || fail "no man page for $page"
done
zcat /usr/share/man/man1/pubtool.1.gz | grep -q 'pubtool check' || fail "pubtool's man page lacks its commands"
desktop-file-validate /usr/share/applications/pubshell.desktop || fail "the desktop entry does not validate"
grep -q '^Categories=Education;' /usr/share/applications/pubshell.desktop || fail "not in Education"
grep -qx 'Exec=pubshell --choose %f' /usr/share/applications/pubshell.desktop || fail "the desktop entry does not start the folder dialog"
[ -f /usr/share/icons/hicolor/scalable/apps/pubshell.svg ] || fail "no icon"
for doc in copyright LICENSE THIRD-PARTY.md PT-Sans.copyright; do
  [ -s "/usr/share/doc/pubshell/$doc" ] || fail "no /usr/share/doc/pubshell/$doc"
done
grep -q '^License: Apache-2.0' /usr/share/doc/pubshell/copyright || fail "the copyright file names no licence"
[ -r "$demo/interface/fonts/PTS55F.ttf" ] || fail "the demo's font does not resolve"

# The installed demo is whole: its settings, font, pages and answer files check clean.
pubtool check "$demo" || fail "pubtool check on the installed demo"

# Opened from anywhere, the installed program shows the installed demo.
cd /
"$tests/run-with-display.sh" dbus-run-session -- "$tests/atspi_shows.py" \
  "География: демонстрационное издание" "География" pubshell "$demo" || fail "pubshell $demo"
echo "PASS: the package installs, and pubshell $demo shows the demo"
