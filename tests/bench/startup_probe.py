#!/usr/bin/env python3
"""Times start-up: from starting a program to the start page's load (its onload sends the whole
window to an address of a small server here, which notes the time and answers with a page of
the same colour), and to the page shown (the screen's centre pixel takes the page's colour,
polled straight from the X server); a second later, the resident memory of all the program's
processes. Runs each command several times on the current display and prints medians, spread
and the ratios to the first command. The server's port is passed in the environment as
PROBE_PORT for the caller's page to use.

usage: startup_probe.py RUNS RGBHEX NAME -- COMMAND... [--- NAME -- COMMAND...]
"""
import http.server
import os
import signal
import threading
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


LOADED = {"at": None}


class Beacon(http.server.BaseHTTPRequestHandler):
    colour = "#000000"

    def do_GET(self):
        if self.path.startswith("/loaded") and LOADED["at"] is None:
            LOADED["at"] = time.monotonic()
        body = f'<html><body style="background:{Beacon.colour}"></body></html>'.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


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
    LOADED["at"] = None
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
        loaded = LOADED["at"] - start if LOADED["at"] is not None else float("nan")
        return shown, session_rss_kib(process.pid), loaded
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait()
        time.sleep(0.5)


def main():
    runs, colour, groups = parse(sys.argv[1:])
    Beacon.colour = f"#{colour:06x}"
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(os.environ["PROBE_PORT"])), Beacon)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    d = display.Display()
    first = None
    for name, command in groups:
        results = [time_once(command, colour, d) for _ in range(runs)]
        times = [r[0] for r in results]
        rss = statistics.median(r[1] for r in results) / 1024
        loads = [r[2] for r in results if r[2] == r[2]]  # runs whose page reached the server
        loaded = statistics.median(loads) if loads else None
        median = statistics.median(times)
        loaded_text = f"{loaded * 1000:.0f} ms" if loaded else "n/a (its page could not reach the server)"
        loaded_ratio = f"{first[2] / loaded:.2f}x, " if first and first[2] and loaded else ""
        ratio = "" if first is None else (f" (ratios of the first: {loaded_ratio}"
                                          f"shown {first[0] / median:.2f}x, memory {first[1] / rss:.2f}x)")
        print(f"{name}: start page loaded after median {loaded_text}, shown after {median * 1000:.0f} ms "
              f"(min {min(times) * 1000:.0f}, max {max(times) * 1000:.0f}) over {runs} runs; memory of all its "
              f"processes {rss:.0f} MiB{ratio}")
        first = first or (median, rss, loaded)


if __name__ == "__main__":
    main()
