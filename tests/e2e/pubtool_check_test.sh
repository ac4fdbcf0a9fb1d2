#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# `pubtool check` as authors run it, without a display: the demo passes; each fault planted in a
# copy of the demo is reported on its page and question. Usage: pubtool_check_test.sh PUBTOOL DEMO_DIR
set -euo pipefail
pubtool=$1
demo=$2
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The demo is clean, also as JSON.
out=$("$pubtool" check "$demo" 2>/dev/null) || fail "the demo does not pass: $out"
grep -qx "2 test pages checked, 0 errors, 0 warnings, 0 notes" <<<"$out" || fail "the demo's summary: $out"
json=$("$pubtool" check --json "$demo" 2>/dev/null)
jq -e '.errors == 0 and (.pages | length) == 2 and .pages[0].page == "content/tst1.htm"
       and (.pages[0].questions | length) == 3 and .pages[0].questions[2].answer == "Париж"
       and .settings.fonts[0].loads' <<<"$json" >/dev/null || fail "the demo's JSON: $json"
verbose=$("$pubtool" check --verbose "$demo" 2>/dev/null)
grep -q 'question 3: kind 0, rule a, weight 2, answer "Волга", value "", scores 0' <<<"$verbose" ||
  fail "--verbose shows no questions: $verbose"

# fresh NAME: a copy of the demo to plant one fault in.
fresh() { rm -rf "$work/$1"; cp -r "$demo" "$work/$1"; echo "$work/$1"; }
answers() { printf '%b' "$2" | "$pubtool" encrypt --utf8 -o "$1" -; }
# expect STATUS PUB LINE [OPTION...]: pubtool check (with the options) exits with STATUS and
# prints LINE (a fixed string).
expect() {
  local status=$1 pub=$2 line=$3 got=0
  out=$("$pubtool" check "${@:4}" "$pub" 2>/dev/null) || got=$?
  [ "$got" -eq "$status" ] || fail "$(basename "$pub"): exit $got, not $status"
  grep -qF -- "$line" <<<"$out" || fail "$(basename "$pub"): no line '$line' in:
$out"
}

p=$(fresh no-answers); rm "$p/content/tst1.ts"
expect 1 "$p" 'content/tst1.htm: error: no answer file content/tst1.ts: the reader sees "Ошибка 102 в поиске файла ответов"'
p=$(fresh garbage); printf 'no answers here\r\n' > "$p/content/tst2.ts"
expect 1 "$p" 'content/tst2.htm: error: the answer file content/tst2.ts does not decode'
p=$(fresh short); answers "$p/content/tst1.ts" '0110\r\n--x-'
expect 1 "$p" 'content/tst1.htm: error: the answer file has 2 lines for 3 questions: the reader sees "Ошибка 105 в TDataProc"'
p=$(fresh kind); sed -i 's/name="tipe" value="1"/name="tipe" value="one"/' "$p/content/tst1.htm"
expect 1 "$p" "content/tst1.htm: question 2: error: kind 'one' is not an integer: the reader sees \"Ошибка 106 в TDataProc\""
p=$(fresh kind9); sed -i 's/name="tipe" value="1"/name="tipe" value="9"/' "$p/content/tst2.htm"
expect 0 "$p" 'content/tst2.htm: question 1: warning: kind 9 selects no rule: it always scores 0'
p=$(fresh empty-line); answers "$p/content/tst1.ts" '0110\r\n\r\nПариж'
expect 0 "$p" 'content/tst1.htm: question 2: warning: the answer line is empty'
p=$(fresh no-x); answers "$p/content/tst2.ts" '----\r\n1010\r\nВолга'
expect 0 "$p" "content/tst2.htm: question 1: warning: kind 1 marks a position with 'x', but the answer line has none"
p=$(fresh no-weight); sed -i 's/<input type="hidden" name="weight" value="2">//' "$p/content/tst1.htm"
expect 0 "$p" "content/tst1.htm: question 3: warning: the form has no readable 'weight': it takes the weight and kind of an earlier form"
p=$(fresh no-tipe); sed -i 's/<input type="hidden" name="tipe" value="1">//' "$p/content/tst1.htm"
expect 0 "$p" "content/tst1.htm: question 2: warning: the form has no readable 'tipe': it takes the kind of an earlier form"
p=$(fresh weight-point); sed -i 's/name="weight" value="2"/name="weight" value="1.5"/' "$p/content/tst1.htm"
expect 0 "$p" "content/tst1.htm: question 3: warning: weight '1.5' reads only where the decimal separator is '.'"
p=$(fresh weight-comma); sed -i 's/name="weight" value="2"/name="weight" value="1,5"/' "$p/content/tst1.htm"
expect 1 "$p" "content/tst1.htm: question 3: error: weight '1,5' is not a number here"
p=$(fresh no-results); rm "$p/content/test.htm"
expect 0 "$p" 'content/tst1.htm: warning: no results page content/../content/test.htm'
# Names as a case-blind file system lets them be: found, and reported as warnings.
p=$(fresh cases); mv "$p/main.ini" "$p/Main.ini"; mv "$p/content" "$p/CONTENT"
expect 0 "$p" 'warning: main.ini is found only as Main.ini (another letter case)'
expect 0 "$p" 'interface/nav.htm: warning: links to ../content/contents.htm, found only as CONTENT/contents.htm (another letter case)'
p=$(fresh broken-link); sed -i 's|</body>|<a href="..\\Content\\Missing.htm">x</a></body>|' "$p/content/ch1.htm"
expect 0 "$p" 'content/ch1.htm: warning: links to ..\Content\Missing.htm, which is not in the publication in any letter case'
# The test frame "m" is not the first frame, whose forms the shell reads.
p=$(fresh frames); sed -i 's|<frame name="m" src="../content/intro.htm">|<frame name="top" src="nav.htm"><frame name="m" src="../content/intro.htm">|' "$p/interface/index.htm"
expect 1 "$p" "error: the shell reads a test's answers from the start page's first frame (\"top\"), but frame \"m\", where tests and results open, is another frame of the start page"
# Only the report on the standard error, not the engine's talk.
err=$("$pubtool" check "$demo" 2>&1 >/dev/null)
[ -z "$err" ] || fail "pubtool check prints on the standard error: $err"
# The results page as derived, and as found.
jq -e '.pages[0].resultsPage == "content/../content/test.htm" and .pages[0].resultsPageFound == "content/test.htm"' \
  <<<"$json" >/dev/null || fail "the JSON's results page: $json"
