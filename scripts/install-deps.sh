#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what pubshell needs to build and test on Debian 12. Run as root (or through sudo).
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev   # unit tests and benchmarks
  libssl-dev openssl                           # OpenSSL: test oracle for Triple DES and Base64
  time                                         # peak memory of pubtool beside OpenSSL (benchmarks)
  clang libclang-rt-14-dev                     # fuzz targets (libFuzzer)
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin libgl-dev   # the reader's program
  fonts-paratype                               # the demo publication's font (PT Sans)
  fonts-dejavu-core                            # the pages' fallback fonts
  xvfb openbox x11-utils x11-xkb-utils xauth xdotool         # end-to-end tests: a display with a window manager
  jq                                           # reading pubtool check --json in its test
  shared-mime-info strace iproute2             # documents checked by their content; what a session writes; who listens
  nodejs                                       # the page scripts parsed (node --check)
  help2man dpkg-dev file desktop-file-utils    # the Debian package: man pages, library dependencies, checks
  rpm                                          # the RPM (rpmbuild) and the listing of its contents
  debootstrap patchelf                         # the relocatable bundle and its minimal test root
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi   # reading the window through the accessibility bus
  weston qt6-wayland                           # end-to-end tests in a Wayland session (headless Weston)
  zlib1g-dev                                   # pubtool check reads compressed Flash movies
  ffmpeg bubblewrap fluidsynth timgm6mb-soundfont   # films and sounds: transcoded in a sandbox, MIDI rendered
  pulseaudio pulseaudio-utils sox              # media tests: what the pages play, recorded and measured
)
# The Flash player is fetched at build time with npm (scripts/fetch-flash-player.sh); Debian's
# nodejs comes without it.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
