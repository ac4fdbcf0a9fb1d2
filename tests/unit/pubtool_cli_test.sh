#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# pubtool as a process: exit codes, messages, the stored form against OpenSSL's command line,
# and that a failed run leaves an existing output file alone.
# Usage: pubtool_cli_test.sh PUBTOOL [PASSPHRASE], PASSPHRASE being the build's PUBSHELL_PASSPHRASE.
set -u
pubtool=$1
passphrase=${2-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_exit() {  # expected-code description command...
  local want=$1 what=$2; shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "$what: exit $got, wanted $want ($(cat "$work/err"))"
}

key=00112233445566778899aabbccddeeff

# Every command answers --help with exit 0.
for cmd in "" key encrypt decrypt; do
  expect_exit 0 "help of '$cmd'" "$pubtool" $cmd --help
  grep -q "Usage: pubtool" "$work/out" || fail "help of '$cmd' prints no usage"
done

# key: 32 lowercase hex digits and a newline; another passphrase, another key.
"$pubtool" key >"$work/k1"; "$pubtool" key --passphrase 'Other pass' >"$work/k2"
grep -qxE '[0-9a-f]{32}' "$work/k1" || fail "key output: $(cat "$work/k1")"
[ "$(wc -c <"$work/k1")" -eq 33 ] || fail "key output is not 32 digits and a newline"
cmp -s "$work/k1" "$work/k2" && fail "two passphrases gave one key"
[ "$("$pubtool" key --passphrase 'Other pass')" = "$(cat "$work/k2")" ] || fail "key is not reproducible"

# key prints the key of the passphrase asked for: the keys of passphrases as the independent
# model of the derivation gives them (DigestTest), and without --passphrase the key of the
# build's own; OpenSSL is the oracle that the printed key is the one the answer files are read
# under (a file it enciphers under that key decrypts).
[ "$("$pubtool" key --passphrase 'Other pass')" = d8e4c13c1172e061f3d884b971ad44b6 ] || fail "the key of 'Other pass'"
[ "$("$pubtool" key --passphrase 0123456789)" = 5e79cfa62aec317ed6c2881306700492 ] || fail "the key of '0123456789'"
if [ -n "$passphrase" ]; then
  [ "$(cat "$work/k1")" = "$("$pubtool" key --passphrase "$passphrase")" ] ||
    fail "key prints another key than that of the build's passphrase"
  [ "$passphrase" != 'Ucheb2000!' ] || [ "$(cat "$work/k1")" = c04595a45f2f3be096682331d268f428 ] ||
    fail "the key of the default passphrase: $(cat "$work/k1")"
fi
printf 'Moskva\r\n--x-\r\n' >"$work/plain"  # 14 bytes: framed with a zero and 6
for choice in "" "--passphrase=Other pass"; do
  options=(); [ -z "$choice" ] || options=(--passphrase "${choice#--passphrase=}")
  printed=$("$pubtool" key "${options[@]}")
  { cat "$work/plain"; printf '\0\6'; } | openssl enc -des-ede -K "$printed" -nopad | base64 -w0 >"$work/oracle.ts"
  "$pubtool" decrypt "${options[@]}" "$work/oracle.ts" >"$work/back" 2>"$work/err" &&
    cmp -s "$work/plain" "$work/back" || fail "key ${options[*]} prints a key the answer files are not read under"
done

# encrypt equals Base64 of OpenSSL's two-key Triple-DES ECB of the framed plaintext, for every
# length across two blocks; decrypt inverts it.
for n in 0 1 7 8 9 15 16 17 40; do
  head -c "$n" /dev/urandom >"$work/plain"
  "$pubtool" encrypt --key "$key" "$work/plain" -o "$work/ans.ts" || fail "encrypt length $n"
  rest=$((n % 8))
  { cat "$work/plain"; head -c $((7 - rest)) /dev/zero; printf "\\$(printf %03o $rest)"; } >"$work/framed"
  expected=$(openssl enc -des-ede -K "$key" -nopad -in "$work/framed" | base64 -w0)
  [ "$(tr -d '\r\n' <"$work/ans.ts")" = "$expected" ] || fail "encrypt length $n differs from OpenSSL"
  [ "$(tail -c 2 "$work/ans.ts" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "no CR LF at the end (length $n)"
  "$pubtool" decrypt --key "$key" "$work/ans.ts" >"$work/back" || fail "decrypt length $n"
  cmp -s "$work/plain" "$work/back" || fail "decrypt does not invert encrypt (length $n)"
done

# Large files go through in pieces (the Base64 text in pieces of 48 KiB, the cipher in reads of
# 4 KiB): lengths at and beside a piece still agree with OpenSSL, from a file and from a pipe.
for n in 49151 49152 49160 300007; do
  head -c "$n" /dev/urandom >"$work/plain"
  rest=$((n % 8))
  { cat "$work/plain"; head -c $((7 - rest)) /dev/zero; printf "\\$(printf %03o $rest)"; } >"$work/framed"
  expected=$(openssl enc -des-ede -K "$key" -nopad -in "$work/framed" | base64 -w0)
  "$pubtool" encrypt --key "$key" "$work/plain" -o "$work/big.ts" || fail "encrypt length $n"
  [ "$(tr -d '\r\n' <"$work/big.ts")" = "$expected" ] || fail "encrypt length $n differs from OpenSSL"
  [ "$("$pubtool" encrypt --key "$key" <"$work/plain" | tr -d '\r\n')" = "$expected" ] ||
    fail "encrypt length $n from a pipe differs from OpenSSL"
  "$pubtool" decrypt --key "$key" <"$work/big.ts" | cmp -s - "$work/plain" || fail "decrypt length $n"
done

# The answer file may be split over lines with CR LF or LF.
printf '0110\r\n--x-\r\n' | "$pubtool" encrypt >"$work/a.ts"
text=$(tr -d '\r\n' <"$work/a.ts")
printf '%s\r\n%s\n%s' "${text:0:5}" "${text:5:7}" "${text:12}" >"$work/split.ts"
[ "$("$pubtool" decrypt "$work/split.ts" | od -An -c | tr -s ' ')" = " 0 1 1 0 \r \n - - x - \r \n" ] ||
  fail "split answer file does not read back"

# --utf8 both ways; a character that 1251 lacks names its line.
printf 'Москва\nПариж\n' | "$pubtool" encrypt --utf8 | "$pubtool" decrypt >"$work/cp"
[ "$(od -An -tx1 "$work/cp" | tr -d ' \n')" = "cceef1eae2e00acfe0f0e8e60a" ] || fail "--utf8 encrypt is not 1251"
[ "$(printf 'Москва\n' | "$pubtool" encrypt --utf8 | "$pubtool" decrypt --utf8)" = "Москва" ] || fail "--utf8 decrypt"
printf 'ok\n中\n' | expect_exit 1 "a character outside 1251" "$pubtool" encrypt --utf8
# A byte-order mark at the start of a file from a Windows editor is no part of the answers.
printf '\xef\xbb\xbfМосква\r\n' >"$work/bom.txt"
"$pubtool" encrypt --utf8 "$work/bom.txt" -o "$work/bom.ts" || fail "--utf8 with a byte-order mark"
[ "$("$pubtool" decrypt --utf8 "$work/bom.ts")" = "$(printf 'Москва\r\n')" ] || fail "the byte-order mark was kept"
grep -q "line 2" "$work/err" || fail "the bad character's line is not named: $(cat "$work/err")"

# Bad data: the cipher's own message, exit 1, and an existing output file is kept.
echo "keep me" >"$work/old"
printf 'QUJD REVG\r\n' >"$work/blank.ts"
expect_exit 1 "blank inside the Base64" "$pubtool" decrypt "$work/blank.ts" -o "$work/old"
grep -q "Invalid Base64 Character" "$work/err" || fail "message: $(cat "$work/err")"
[ "$(cat "$work/old")" = "keep me" ] || fail "a failed decrypt replaced the output file"
: >"$work/empty.ts"
expect_exit 1 "empty answer file" "$pubtool" decrypt "$work/empty.ts"
grep -q "Invalid file format" "$work/err" || fail "message: $(cat "$work/err")"
expect_exit 1 "missing input" "$pubtool" decrypt "$work/none.ts"
mkdir -p "$work/folder"
expect_exit 1 "a folder as input" "$pubtool" encrypt "$work/folder"
grep -qx "pubtool: cannot read $work/folder: it is a folder, not a file" "$work/err" || fail "folder: $(cat "$work/err")"

# Bad usage: exit 2 with a clear message.
expect_exit 2 "short key" "$pubtool" encrypt --key 0011
grep -q "32 hexadecimal digits" "$work/err" || fail "message: $(cat "$work/err")"
expect_exit 2 "non-hex key" "$pubtool" decrypt --key "zz112233445566778899aabbccddeeff"
expect_exit 2 "key and passphrase" "$pubtool" encrypt --key "$key" --passphrase x
expect_exit 2 "unknown command" "$pubtool" frobnicate
expect_exit 2 "unknown option" "$pubtool" key --utf8
expect_exit 2 "no command" "$pubtool"
expect_exit 2 "two inputs" "$pubtool" decrypt a b
expect_exit 2 "option without value" "$pubtool" encrypt -o

# check is a program of its own, beside pubtool; its help needs none, and without it the
# command says what is missing.
mkdir -p "$work/alone"
cp "$pubtool" "$work/alone/pubtool"
expect_exit 0 "check --help without the checker" "$work/alone/pubtool" check --help
grep -q "Usage: pubtool check" "$work/out" || fail "check --help prints no usage"
expect_exit 2 "check of no folder" "$work/alone/pubtool" check "$work/none"
expect_exit 1 "check without the checker" "$work/alone/pubtool" check "$work/folder"
grep -q "without its checker (pubtool-check)" "$work/err" || fail "message: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "pubtool: all checks passed"
exit $((failures > 0))