# What Internet Explorer ran and this browser does not: each once, at its file and line; a
# script error while a test page loads is an error.
p=$(fresh ie-only)
printf '%s\n' '<html><head>' '<script language="VBScript">' 'Sub Mark() : document.forms(0).val.value = "1" : End Sub' \
  '</script>' '<script>var x = new ActiveXObject("Msxml2.XMLHTTP"), y = new ActiveXObject("WScript.Shell"), f = new ActiveXObject("ShockwaveFlash.ShockwaveFlash.7");</script>' \
  '<style>.a { filter: alpha(opacity=50); }</style>' \
  '</head><body><input type=button language="vbscript" onclick="Mark">' \
  '<a href="vbscript:Mark">x</a>' '<script>var p = window.createPopup();</script>' \
  '<script>var r = document.selection.createRange();</script>' '<style>.b { behavior: url(menu.htc); }</style>' \
  '</body></html>' > "$p/content/ie.htm"
sed -i '1a <script>noSuchFunction();</script>' "$p/content/tst1.htm"
sed -i 's|<head>|<head><script>startPageFails();</script>|' "$p/interface/index.htm"
printf '%s\n' '<html><head><script language="VBScript">' 'Sub Mark()' '  x = FormatCurrency(1)' 'End Sub' \
  '</script></head><body></body></html>' > "$p/content/vbs-refused.htm"
printf '%s\n' '<html><head><script language="VBScript">' 'Option Explicit' 'Dim a' 'a = 1 : b = 2' \
  'document.title = a' '</script></head><body></body></html>' > "$p/content/vbs-explicit.htm"
printf '%s\n' '<html><head><script language="VBScript">' 'Class Quiz' 'End Class' 'Set re = New RegExp' \
  'Execute "x = 1"' 'Execute "x = (1"' '</script></head><body></body></html>' > "$p/content/vbs-class.htm"
