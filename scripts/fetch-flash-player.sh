#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Fetches the Flash player the shell plays movies with (Ruffle, an open-source Flash Player
# emulator compiled to WebAssembly; MIT OR Apache-2.0), pinned to one version and checked against
# its registry checksum, from the npm registry, and puts into DEST what the pages load: its
# scripts, its WebAssembly, its licences. No source maps.
#   scripts/fetch-flash-player.sh DEST [CACHE_DIR]
set -euo pipefail
version=0.6.0
integrity=sha512-P2X1zDENBoiLt2ZjPcsUzaDxoR7fVF2e1U/bi7hbIAQEjkykxljSoG8AgbywHvlVVzL9Y5tIZMRqDwIm31jgPA==
dest=$1
cache=${2:-$(dirname "$dest")}
tarball=$cache/ruffle-rs-ruffle-$version.tgz
mkdir -p "$cache"
sum() { echo "sha512-$(openssl dgst -sha512 -binary "$1" | base64 -w0)"; }
if [ ! -f "$tarball" ] || [ "$(sum "$tarball")" != "$integrity" ]; then
  rm -f "$tarball"
  (cd "$cache" && npm pack --silent "@ruffle-rs/ruffle@$version" >/dev/null)
fi
if [ "$(sum "$tarball")" != "$integrity" ]; then
  echo "fetch-flash-player: $tarball does not match the checksum of version $version" >&2
  rm -f "$tarball"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$tarball" -C "$work"
rm -rf "$dest.new"
mkdir -p "$dest.new"
cp "$work"/package/ruffle.js "$work"/package/core.ruffle.*.js "$work"/package/*.wasm \
  "$work"/package/LICENSE_APACHE "$work"/package/LICENSE_MIT "$work"/package/package.json "$dest.new"/
# The scripts name their source maps, which are not shipped.
sed -i '/^\/\/# sourceMappingURL=/d' "$dest.new"/*.js
# The player chooses between two builds of its WebAssembly, the one for engines with its
# extensions (SIMD, reference types...) first; the pages ask for that one, and compile it, while
# the player's scripts load (browser/scripts/flash-player.js). Its name, as the player's script
# maps it: `EXTENSIONS?new URL(a(ID),a.b):new URL(a(OTHER),a.b)`, `ID(e,n,a){e.exports=a.p+"NAME.wasm"}`.
v='[A-Za-z_$]'
id=$(grep -oE "$v\?new URL\($v\([0-9]+\),$v\.b\):new URL\($v\([0-9]+\),$v\.b\)" "$dest.new"/ruffle.js |
  head -1 | grep -oE '\([0-9]+\)' | head -1 | tr -d '()' || true)
module=$([ -n "$id" ] && grep -oE "[^0-9]$id\($v,$v,$v\)\{$v\.exports=$v\.p\+\"[0-9a-f]+\.wasm\"\}" "$dest.new"/ruffle.js |
  grep -oE '[0-9a-f]+\.wasm' | head -1 || true)
if [ -z "$module" ] || [ ! -f "$dest.new/$module" ]; then
  echo "fetch-flash-player: no WebAssembly module named in ruffle.js of version $version" >&2
  exit 1
fi
printf '%s\n' "$module" >"$dest.new"/player-module
chmod 644 "$dest.new"/*
rm -rf "$dest"
mv "$dest.new" "$dest"
