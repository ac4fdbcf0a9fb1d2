#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the packages of pubshell and pubtool (Release, no tests) into build-package/: the Debian
# package pubshell_VERSION_ARCH.deb, installable with apt-get install ./build-package/pubshell_*.deb,
# and the RPM pubshell-VERSION-1.ARCH.rpm for RPM-based distributions.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DPUBSHELL_BUILD_TESTS=OFF -DPUBSHELL_PACKAGE=ON
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
(cd build-package && PUBSHELL_DEMO_FONT_COPY=1 cpack -G RPM >/dev/null)
ls build-package/pubshell_*.deb build-package/pubshell-*.rpm
