#!/usr/bin/env bash
# Builds the Debian package of pubshell and pubtool (Release, no tests) into build-package/:
# pubshell_VERSION_ARCH.deb, installable with apt-get install ./build-package/pubshell_*.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DPUBSHELL_BUILD_TESTS=OFF -DPUBSHELL_PACKAGE=ON
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
ls build-package/pubshell_*.deb