for line in "content/ie.htm:2: note: works in this shell; would fail in a standard browser: a VBScript block (this shell's VBScript engine runs it)" \
    "content/vbs-class.htm:2: note: VBScript Class Quiz (this shell's VBScript engine runs it; Class_Terminate runs when the variable New's object went into lets go of it, if no other reference was taken)" \
    "content/vbs-class.htm:4: note: VBScript RegExp (this shell's VBScript engine runs it on the browser's regular expressions: VBScript's dialect; lookbehind and named groups are its syntax error 5017)" \
    "content/vbs-class.htm:6: warning: VBScript Execute is given text that does not compile: as the page runs, it raises VBScript's error 1006 there and runs none of the text" \
    "content/vbs-refused.htm:3: warning: VBScript this shell's engine does not run: FormatCurrency; none of the page's VBScript runs: the reader sees a notice, and a test there is not graded" \
    "content/vbs-explicit.htm:1: note: works in this shell; would fail in a standard browser: a VBScript block (this shell's VBScript engine runs it)" \
    "content/vbs-explicit.htm:4: warning: VBScript under Option Explicit: nothing declares 'b'; the script stops there with \"Variable is undefined\"" \
    'content/ie.htm:5: note: works in this shell; would fail in a standard browser: ActiveXObject("Msxml2.XMLHTTP")' \
    'content/ie.htm:5: warning: ActiveXObject("WScript.Shell"): this browser has no such object' \
    'content/ie.htm:5: note: works in this shell; would fail in a standard browser: ActiveXObject("ShockwaveFlash.ShockwaveFlash.7")' \
    "content/ie.htm:6: note: works in this shell; would fail in a standard browser: an IE filter in a style" \
    "content/ie.htm:7: note: works in this shell; would fail in a standard browser: a VBScript event attribute (this shell's VBScript engine runs it)" \
    "content/ie.htm:8: note: works in this shell; would fail in a standard browser: a vbscript: address (this shell's VBScript engine runs it)" \
    'content/ie.htm:9: warning: createPopup' \
    "content/ie.htm:10: note: works in this shell; would fail in a standard browser: document.selection" \
    "content/ie.htm:11: note: works in this shell; would fail in a standard browser: a behavior in a style" \
    'interface/index.htm:2: warning: a script error while the page loads in the shell: Uncaught ReferenceError: startPageFails is not defined' \
    'content/tst1.htm:2: error: a script error while the page loads in the shell: Uncaught ReferenceError: noSuchFunction is not defined'; do
  expect 1 "$p" "$line"
  [ "$(grep -cF -- "$line" <<<"$out")" -eq 1 ] || fail "ie-only: '$line' is not reported once"
done
[ "$(grep -c 'content/ie.htm' <<<"$out")" -eq 10 ] || fail "ie-only: other findings in ie.htm: $out"
[ "$(grep -c 'content/vbs-' <<<"$out")" -eq 9 ] || fail "ie-only: other findings in the VBScript pages: $out"
json=$("$pubtool" check --json "$p" 2>/dev/null) || true
jq -e '[.findings[] | select(.page == "content/ie.htm")] | map(.line) == [2, 5, 5, 5, 6, 7, 8, 9, 10, 11]' <<<"$json" >/dev/null ||
  fail "ie-only: the JSON's lines"

# The course written for IE 6 (tests/fixtures/ie, kept in UTF-8, written here in 1251): every test
# page found whatever its case or extension, each pattern the IE layer gives noted once at its line.
ie="$work/ie"
(cd "$(dirname "$0")/../fixtures/ie" && find . -type f) | while read -r file; do
  mkdir -p "$(dirname "$ie/$file")"
  iconv -f utf-8 -t cp1251 "$(dirname "$0")/../fixtures/ie/$file" > "$ie/$file"
done
for n in 0 1 2 3 4 5 6 7 8 9 10 11 12; do answers "$ie/CONTENT/TST$n.TS" 'B\r\nC'; done
out=$("$pubtool" check "$ie" 2>/dev/null) || fail "the IE course does not pass: $out"
grep -q '^13 test pages checked, 0 errors' <<<"$out" || fail "the IE course: $(tail -3 <<<"$out")"
"$pubtool" check --json "$ie" 2>/dev/null | jq -e '[.pages[].page] | index("CONTENT/TST11") != null' >/dev/null ||
  fail "the IE course: the page without an extension is not checked"
for line in 'CONTENT/TST1.HTM:5: note: works in this shell; would fail in a standard browser: ActiveXObject("Microsoft.XMLDOM")' \
    'CONTENT/TST3.HTM:6: note: works in this shell; would fail in a standard browser: an XML data island (<xml>)' \
    'CONTENT/TST4.HTM:17: note: works in this shell; would fail in a standard browser: createElement with HTML markup' \
    'CONTENT/TST5.HTM:11: note: works in this shell; would fail in a standard browser: a <script for=... event=...> handler' \
    'CONTENT/TST7.HTM:13: note: works in this shell; would fail in a standard browser: swapNode, removeNode or replaceNode' \
    'CONTENT/TST8.HTM:8: note: works in this shell; would fail in a standard browser: window.navigate' \
    'CONTENT/TST9.HTM:6: note: works in this shell; would fail in a standard browser: showModelessDialog' \
    'CONTENT/TST10.HTM:7: note: works in this shell; would fail in a standard browser: document.all (truthy here, as in IE)' \
    'CONTENT/DETECT.JS:3: note: works in this shell; would fail in a standard browser: JScript conditional compilation (@cc_on)'; do
  [ "$(grep -cxF -- "$line" <<<"$out")" -eq 1 ] || fail "the IE course: '$line' is not reported once"
done
grep -q 'TST0.HTM:[0-9]*: note' <<<"$out" && fail "the IE course: the page of standard calls has notes"

