#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""pubshell in a Wayland session: its window borderless and covering the screen, the clock in
its place, and the verdict box of a grading run, as on X11. Read through AT-SPI.
Nothing outside a Wayland compositor can type or click into its windows, and the engine's
links offer no accessible action to follow them: the pages follow their own links, as a
reader's click would, and the verdict box is answered through its button's accessible action.

Run in a Wayland session of its own and on a private session bus:
  run-with-weston.sh dbus-run-session -- wayland_test.py PUBSHELL PUBTOOL
"""
import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_reader import (accept_box, activate, application, clock, enable_accessibility, fail,
                          find_in, name, role, running, wait_for)

PUBSHELL, PUBTOOL = sys.argv[1], sys.argv[2]
SCREEN = (1280, 1024)  # the headless output of run-with-weston.sh
CLOCK_MARGIN = 16

# Each page follows its link a while after it is shown: time for the test to read the window.
FOLLOW = """<script>setTimeout(function () { document.getElementById("next").click(); }, %d);</script>"""

START = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Начало</title></head><body><h1>Начало</h1>
<p><a id="next" href="../content/tst1.htm">К тесту</a></p>""" + FOLLOW % 3000 + "</body></html>"

# The answer is in the field already.
TEST = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Тест</title></head><body>
<form onsubmit="return false"><label>Год Бородинского сражения <input name="val" value="1812"></label>
<input type="hidden" name="weight" value="1"><input type="hidden" name="tipe" value="0"></form>
<p><a id="next" href="http://res/">Узнать результат</a></p>""" + FOLLOW % 4000 + "</body></html>"

RESULTS = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Результаты</title></head><body><p>Готово</p></body></html>"""


def make_publication(folder):
    pages = {"interface/index.htm": START, "content/tst1.htm": TEST, "content/test.htm": RESULTS}
    for path, text in pages.items():
        os.makedirs(os.path.join(folder, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(folder, path), "wb") as page:
            page.write(text.encode("cp1251"))
    with open(os.path.join(folder, "main.ini"), "wb") as ini:
        ini.write("[Main]\r\nTitle=Издание в Wayland\r\n[Test]\r\nTime=5\r\n".encode("cp1251"))
    subprocess.run([PUBTOOL, "encrypt", "--utf8", "-o", os.path.join(folder, "content/tst1.ts")],
                   input=b"1812\n", check=True)


def extents(node):
    """x, y, width, height within the node's window."""
    box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return box.x, box.y, box.width, box.height


def main():
    if "WAYLAND_DISPLAY" not in os.environ or "DISPLAY" in os.environ:
        fail("not in a Wayland session without X (run it through run-with-weston.sh)")
    enable_accessibility()
    folder = tempfile.mkdtemp()
    make_publication(folder)
    with running([PUBSHELL, folder]):
        app = wait_for("pubshell on the accessibility bus", application)
        window = wait_for("a window titled with the publication",
                          lambda: find_in(app, "frame", "Издание в Wayland"))
        wait_for("the start page's heading", lambda: find_in(app, "heading", "Начало"))
        # Maximised without a frame, the window's own area is the whole output: a title bar or
        # a border drawn by the program or the compositor would take some of it.
        size = wait_for("the window covering the screen",
                        lambda: extents(window)[2:] == SCREEN and extents(window)[2:])
        print("window:", role(window), name(window), "size", size)

        wait_for("the test page", lambda: find_in(app, "document web", "Тест"))
        shown = wait_for("the clock", lambda: clock(app))
        x, y, width, height = extents(shown)
        print("clock:", name(shown), "at", (x, y, width, height))
        if (x + width, y) != (SCREEN[0] - CLOCK_MARGIN, CLOCK_MARGIN):
            fail(f"the clock is at {(x, y, width, height)}, not {CLOCK_MARGIN} pixels from the top right")

        # Qt tells AT-SPI nothing of a box's modality; the grading tests run in this session
        # too see it modal over the window.
        accept_box(app, "verdict box", "Сдано: вы набрали 100%", activate)
        wait_for("the results page", lambda: find_in(app, "document web", "Результаты"))


if __name__ == "__main__":
    main()
