#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Starts a command and waits until, read through AT-SPI, pubshell shows a window with the given
title and a page with the given heading. Exit 0 when it does, 1 when not within a minute.

Run on a display and a private session bus:
  run-with-display.sh dbus-run-session -- atspi_shows.py TITLE HEADING COMMAND [ARG...]
"""
import subprocess
import sys

from atspi_reader import application, enable_accessibility, find_in, wait_for


def main():
    title, heading, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    enable_accessibility()
    program = subprocess.Popen(command)
    try:
        app = wait_for("pubshell on the accessibility bus", application)
        wait_for(f"a window titled '{title}'", lambda: find_in(app, "frame", title))
        wait_for(f"a page with the heading '{heading}'", lambda: find_in(app, "heading", heading))
        if program.poll() is not None:
            raise SystemExit(f"FAIL: {command[0]} ended with {program.returncode}")
        print(f"PASS: {' '.join(command)} shows '{title}' with its page '{heading}'")
    finally:
        program.kill()
        program.wait()


if __name__ == "__main__":
    main()
