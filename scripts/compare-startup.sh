#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Times start-up of two pubshell builds side by side, taking turns, on the start page of
# measure-startup.sh: to see what a change costs. Not a test: figures for the notes.
#   ./scripts/compare-startup.sh OLD_PUBSHELL NEW_PUBSHELL [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
old=$1; new=$2; runs=${3:-15}
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
# The probe reads the screen through the X server.
if ! dpkg-query -W -f='${Status}' python3-xlib 2>/dev/null | grep -q "install ok installed"; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends python3-xlib
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. scripts/startup-publication.sh
for which in old new; do write_startup_publication "$work/$which"; done
cp "$old" "$work/old/pubshell"
cp "$new" "$work/new/pubshell"
tests/e2e/run-with-display.sh /usr/bin/python3 tests/bench/startup_probe.py "$runs" 19a463 2456c8 \
  old -- "$work/old/pubshell" --- new -- "$work/new/pubshell"
