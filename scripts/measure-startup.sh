#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Measures start-up to the start page shown and loaded, and the memory after it, for pubshell
# and, on the same page and timed the same way, for the web engine alone (tests/bench/BareView.cpp:
# one frameless, maximised view; and the same as pubshell must run it: the pages open to
# screen readers, Qt's cache of compiled shaders not written) and for `chromium --app`, on a virtual display with a window
# manager. Not a test: figures for the notes. Installs Chromium and python3-xlib on first use.
#   ./scripts/measure-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
need=()
for p in chromium python3 python3-xlib; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DPUBSHELL_BUILD_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target pubshell >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPUBSHELL_BUILD_TESTS=ON -DPUBSHELL_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target bare_view >/dev/null

# One start page, a frameset of two small pages, whose colour fills the screen's centre.
. scripts/startup-publication.sh
pub=$(mktemp -d)
profile=$(mktemp -d)
trap 'rm -rf "$pub" "$profile"' EXIT
write_startup_publication "$pub"
cp build-release/bin/pubshell "$pub/"

chromium_flags=(--no-first-run --no-default-browser-check --user-data-dir="$profile" --start-maximized
  --disable-gpu "--app=file://$pub/interface/index.htm")
# As root the engine runs without its sandbox and without the GPU, as pubshell runs itself.
bare_env=(env)
if [ "$(id -u)" -eq 0 ]; then
  chromium_flags+=(--no-sandbox)
  bare_env=(env QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu)
fi
# Without a graphics device pubshell draws its scene graph in software (no driver cache to keep
# the software rasteriser's shaders); the engine run as pubshell must run it does too.
scene_graph=()
[ -e /dev/dri ] || scene_graph=(QT_QUICK_BACKEND=software)
echo "$(uname -m), $(nproc) cores; $(chromium --version 2>/dev/null); Qt WebEngine $(dpkg-query -W -f='${Version}' libqt6webenginecore6)"
tests/e2e/run-with-display.sh /usr/bin/python3 tests/bench/startup_probe.py "$runs" 19a463 2456c8 \
  pubshell -- "$pub/pubshell" --- \
  "bare view" -- "${bare_env[@]}" build-bench/bin/bare_view "$pub/interface/index.htm" --- \
  "bare view as pubshell must run: pages open to screen readers, no shader caches written, the scene graph in software without a graphics device" -- \
  "${bare_env[@]}" QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1 QT_DISABLE_SHADER_DISK_CACHE=1 \
  MESA_SHADER_CACHE_DISABLE=true __GL_SHADER_DISK_CACHE=0 "${scene_graph[@]}" \
  build-bench/bin/bare_view "$pub/interface/index.htm" --- \
  "the same over a scheme of its own, each file handed over from the GUI thread" -- \
  "${bare_env[@]}" QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1 QT_DISABLE_SHADER_DISK_CACHE=1 \
  MESA_SHADER_CACHE_DISABLE=true __GL_SHADER_DISK_CACHE=0 "${scene_graph[@]}" BARE_VIEW_SCHEME=1 \
  build-bench/bin/bare_view "$pub/interface/index.htm" --- \
  "chromium --app" -- chromium "${chromium_flags[@]}"
