#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the dependencies, builds with warnings as errors and the address and undefined-
# behaviour sanitizers, runs every test, installs and tries the Debian package, tries the
# relocatable bundle in a minimal root and the RPM's contents, then runs each fuzz target for a
# short while.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DPUBSHELL_SANITIZE=ON -DPUBSHELL_WERROR=ON
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
# The Debian package, installed and run as a reader would; and left alone where one is installed.
./scripts/package-test.sh
tests/package/skip_test.sh
# The relocatable bundle in a minimal Debian root without Qt.
./scripts/bundle-test.sh
# Every fuzz target for a short while; ./scripts/fuzz.sh SECONDS runs them longer.
./scripts/fuzz.sh 15
