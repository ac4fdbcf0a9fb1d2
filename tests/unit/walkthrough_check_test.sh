#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The walkthrough check itself: a document whose functions are all in the code passes; one that
# names a function the code lost, or a member its class no longer has, fails and names it.
#   walkthrough_check_test.sh SOURCE_DIR
set -euo pipefail
source=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
mkdir -p "$root/browser" "$root/docs"
printf 'class Endpoint {\n public:\n  virtual void Answer(int job) = 0;\n};\n' > "$root/browser/Endpoint.h"
printf '// Served() is said here only.\nvoid Scheme::Serve(int job) { Reply(job); }\nvoid Reply(int) {}\n' \
  > "$root/browser/Scheme.cpp"
printf 'Walk: `Scheme::Serve()` calls `Reply()`, then `Endpoint::Answer()`.\n' > "$root/docs/design.md"
out=$(python3 "$source/scripts/check-walkthrough.py" "$root") || fail "a document of the code fails: $out"
printf 'Walk: `Scheme::Served()`, `Served()`, `Endpoint::Reply()` and `Reply()`.\n' > "$root/docs/design.md"
got=0; out=$(python3 "$source/scripts/check-walkthrough.py" "$root") || got=$?
[ "$got" -eq 1 ] || fail "a document of lost functions: exit $got"
for line in 'docs/design.md: Scheme::Served() is not in the code' 'docs/design.md: Served() is not in the code' \
    'docs/design.md: Endpoint::Reply() is not in the code'; do
  grep -qxF "$line" <<<"$out" || fail "no line '$line' in: $out"
done
grep -q 'Reply() is not' <<<"$(grep -v Endpoint <<<"$out")" && fail "Reply() is there, yet named: $out"
[ "$failures" -eq 0 ] || exit 1
echo "PASS: the walkthrough check"
