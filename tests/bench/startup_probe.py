#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Times start-up the same way for every program: from starting it to the start page shown (the
screen's centre pixel first takes the page's colour) and to the start page loaded (the
frameset's onload tells its frame, which turns to the second colour: the pixel takes it once
the load has completed and the change is painted). Both are read straight from the X server
every 2 ms. A second later it notes the memory of all the program's processes: resident (RSS,
each process counting the shared pages it maps in full) and proportional (PSS, from
/proc/PID/smaps_rollup: a shared page divided among the processes that map it). Runs
each command several times on the current display, the commands taking turns so that a drift in
the machine's speed touches all alike, and prints medians, spread and the ratios to the first
command.

usage: startup_probe.py RUNS SHOWN_RGBHEX LOADED_RGBHEX NAME -- COMMAND... [--- NAME -- COMMAND...]
"""
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display


def parse(argv):
    runs, shown, loaded = int(argv[0]), int(argv[1], 16), int(argv[2], 16)
    groups, rest = [], argv[3:]
    while rest:
        name, sep, rest = rest[0], rest[1], rest[2:]
        assert sep == "--", "expected NAME -- COMMAND"
        end = rest.index("---") if "---" in rest else len(rest)
        groups.append((name, rest[:end]))
        rest = rest[end + 1:]
    return runs, shown, loaded, groups


def centre_pixel(screen_root, width, height):
    image = screen_root.get_image(width // 2, height // 2, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    b, g, r = image.data[0], image.data[1], image.data[2]
    return (r << 16) | (g << 8) | b


def session_memory_kib(session):
    """RSS and PSS of every process of a session together, in KiB."""
    rss = pss = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.getsid(int(pid)) != session:
                continue
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Rss:"):
                        rss += int(line.split()[1])
                    elif line.startswith("Pss:"):
                        pss += int(line.split()[1])
        except (OSError, ProcessLookupError):
            pass
    return rss, pss


def time_once(command, shown_colour, loaded_colour, d):
    root = d.screen().root
    geometry = root.get_geometry()
    pixel = lambda: centre_pixel(root, geometry.width, geometry.height)
    while pixel() in (shown_colour, loaded_colour):
        time.sleep(0.05)  # the previous run's window is still going away
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    shown = loaded = None
    try:
        # A page that loads before its first paint is shown already loaded.
        while loaded is None:
            now = time.monotonic() - start
            if now > 60:
                raise RuntimeError("the start page was not loaded within 60 s: " + " ".join(command))
            colour = pixel()
            if colour in (shown_colour, loaded_colour) and shown is None:
                shown = now
            if colour == loaded_colour:
                loaded = now
            time.sleep(0.002)
        time.sleep(1.0)
        return (shown, loaded) + session_memory_kib(process.pid)
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait()
        time.sleep(0.5)


def spread(values):
    return (f"median {statistics.median(values) * 1000:.0f} ms "
            f"(min {min(values) * 1000:.0f}, max {max(values) * 1000:.0f})")


def main():
    runs, shown_colour, loaded_colour, groups = parse(sys.argv[1:])
    d = display.Display()
    first = None
    results_of = {name: [] for name, _ in groups}
    for _ in range(runs):
        for name, command in groups:
            results_of[name].append(time_once(command, shown_colour, loaded_colour, d))
    for name, _ in groups:
        results = results_of[name]
        shown = [r[0] for r in results]
        loaded = [r[1] for r in results]
        figures = (statistics.median(shown), statistics.median(loaded),
                   statistics.median(r[2] for r in results) / 1024,
                   statistics.median(r[3] for r in results) / 1024)
        ratio = "" if first is None else (
            f"; ratios of the first to it: shown {first[0] / figures[0]:.2f}x, "
            f"loaded {first[1] / figures[1]:.2f}x, RSS {first[2] / figures[2]:.2f}x, "
            f"PSS {first[3] / figures[3]:.2f}x")
        print(f"{name}: start page shown after {spread(shown)}, loaded after {spread(loaded)} "
              f"over {runs} runs; memory of all its processes RSS {figures[2]:.0f} MiB, "
              f"PSS {figures[3]:.0f} MiB{ratio}")
        first = first or figures


if __name__ == "__main__":
    main()
