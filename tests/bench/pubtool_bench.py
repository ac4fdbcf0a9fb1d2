#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""pubtool's commands beside OpenSSL's command line doing the same cipher work, in one run.

Usage: pubtool_bench.py PUBTOOL [RUNS]

The two take turns; each figure is the median of RUNS runs: wall time, and the peak resident
memory of the command (for a pipeline, of its largest process). The anchor of encrypt is
`openssl enc -des-ede -nopad | base64 -w0` over 10 MB, of decrypt the reverse pipeline.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(command, work):
    """Wall time in seconds and peak memory in MiB. The peak comes from GNU time, a small
    program, because a child forked from this Python would start with Python's memory."""
    report = os.path.join(work, "peak")
    start = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + command, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    with open(report) as f:
        return elapsed, int(f.read().split()[-1]) / 1024


def main():
    pubtool = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    key = subprocess.run([pubtool, "key"], check=True, capture_output=True, text=True).stdout.strip()
    with tempfile.TemporaryDirectory() as work:
        plain = os.path.join(work, "plain.bin")
        with open(plain, "wb") as f:
            f.write(os.urandom(10_000_000))  # a multiple of 8, as -nopad needs
        answers = os.path.join(work, "answers.ts")
        encoded = os.path.join(work, "openssl.b64")
        out = os.path.join(work, "out")
        cases = {
            "key": ([pubtool, "key"], ["openssl", "version"]),
            "encrypt 10 MB": (
                [pubtool, "encrypt", "--key", key, "-o", answers, plain],
                ["bash", "-c", f"openssl enc -des-ede -nopad -K {key} -in {plain} | base64 -w0 > {encoded}"],
            ),
            "decrypt 10 MB": (
                [pubtool, "decrypt", "--key", key, "-o", out, answers],
                ["bash", "-c", f"base64 -d {encoded} | openssl enc -d -des-ede -nopad -K {key} > {out}"],
            ),
        }
        print(f"{'command':<16}{'pubtool s':>11}{'MiB':>8}{'openssl s':>12}{'MiB':>8}{'time ratio':>12}")
        for name, (ours, theirs) in cases.items():
            a, b = [], []
            for _ in range(runs):
                a.append(run(ours, work))
                b.append(run(theirs, work))
            ta, ma = statistics.median(x[0] for x in a), statistics.median(x[1] for x in a)
            tb, mb = statistics.median(x[0] for x in b), statistics.median(x[1] for x in b)
            print(f"{name:<16}{ta:>11.4f}{ma:>8.1f}{tb:>12.4f}{mb:>8.1f}{ta / tb:>11.2f}x")


if __name__ == "__main__":
    main()