# The course of forms, bindings and plug-ins (tests/fixtures/ie-forms, in 1251): checked clean, its
# handlers clicked too; Java applets and data binding each at their line.
iefo="$work/ie-forms"
(cd "$(dirname "$0")/../fixtures/ie-forms" && find . -type f) | while read -r file; do
  mkdir -p "$(dirname "$iefo/$file")"
  iconv -f utf-8 -t cp1251 "$(dirname "$0")/../fixtures/ie-forms/$file" > "$iefo/$file"
done
python3 "$(dirname "$0")/../fixtures/flash/make_swf.py" "$iefo/CONTENT/FLASH"
for n in 0 1 2 4 5 7 8 9; do answers "$iefo/CONTENT/TST$n.TS" 'B\r\nC'; done
answers "$iefo/CONTENT/TST3.TS" 'Париж\r\nВолга'; answers "$iefo/CONTENT/TST6.TS" '42\r\nC'
out=$("$pubtool" check "$iefo" 2>/dev/null) || fail "the forms course does not pass: $out"
grep -q '^10 test pages checked, 0 errors' <<<"$out" || fail "the forms course: $(tail -3 <<<"$out")"
applet='this shell runs no Java; the reader sees "Java-апплеты не поддерживаются" in its place'
for line in "CONTENT/TST9.HTM:6: warning: a Java applet: $applet" \
    "CONTENT/TST9.HTM:7: warning: a Java applet (<object> or <embed> of Java): $applet" \
    "CONTENT/TST9.HTM:9: warning: a Java applet (<object> or <embed> of Java): $applet" \
    "CONTENT/TST1.HTM:12: note: works in this shell; would fail in a standard browser: IE's data binding (DATASRC, DATAFLD)"; do
  [ "$(grep -cxF -- "$line" <<<"$out")" -eq 1 ] || fail "the forms course: '$line' is not reported once"
done
grep -q 'script error\|the page uses IE' <<<"$out" && fail "the forms course: its clicks raise: $out"

# A test page's handlers run as the reader clicks, and what they touch of IE that nothing here
# gives: each error and each member at its line, as the load's are.
p=$(fresh ie-clicks)
cat > "$p/content/tst3.htm" <<'PAGE'
<html><head><script>
function hint() { window.execScript("shown = 1", "JScript"); }
</script></head><body onload="if (screen.deviceXDPI > 96) document.title = 'large'">
<form><input name="val" value="ok"><input name="weight" value="1"><input name="tipe" value="0"></form>
<input type="button" id="hint" value="?" onclick="hint()">
<input type="radio" id="mark" onclick="noSuchCall()">
<object id="merlin" classid="clsid:D45FD31B-5C6E-11D1-9EC1-00C04FD7081F"></object>
</body></html>
PAGE
answers "$p/content/tst3.ts" 'ok'
gap='which this shell does not give (here it is undefined): what the page does with it does not happen'
for line in "content/tst3.htm:2: warning: the page uses IE's window.execScript, $gap" \
    "content/tst3.htm:3: warning: the page uses IE's screen.deviceXDPI, $gap" \
    "content/tst3.htm:2: error: a script error when the reader clicks <input id=\"hint\" type=\"button\">: Uncaught TypeError: window.execScript is not a function" \
    "content/tst3.htm:6: error: a script error when the reader clicks <input id=\"mark\" type=\"radio\">: Uncaught ReferenceError: noSuchCall is not defined" \
    "content/tst3.htm:7: warning: the ActiveX control clsid:d45fd31b-5c6e-11d1-9ec1-00c04fd7081f (Microsoft Agent): this shell has no such control; the reader sees what the <object> holds for browsers without it, or nothing"; do
  expect 1 "$p" "$line"
  [ "$(grep -cxF -- "$line" <<<"$out")" -eq 1 ] || fail "ie-clicks: '$line' is not reported once"
done
# A page that tells IE from other browsers and works in both (Hot Potatoes 5's way) is not said to
# fail in a standard browser; the IE course's TST10, which works in IE alone, still is (above).
p=$(fresh hp5)
cat > "$p/content/tst3.htm" <<'PAGE'
<html><head><script>
var isIE = (navigator.appName == "Microsoft Internet Explorer");
function mark(v) { var f = isIE ? document.all.tags("FORM")[0] : document.forms[0]; f.val.value = v; }
</script></head><body>
<form><input type="hidden" name="val" value=""><input type="hidden" name="weight" value="1"><input type="hidden" name="tipe" value="0"></form>
<input type="radio" name="r" id="a" onclick="mark('A')"> <input type="radio" name="r" id="b" onclick="mark('B')">
</body></html>
PAGE
answers "$p/content/tst3.ts" 'B'
both="works in this shell, and in a standard browser by the page's other branch"
for line in "content/tst3.htm:2: note: $both: IE detection through navigator (it says IE 6 here)" \
    "content/tst3.htm:3: note: $both: document.all (truthy here, as in IE)"; do
  expect 0 "$p" "$line"
