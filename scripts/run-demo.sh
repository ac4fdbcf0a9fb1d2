#!/usr/bin/env bash
# Builds pubshell and its demo publication and shows the demo. Until the reader's window lands,
# this shows what the grading run will read: the demo's answer files, made at build time,
# deciphered with the shell's own key by pubtool.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DPUBSHELL_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)" --target pubtool demo
echo "Answer key: $(build/bin/pubtool key)"
for ts in build/demo/content/*.ts; do
  echo "== $ts"
  build/bin/pubtool decrypt --utf8 "$ts"
done
