# SPDX-License-Identifier: Apache-2.0
"""Reading a program's window through AT-SPI, as a screen reader does: the helpers of the
accessibility tests. The program must start after enable_accessibility(), on the same session bus.
"""
import contextlib
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT = 60.0


@contextlib.contextmanager
def running(command):
    """The program started for a test. At the end of the block it must still run (the test then
    passes); it is stopped, and its own messages are shown when the test did not pass."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:new_delete_type_mismatch=0")
    log = tempfile.TemporaryFile()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=log)
    passed = False
    try:
        yield process
        if process.poll() is not None:
            fail(f"{os.path.basename(command[0])} ended with {process.returncode}")
        passed = True
        print("PASS")
    finally:
        process.kill()
        process.wait()
        if not passed:
            log.seek(0)
            sys.stdout.write(log.read().decode(errors="replace")[-20000:])


def fail(message):
    print("FAIL:", message)
    raise SystemExit(1)


def enable_accessibility():
    # What a screen reader sets when it starts; Qt looks at it when a program starts.
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                    "string:IsEnabled", "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)


def walk(node):
    """Every accessible below node; nodes that go away while being read are skipped."""
    stack = [node]
    while stack:
        current = stack.pop()
        yield current
        try:
            children = [current.getChildAtIndex(i) for i in range(current.childCount)]
        except Exception:
            continue
        stack.extend(child for child in reversed(children) if child is not None)


def role(node):
    try:
        return node.getRoleName()
    except Exception:
        return ""


def name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def poll(find, seconds):
    """What find gives once it gives something, within seconds; None otherwise."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    return None


def wait_for(what, find):
    return poll(find, TIMEOUT) or fail("no " + what)


def application(wanted="pubshell"):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and name(app) == wanted:
            return app
    return None


def find_in(app, wanted_role, wanted_name):
    for node in walk(app):
        if role(node) == wanted_role and name(node) == wanted_name and showing(node):
            return node
    return None


def focus(node):
    """Moves the focus to node as a screen reader does, through its component."""
    node.queryComponent().grabFocus()
    wait_for(f"the focus on {role(node)} '{name(node)}'",
             lambda: node.getState().contains(pyatspi.STATE_FOCUSED))


def press(node):
    """A link or button followed as a screen-reader user does: focus on it, then Enter."""
    focus(node)
    subprocess.run(["xdotool", "key", "Return"], check=True)


def follow(node, what, arrived, tries=3, wait=10):
    """A link pressed as press() does, until what it leads to has arrived: on a busy machine the
    window may not hold the X keyboard focus yet when the screen reader's focus is already on
    the link, and the Enter then goes nowhere. Only for links that lead elsewhere, which a second
    Enter cannot harm."""
    for _ in range(tries):
        press(node)
        found = poll(arrived, wait)
        if found:
            return found
    fail("no " + what)


def activate(node):
    """A link or button followed through its own accessible action, with no keyboard: what a
    switch device or a screen reader's command does, and what works where no X server is."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("jump", "click", "press", "Press"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    fail(f"{role(node)} '{name(node)}' has no action to follow it (it has {names})")


def box_with(app, text):
    """A message box on screen whose label reads text, and its OK button."""
    for node in walk(app):
        if role(node) not in ("alert", "dialog") or not showing(node):
            continue
        labels = [name(n) for n in walk(node) if role(n) == "label"]
        if text in labels:
            ok = next((n for n in walk(node) if role(n) == "push button" and name(n) == "OK"), None)
            return node, labels, ok
    return None


def accept_box(app, what, text, push):
    """Waits for the box whose label reads text, pushes its OK with push (press or activate) and
    waits for it to go."""
    box, labels, ok = wait_for(what, lambda: box_with(app, text))
    print(f"{what}:", role(box), labels)
    # Announced as an alert: a screen reader reads it out at once, as it does no other dialog.
    if role(box) != "alert":
        fail(f"the {what} is a {role(box)}, not an alert")
    if ok is None:
        fail(f"the {what} has no OK button")
    push(ok)
    wait_for(f"the {what} closed", lambda: not box_with(app, text))


def clock(app):
    for node in walk(app):
        try:
            described = node.description == "Оставшееся время теста"
        except Exception:
            continue
        if described and showing(node):
            return node
    return None