done
grep -q 'content/tst3.htm:.*would fail in a standard browser' <<<"$out" && fail "hp5: still said to fail: $out"

# An upper-case test page linked in lower case is the shell's test page, and checked.
p=$(fresh upper); mv "$p/content/tst1.htm" "$p/content/TST1.HTM"; mv "$p/content/tst1.ts" "$p/content/TST1.TS"
expect 0 "$p" '2 test pages checked, 0 errors'
"$pubtool" check --json "$p" 2>/dev/null | jq -e '.pages[0].page == "content/TST1.HTM" and (.pages[0].questions | length) == 3' \
  >/dev/null || fail "upper: TST1.HTM is not checked"
# A publication made on Windows (tests/fixtures/check-cases): the font, the answer file, the
# results page and a link are found only in another letter case; each is a warning of its own,
# and the report is exactly that, line by line.
cases="$work/windows-cases"
cp -r "$(dirname "$0")/../fixtures/check-cases" "$cases"
mkdir -p "$cases/interface/fonts"; cp "$demo/interface/fonts/PTS55F.ttf" "$cases/interface/fonts/"
answers "$cases/CONTENT/TST1.TS" 'Paris'
another='(another letter case): the shell finds it, a case-sensitive copy may not'
got=0; out=$("$pubtool" check "$cases" 2>/dev/null) || got=$?
[ "$got" -eq 0 ] || fail "cases: exit $got"
diff <(printf '%s\n' "$out") - <<REPORT || fail "cases: the report differs (above)"
publication: warning: interface/fonts/pts55f.ttf is found only as interface/fonts/PTS55F.ttf $another
CONTENT/TST1.HTM: warning: the results page CONTENT/../content/test.htm is found only as CONTENT/TEST.HTM $another
CONTENT/TST1.HTM: warning: the answer file CONTENT/TST1.ts is found only as CONTENT/TST1.TS $another
interface/index.htm: warning: links to ../CONTENT/tst1.htm, found only as CONTENT/TST1.HTM $another
1 test page checked, 0 errors, 4 warnings, 0 notes
REPORT
# Linked as ../CONTENT/TST1.HTM, the page is no test for the shell, which looks for a lower-case
# "tst" in the address it is told: no clock, and grading finds no answer file. An error at the link.
sed -i 's|"../CONTENT/tst1.htm"|"../CONTENT/TST1.HTM"|' "$cases/interface/index.htm"
got=0; out=$("$pubtool" check "$cases" 2>/dev/null) || got=$?
[ "$got" -eq 1 ] || fail "a test page linked in upper case: exit $got"
diff <(printf '%s\n' "$out") - <<REPORT || fail "a test page linked in upper case: the report differs (above)"
publication: warning: interface/fonts/pts55f.ttf is found only as interface/fonts/PTS55F.ttf $another
CONTENT/TST1.HTM: warning: the results page CONTENT/../content/test.htm is found only as CONTENT/TEST.HTM $another
CONTENT/TST1.HTM: warning: the answer file CONTENT/TST1.ts is found only as CONTENT/TST1.TS $another
interface/index.htm:4: error: links to the test page ../CONTENT/TST1.HTM by an address without a lower-case "tst": the shell would neither time nor grade the page (the reader sees no clock, and grading says "Ошибка 102 в поиске файла ответов"), because it takes a page for a test only when its address, as linked, holds "tst" in lower case, and times it only when its file name begins so; link it as ../CONTENT/tst1.htm
1 test page checked, 1 error, 3 warnings, 0 notes
REPORT
json=$("$pubtool" check --json "$cases" 2>/dev/null) || true
jq -e '[.findings[] | select(.severity == "error")] | length == 1 and .[0].page == "interface/index.htm" and .[0].line == 4' \
  <<<"$json" >/dev/null || fail "a test page linked in upper case: the JSON's error"

# The key the check reads answer files under: answer files made by OpenSSL (two-key Triple DES,
# ECB, the shell's framing) under the key of the passphrase "Other pass" (its value from the
# independent model of the derivation) fail under the built-in key and pass under --passphrase
# or --key.
other_key=d8e4c13c1172e061f3d884b971ad44b6
p=$(fresh other-key)
for n in 1 2; do
  "$pubtool" decrypt "$demo/content/tst$n.ts" >"$work/plain"
  rest=$(( $(wc -c <"$work/plain") % 8 ))
  { cat "$work/plain"; head -c $((7 - rest)) /dev/zero; printf "\\$(printf %03o $rest)"; } |
    openssl enc -des-ede -K "$other_key" -nopad | base64 -w0 >"$p/content/tst$n.ts"
  printf '\r\n' >>"$p/content/tst$n.ts"
