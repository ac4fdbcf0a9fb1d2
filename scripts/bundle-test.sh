#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The relocatable bundle on a system without Qt: makes it, makes a minimal Debian root
# (debootstrap --variant=minbase, cached in build-bundle/minbase-root) from the release and
# package source of this machine's own apt configuration, and runs tests/bundle/bundle_test.sh
# on a virtual display. Needs root (debootstrap, chroot, mounts).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bundle.sh
tarball=$(ls build-bundle/pubshell-*-"$(uname -m)".tar.gz)
root=build-bundle/minbase-root
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ! -e "$root/.complete" ]; then
  command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends debootstrap
  mirror=$(python3 - "$codename" <<'PY'
import glob, re, sys
codename = sys.argv[1]
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in open(path).read().split("\n\n"):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.split()
        if "deb" in fields.get("types", []) and codename in fields.get("suites", []) and fields.get("uris"):
            print(fields["uris"][0])
            sys.exit()
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        match = re.match(r"\s*deb\s+(\[[^]]*\]\s+)?(\S+)\s+(\S+)", line)
        if match and match.group(3) == codename:
            print(match.group(2))
            sys.exit()
sys.exit(f"no package source for {codename} in this machine's apt configuration")
PY
)
  echo "minimal root: debootstrap --variant=minbase $codename from $mirror"
  $SUDO rm -rf "$root"
  # xkb-data: the keyboard descriptions that every X11 or Wayland system has and the engine
  # reads from its fixed place; nothing of Qt, X11 or OpenGL.
  $SUDO debootstrap --variant=minbase --include=xkb-data "$codename" "$root" "$mirror" >"$root.log" 2>&1 ||
    { tail -20 "$root.log"; exit 1; }
  $SUDO touch "$root/.complete"
fi
$SUDO tests/e2e/run-with-display.sh tests/bundle/bundle_test.sh "$root" "$tarball"
