#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""What a screen reader hears from pubshell, read through AT-SPI while the real window runs.

A reader works a small test as a screen-reader user does: links followed through their
accessible actions, answers typed into the field that has the focus. The test reads the clock,
the verdict box of the grading run and the error box of a test without its answer file.

Run on a display of its own and on a private session bus:
  run-with-display.sh dbus-run-session -- atspi_test.py PUBSHELL PUBTOOL
"""
import os
import re
import subprocess
import sys
import tempfile

from atspi_reader import (accept_box, application, clock, enable_accessibility, fail, find_in, focus, follow,
                          name, press, role, running, wait_for)

PUBSHELL, PUBTOOL = sys.argv[1], sys.argv[2]

START = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Начало</title></head><body><h1>Начало</h1>
<p><a href="../content/tst1.htm">К первому тесту</a></p></body></html>"""

TEST1 = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Первый тест</title></head><body>
<form onsubmit="return false"><label>Год Бородинского сражения <input name="val" value=""></label>
<input type="hidden" name="weight" value="1"><input type="hidden" name="tipe" value="0"></form>
<p><a href="http://res/">Узнать результат</a></p></body></html>"""

# Where the shell goes after a verdict.
RESULTS = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Результаты</title></head><body><p><a href="tst2.htm">Ко второму тесту</a></p></body></html>"""

# The second test's answer file is not shipped.
TEST2 = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Второй тест</title></head><body>
<form onsubmit="return false"><input name="val" value="">
<input type="hidden" name="weight" value="1"><input type="hidden" name="tipe" value="0"></form>
<p><a href="http://res/">Узнать результат</a></p></body></html>"""


def make_publication(folder):
    pages = {"interface/index.htm": START, "content/tst1.htm": TEST1, "content/tst2.htm": TEST2,
             "content/test.htm": RESULTS}
    for path, text in pages.items():
        os.makedirs(os.path.join(folder, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(folder, path), "wb") as page:
            page.write(text.encode("cp1251"))
    with open(os.path.join(folder, "main.ini"), "wb") as ini:
        ini.write("[Main]\r\nTitle=Проверка доступности\r\n[Test]\r\nTime=5\r\n".encode("cp1251"))
    subprocess.run([PUBTOOL, "encrypt", "--utf8", "-o", os.path.join(folder, "content/tst1.ts")],
                   input=b"1812\n", check=True)


def main():
    enable_accessibility()
    folder = tempfile.mkdtemp()
    make_publication(folder)
    with running([PUBSHELL, folder]):
        app = wait_for("pubshell on the accessibility bus", application)
        window = wait_for("a window titled with the publication",
                          lambda: find_in(app, "frame", "Проверка доступности"))
        print("window:", role(window), name(window))
        wait_for("the start page's heading", lambda: find_in(app, "heading", "Начало"))

        follow(wait_for("the link to the test", lambda: find_in(app, "link", "К первому тесту")), "the test page",
               lambda: find_in(app, "document web", "Первый тест"))
        shown = wait_for("the clock", lambda: clock(app))
        first = name(shown)
        if not re.fullmatch(r"\d+:\d\d", first):
            fail(f"the clock reads '{first}'")
        later = wait_for("the clock ticking", lambda: name(shown) != first and name(shown))
        print("clock:", first, "then", later)

        field = wait_for("the answer field", lambda: find_in(app, "text", "Год Бородинского сражения"))
        focus(field)
        subprocess.run(["xdotool", "type", "--delay", "20", "1812"], check=True)
        wait_for("the answer in the field", lambda: "1812" in field.queryText().getText(0, -1))

        press(find_in(app, "link", "Узнать результат"))
        accept_box(app, "verdict box", "Сдано: вы набрали 100%", press)
        wait_for("the results page", lambda: find_in(app, "document web", "Результаты"))

        follow(wait_for("the link to the second test", lambda: find_in(app, "link", "Ко второму тесту")),
               "the second test", lambda: find_in(app, "document web", "Второй тест"))
        press(wait_for("its grade link", lambda: find_in(app, "link", "Узнать результат")))
        accept_box(app, "error box", "Ошибка 102 в поиске файла ответов", press)


if __name__ == "__main__":
    main()