done
# Under another key they decipher to noise, which no page's questions fit.
expect 1 "$p" '2 test pages checked, 2 errors'
expect 1 "$p" '2 test pages checked, 2 errors' --passphrase 'Other pas'
expect 0 "$p" '2 test pages checked, 0 errors, 0 warnings, 0 notes' --passphrase 'Other pass'
expect 0 "$p" '2 test pages checked, 0 errors, 0 warnings, 0 notes' --key "$other_key"
"$pubtool" check --json --key "$other_key" "$p" 2>/dev/null | jq -e '.pages[0].questions[2].answer == "Париж"' >/dev/null ||
  fail "other-key: --key does not read the answers"

# A test page holding an iframe, shown in the start page's frame "m": its own forms are read, as
# the shell reads them.
p=$(fresh iframe); sed -i 's|<body>|<body><iframe src="ch1.htm"></iframe>|' "$p/content/tst1.htm"
expect 0 "$p" '2 test pages checked, 0 errors'

p=$(fresh no-font); rm "$p/interface/fonts/PTS55F.ttf"
expect 1 "$p" 'publication: error: main.ini [Font] Font1 names a file that does not exist'
p=$(fresh bad-font); printf 'not a font' > "$p/interface/fonts/PTS55F.ttf"
expect 1 "$p" 'publication: error: main.ini [Font] Font1 is not a font the system can load'
p=$(fresh bad-time); sed -i 's/^Time=5/Time=abc/' "$p/main.ini"
expect 0 "$p" 'publication: warning: main.ini [Test] Time=abc is not a number: the shell takes the default 60'
p=$(fresh no-start); rm "$p/interface/index.htm"
expect 1 "$p" 'publication: error: no start page'

# Forms that a script builds at load time count: the engine runs the page.
p=$(fresh scripted)
cat > "$p/content/tst3.htm" <<'PAGE'
<html><body><script>
  var form = document.createElement('form');
  form.innerHTML = '<input name="val" value="ok"><input name="weight" value="1"><input name="tipe" value="0">';
  document.body.appendChild(form);
</script></body></html>
PAGE
answers "$p/content/tst3.ts" 'ok\r\nextra'
expect 1 "$p" 'content/tst3.htm: error: the answer file has 2 lines for 1 questions'

# Nobody answers a page's alert() off screen: the check goes on at once and reports each box's
# text, and a font that is a pipe is no font (the font database would wait on it for ever).
p=$(fresh dialogs)
sed -i 's|<body>|<body><script>alert("x"); confirm("y"); prompt("z");</script>|' "$p/content/tst1.htm"
rm -f "$p/interface/fonts/PTS55F.ttf"; mkfifo "$p/interface/fonts/PTS55F.ttf"
got=0; timeout 60 "$pubtool" check "$p" >"$work/out" 2>&1 || got=$?
[ "$got" -eq 1 ] || fail "a page with boxes and a piped font: exit $got: $(tail -3 "$work/out")"
grep -q "2 test pages checked" "$work/out" || fail "a page with boxes: $(tail -3 "$work/out")"
for text in x y z; do
  grep -qxF "content/tst1.htm: warning: the page shows the reader a box while it loads: \"$text\"" "$work/out" ||
    fail "a page with boxes: the box \"$text\" is not reported"
done
# The boxes cost the check no time: it takes under a second more than the demo's.
start=$(date +%s%N); "$pubtool" check "$demo" >/dev/null 2>&1; plain=$(( $(date +%s%N) - start ))
p=$(fresh alert); sed -i 's|<body>|<body><script>alert("x");</script>|' "$p/content/tst1.htm"
start=$(date +%s%N); "$pubtool" check "$p" >/dev/null 2>&1 || true; boxed=$(( $(date +%s%N) - start ))
[ $(( (boxed - plain) / 1000000 )) -lt 1000 ] || fail "the alert page takes $(( boxed / 1000000 )) ms, the demo $(( plain / 1000000 )) ms"

# A folder whose path 1251 cannot write: checked, and named in the report as it is.
mkdir -p "$work/josé"; cp -r "$demo" "$work/josé/курс"
out=$("$pubtool" check "$work/josé/курс" 2>/dev/null) || fail "a folder outside 1251 does not pass: $out"
grep -q '^2 test pages checked, 0 errors' <<<"$out" || fail "a folder outside 1251: $out"
"$pubtool" check --json "$work/josé/курс" 2>/dev/null | jq -e --arg dir "$work/josé/курс" '.publication | startswith($dir)' \
  >/dev/null || fail "a folder outside 1251 is not named as it is in the JSON"

