#!/usr/bin/env python3
"""A stand-in for the two weather web services on 127.0.0.1, for the tests and
the benchmark: it serves the files that the tests write below --root, and runs
one command while it listens.

usage: weather_server.py --root DIR -- COMMAND [ARGS...]

The command finds the server through its environment:
  RAVLO_WEATHER_URL   http://127.0.0.1:PORT
  RAVLO_WEATHER_ROOT  DIR as a Wine path (Z:\\...), where the tests put the replies
  RAVLO_CLOSED_PORT   a port on 127.0.0.1 where nothing listens

Paths:
  /FILE                      the file DIR/FILE with status 200, or 404
  /status/N/FILE             status N with that file's bytes (or a short text) as the body
  /delay/MS/FILE             the same as /FILE, MS milliseconds late
  /trickle/A,B,.../FILE      the file in pieces of A, B, ... bytes (the rest last),
                             each sent on its own with a short pause between
  /silent/S/FILE             takes the request and answers nothing for S seconds (never
                             logged: it may end in another test's time)
  /drip/MS/FILE              headers at once, then the body one byte every MS milliseconds
  /log                       one line per request so far: "START END PATH AGENT"
                             (milliseconds since the server started); /log itself is not logged
  /log/clear                 forgets them
"""
import os
import socket
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote

started = time.monotonic()
log_lock = threading.Lock()
log = []


def now_ms():
    return int((time.monotonic() - started) * 1000)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."

    def setup(self):
        super().setup()
        # Headers and body go out at once, as a real server sends them, not
        # held back waiting for the client's delayed acknowledgement.
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def log_message(self, format, *args):  # quiet
        pass

    def do_GET(self):
        path = unquote(self.path.split("?", 1)[0])
        if path == "/log/clear":
            with log_lock:
                log.clear()
            return self.answer(200, b"")
        if path == "/log":
            with log_lock:
                text = "".join(f"{a} {b} {p} {u}\n" for a, b, p, u in log)
            return self.answer(200, text.encode())
        start = now_ms()
        if path.startswith("/silent/"):
            return self.serve(path)
        try:
            self.serve(path)
        finally:
            with log_lock:
                log.append((start, now_ms(), path, self.headers.get("User-Agent", "-")))

    def serve(self, path):
        status, pieces, drip, parts = 200, None, None, path.lstrip("/").split("/")
        while len(parts) > 2 and parts[0] in ("status", "delay", "trickle", "silent", "drip"):
            kind, arg, parts = parts[0], parts[1], parts[2:]
            if kind == "status":
                status = int(arg)
            elif kind == "delay":
                time.sleep(int(arg) / 1000)
            elif kind == "silent":
                self.stay_silent(int(arg))
                return
            elif kind == "drip":
                drip = int(arg) / 1000
            else:
                pieces = [int(n) for n in arg.split(",")]
        body = self.read("/".join(parts))
        if body is None:
            body, status = (b"not here", 404) if status == 200 else (f"status {status}".encode(), status)
        if drip is not None:
            pieces = [1] * len(body)
        self.answer(status, body, pieces, 0.05 if drip is None else drip)

    def stay_silent(self, seconds):
        """Holds the connection open without a byte, until the client gives up."""
        self.close_connection = True
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            time.sleep(0.1)
            try:
                if self.request.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b"":
                    return  # the client closed its end
            except BlockingIOError:
                pass
            except OSError:
                return

    def read(self, name):
        file = os.path.normpath(os.path.join(self.root, name))
        if not file.startswith(os.path.abspath(self.root)) or not os.path.isfile(file):
            return None
        with open(file, "rb") as f:
            return f.read()

    def answer(self, status, body, pieces=None, pause=0.05):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        at = 0
        try:
            for n in pieces or []:
                self.wfile.write(body[at:at + n])
                self.wfile.flush()
                at += n
                time.sleep(pause)
            self.wfile.write(body[at:])
        except OSError:
            self.close_connection = True  # the client gave up first


def closed_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def main(argv):
    if "--" not in argv or argv[:1] != ["--root"] or len(argv) < 4:
        raise SystemExit(__doc__)
    root = os.path.abspath(argv[1])
    command = argv[argv.index("--") + 1:]
    os.makedirs(root, exist_ok=True)
    Handler.root = root
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    env = dict(os.environ)
    for name in ("http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"):
        env.pop(name, None)  # the tests talk to 127.0.0.1 only
    env["RAVLO_WEATHER_URL"] = f"http://127.0.0.1:{server.server_address[1]}"
    env["RAVLO_WEATHER_ROOT"] = "Z:" + root.replace("/", "\\")
    env["RAVLO_CLOSED_PORT"] = str(closed_port())
    try:
        code = subprocess.call(command, env=env)
    finally:
        server.shutdown()
    return code


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
