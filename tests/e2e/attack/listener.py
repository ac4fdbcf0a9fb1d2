#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
# A listener on 127.0.0.1 for the network attack test: TCP and UDP on one random port. Every
# connection and datagram is written to the log, one line each with what it asked for; it stops
# by itself after its time. Usage: listener.py PORT_FILE LOG_FILE SECONDS
import socket, sys, threading, time

port_file, log_file, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
lock = threading.Lock()

def log(line):
    with lock, open(log_file, "a") as out:
        out.write(line + "\n")

tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
# The same port number for TCP and UDP: try ports until both bind.
for _ in range(50):
    tcp.bind(("127.0.0.1", 0))
    port = tcp.getsockname()[1]
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        udp.bind(("127.0.0.1", port))
        break
    except OSError:
        udp.close()
        tcp.close()
        tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
tcp.listen(64)
tcp.settimeout(0.2)
udp.settimeout(0.2)

def serve_tcp():
    while True:
        try:
            conn, _ = tcp.accept()
        except socket.timeout:
            continue
        except OSError:
            return
        conn.settimeout(1.0)
        try:
            first = conn.recv(4096).split(b"\r\n", 1)[0]
        except OSError:
            first = b""
        log("tcp " + first.decode("latin-1"))
        try:
            conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 9\r\n\r\nnetwork!\n")
        except OSError:
            pass
        conn.close()

def serve_udp():
    while True:
        try:
            data, _ = udp.recvfrom(4096)
        except socket.timeout:
            continue
        except OSError:
            return
        log("udp %d bytes" % len(data))

open(log_file, "a").close()
for work in (serve_tcp, serve_udp):
    threading.Thread(target=work, daemon=True).start()
with open(port_file + ".tmp", "w") as out:
    out.write(str(port))
import os
os.rename(port_file + ".tmp", port_file)
time.sleep(seconds)