# A system without a MIME database (a minimal install): the pages are still pages.
XDG_DATA_DIRS="$work/no-data" XDG_DATA_HOME="$work/no-data" "$pubtool" check "$demo" >"$work/out" 2>&1 ||
  fail "the demo without a MIME database: $(tail -3 "$work/out")"

# The movies, films and sounds a page embeds: each at its line, the codecs read by ffprobe in its
# sandbox, a file no decoder reads and a missing one as warnings.
p=$(fresh media); mkdir -p "$p/content/media"
python3 "$(dirname "$0")/../fixtures/flash/make_swf.py" "$p/content/media"
ffmpeg -v error -f lavfi -i testsrc2=s=160x120:d=1 -f lavfi -i sine=d=1 -c:v wmv2 -c:a wmav2 "$p/content/media/FILM.WMV"
head -c 3000 /dev/urandom >"$p/content/media/BAD.AVI"
printf '<html><body>\n<embed src="media\\MOVINGC.SWF">\n<embed src="media/AS3.SWF">\n<embed src="media/FILM.WMV">\n<embed src="media/BAD.AVI"><bgsound src="media/NONE.MID">\n</body></html>\n' \
  >"$p/content/media.htm"
expect 0 "$p" 'content/media.htm:2: note: the Flash movie content/media/MOVINGC.SWF (Flash 8, ActionScript 1/2) plays in the shell'"'"'s Flash player'
expect 0 "$p" 'content/media.htm:3: warning: the Flash movie content/media/AS3.SWF (Flash 9) is ActionScript 3'
expect 0 "$p" 'content/media.htm:4: note: content/media/FILM.WMV (video wmv2, audio wmav2) is transcoded to WebM by ffmpeg as it plays'
expect 0 "$p" 'content/media.htm:5: warning: no decoder reads content/media/BAD.AVI'
expect 0 "$p" 'content/media.htm:5: warning: the film or sound content/media/NONE.MID is missing'

# What the check reads is what the shell may read. The folder's files and a folder of its own lead
# out of it through symbolic links: nothing of the folder outside is opened (the open calls of every
# process of the check, by real path), nothing of it is in the report, and each link is named.
p=$(fresh links-out); outside="$work/outside"; mkdir -p "$outside"
printf '<html><body>\n<script src="s.js"></script><script>var r = document.selection;</script>\n<a href="OutsideOnly.htm">x</a></body></html>\n' \
  >"$outside/page.htm"
printf 'var o = new ActiveXObject("Outside.Secret");\n' >"$outside/s.js"
printf '<html><body><form><input name="val" value="OutsideValue"><input name="weight" value="1"><input name="tipe" value="0"></form></body></html>\n' \
  >"$outside/tst9.htm"
ln -s "$outside" "$p/content/ext"
for f in page.htm s.js tst9.htm; do ln -s "$outside/$f" "$p/content/$f"; done
sed -i 's|</body>|<a href="ext/page.htm">x</a><a href="page.htm">y</a><script src="ext/s.js"></script></body>|' "$p/content/ch1.htm"
got=0
strace -f -qq -o "$work/trace" -e trace=open,openat,openat2,creat "$pubtool" check "$p" >"$work/out" 2>/dev/null || got=$?
out=$(cat "$work/out")
[ "$got" -eq 1 ] || fail "links-out: exit $got"
for line in 'content/page.htm: warning: the file leads outside the publication' \
    'content/s.js: warning: the file leads outside the publication' \
    'content/tst9.htm: error: the file leads outside the publication' \
    'content/ch1.htm: warning: links to ext/page.htm, which leads outside the publication'; do
  grep -qF -- "$line" <<<"$out" || fail "links-out: no line '$line' in:
