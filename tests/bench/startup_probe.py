#!/usr/bin/env python3
"""Times start-up to the start page shown: from starting a program to the moment the screen's
centre pixel takes the start page's colour, polled straight from the X server; then, a second
later, the resident memory of all the program's processes. Runs each command several times on
the current display and prints the medians, the spread and the ratios to the first command.

usage: startup_probe.py RUNS RGBHEX NAME -- COMMAND... [--- NAME -- COMMAND...]
"""
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display


def parse(argv):
    runs, colour = int(argv[0]), int(argv[1], 16)
    groups, rest = [], argv[2:]
    while rest:
        name, sep, rest = rest[0], rest[1], rest[2:]
        assert sep == "--", "expected NAME -- COMMAND"
        end = rest.index("---") if "---" in rest else len(rest)
        groups.append((name, rest[:end]))
        rest = rest[end + 1:]
    return runs, colour, groups


def centre_pixel(screen_root, width, height):
    image = screen_root.get_image(width // 2, height // 2, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    b, g, r = image.data[0], image.data[1], image.data[2]
    return (r << 16) | (g << 8) | b


def session_rss_kib(session):
    """Resident memory of every process of a session, in KiB."""
    total = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.getsid(int(pid)) != session:
                continue
            with open(f"/proc/{pid}/status") as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        total += int(line.split()[1])
        except (OSError, ProcessLookupError):
            pass
    return total


def time_once(command, colour, d):
    root = d.screen().root
    geometry = root.get_geometry()
    while centre_pixel(root, geometry.width, geometry.height) == colour:
        time.sleep(0.05)  # the previous run's window is still going away
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        while centre_pixel(root, geometry.width, geometry.height) != colour:
            if time.monotonic() - start > 60:
                raise RuntimeError("the start page was not shown within 60 s: " + " ".join(command))
            time.sleep(0.002)
        shown = time.monotonic() - start
        time.sleep(1.0)
        return shown, session_rss_kib(process.pid)
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait()
        time.sleep(0.5)


def main():
    runs, colour, groups = parse(sys.argv[1:])
    d = display.Display()
    first = None
    for name, command in groups:
        results = [time_once(command, colour, d) for _ in range(runs)]
        times = [r[0] for r in results]
        rss = statistics.median(r[1] for r in results) / 1024
        median = statistics.median(times)
        ratio = "" if first is None else f" (start-up {first[0] / median:.2f}x, memory {first[1] / rss:.2f}x of this)"
        print(f"{name}: start page shown after median {median * 1000:.0f} ms, min {min(times) * 1000:.0f}, "
              f"max {max(times) * 1000:.0f} over {runs} runs; memory of all its processes {rss:.0f} MiB{ratio}")
        first = first or (median, rss)


if __name__ == "__main__":
    main()
