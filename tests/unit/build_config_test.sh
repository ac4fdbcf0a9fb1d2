#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The build-time passphrase reaches the program byte for byte, whatever printable characters
# it holds ("??/" would be a trigraph, '"' and '\' need escaping), and the generated header
# compiles with warnings as errors. Usage: build_config_test.sh SOURCE_DIR CXX
set -euo pipefail
source=$1
cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for passphrase in 'ab??/cd"\e' '??=??(??)?' 'Ucheb2000!'; do
  cmake -S "$source" -B "$work/build" -DPUBSHELL_BUILD_DESKTOP=OFF -DPUBSHELL_BUILD_TESTS=OFF \
    "-DPUBSHELL_PASSPHRASE=$passphrase" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
  cat >"$work/print.cpp" <<'CPP'
#include <cstdio>
#include "base/BuildConfig.h"
int main() { std::fputs(pubshell::kBuiltinPassphrase, stdout); }
CPP
  if ! "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -I"$work/build/generated" "$work/print.cpp" \
      -o "$work/print" 2>"$work/compile.log"; then
    echo "FAIL: the header for '$passphrase' does not compile: $(cat "$work/compile.log")"
    failures=$((failures + 1))
    continue
  fi
  got=$("$work/print")
  [ "$got" = "$passphrase" ] || { echo "FAIL: '$passphrase' reads as '$got'"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "build config: all passed"
exit "$failures"