$out"
done
grep -qF -e Outside -e "$outside" <<<"$out" && fail "links-out: the report shows the folder outside:
$out"
grep -q '^2 test pages checked' <<<"$out" || fail "links-out: $(tail -1 <<<"$out")"
opened=0
while read -r file; do
  opened=$((opened + 1))
  case "$(realpath -m -- "$file")" in
    "$outside" | "$outside"/*) fail "links-out: the check opened $file" ;;
  esac
done < <(grep -oE '(open|openat|openat2|creat)\([^"]*"[^"]*"' "$work/trace" | sed -E 's/^[^"]*"//; s/"$//' | sort -u)
[ "$opened" -gt 100 ] || fail "links-out: strace saw only $opened files opened"

# peak_run PUB: pubtool check on PUB, ended after 150 s; sets got (its status), took (ms) and peak
# (the most memory its processes held at once, MiB), the report in $work/out.
tree_memory() {
  ps -e -o pid=,ppid=,rss= | awk -v root="$1" '{ up[$1] = $2; rss[$1] = $3 }
    END { for (p in rss) { q = p; while (q != root && (q in up) && q > 1) q = up[q]; if (q == root) total += rss[p] }
          print int(total / 1024) }'
}
peak_run() {
  local start pid memory
  start=$(date +%s%N); peak=0
  "$pubtool" check "$1" >"$work/out" 2>/dev/null & pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    memory=$(tree_memory "$pid"); [ "$memory" -le "$peak" ] || peak=$memory
    [ $(( ($(date +%s%N) - start) / 1000000000 )) -lt 150 ] || kill -9 "$pid" 2>/dev/null || true
    sleep 0.2
  done
  got=0; wait "$pid" || got=$?
  took=$(( ($(date +%s%N) - start) / 1000000 ))
}
peak_run "$demo"; demo_took=$took; demo_peak=$peak
echo "the demo: $demo_took ms, at most $demo_peak MiB"

# A page, a test page and a script of 1 GiB (sparse files): the shell serves no page or script over
# 4 MiB (not the script to the test page that loads it either), and the check reads and loads none
# of them, reports each, and costs what the demo costs.
p=$(fresh huge); truncate -s 1G "$p/content/big.htm" "$p/content/tst0.htm" "$p/content/big.js"
sed -i 's|<head>|<head><script src="big.js"></script>|' "$p/content/tst1.htm"
peak_run "$p"
echo "1 GiB pages: $took ms, at most $peak MiB"
[ "$got" -eq 1 ] || fail "huge: exit $got: $(tail -3 "$work/out")"
for line in 'content/big.htm: warning: the file is too large for the shell (1024 MiB, above 4 MiB): the shell does not show it' \
    'content/tst0.htm: error: the file is too large for the shell (1024 MiB, above 4 MiB)' \
    'content/big.js: warning: the file is too large for the shell (1024 MiB, above 4 MiB): the shell does not load it'; do
  grep -qF -- "$line" "$work/out" || fail "huge: no line '$line' in:
$(cat "$work/out")"
done
grep -q '^2 test pages checked' "$work/out" || fail "huge: $(tail -1 "$work/out")"
[ "$took" -lt $((demo_took + 20000)) ] || fail "huge: the check took $took ms, the demo's $demo_took ms"
[ "$peak" -lt $((demo_peak + 300)) ] || fail "huge: the check held $peak MiB, the demo's $demo_peak MiB"

# Test pages that never finish loading (held in a script of their own, in a script file of the
# publication, in their load handler), before the good ones: each is given up after its 10 s, ended
# and reported, and the pages after them are checked as ever (their findings come).
p=$(fresh stuck)
form='<form><input name="val" value="a"><input name="weight" value="1"><input name="tipe" value="0"></form>'
printf '<html><head><script>for (;;) {}</script></head><body>%s</body></html>\n' "$form" >"$p/content/tst01.htm"
printf 'for (;;) {}\n' >"$p/content/loop.js"
printf '<html><body>%s<script src="loop.js"></script></body></html>\n' "$form" >"$p/content/tst02.htm"
printf '<html><body onload="for (;;) {}">%s</body></html>\n' "$form" >"$p/content/tst03.htm"
answers "$p/content/tst1.ts" '0110\r\n\r\nПариж'
bound=10
peak_run "$p"
echo "three stuck test pages: $took ms, at most $peak MiB"
[ "$got" -eq 1 ] || fail "stuck: exit $got: $(tail -3 "$work/out")"
for n in 01 02 03; do
  grep -qxF "content/tst$n.htm: error: the page did not finish loading within $bound s (a script that never ends, or a part of it that never comes): the check ended it and went on; its forms were not read" \
    "$work/out" || fail "stuck: tst$n.htm is not reported as unfinished:
$(cat "$work/out")"
done
grep -qxF 'content/tst1.htm: question 2: warning: the answer line is empty: the question never scores above 0' "$work/out" ||
  fail "stuck: the good page after them is not checked:
$(cat "$work/out")"
grep -q '^2 test pages checked, 3 errors' "$work/out" || fail "stuck: $(tail -1 "$work/out")"
# Each stuck page costs its bound and the ending of its process (at most 2 s), no more.
[ "$took" -lt $((demo_took + 3 * (bound + 2) * 1000 + 10000)) ] ||
  fail "stuck: the check took $took ms, the demo's $demo_took ms"

# Bad usage.
got=0; "$pubtool" check >/dev/null 2>&1 || got=$?; [ "$got" -eq 2 ] || fail "no folder: exit $got"
got=0; "$pubtool" check "$work/none" >/dev/null 2>&1 || got=$?; [ "$got" -eq 2 ] || fail "missing folder: exit $got"
got=0; "$pubtool" check --frob "$demo" >/dev/null 2>&1 || got=$?; [ "$got" -eq 2 ] || fail "unknown option: exit $got"
"$pubtool" check --help | grep -q 'Usage: pubtool check' || fail "check --help"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: pubtool check"
