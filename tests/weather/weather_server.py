#!/usr/bin/env python3
"""A stand-in for the weather web services on 127.0.0.1, for the tests and
the benchmark: it serves the files that the tests write below --root, answers
as the second forecast service (Open-Meteo) does, and runs one command while
it listens.

usage: weather_server.py --root DIR -- COMMAND [ARGS...]

The command finds the server through its environment:
  RAVLO_WEATHER_URL   http://127.0.0.1:PORT
  RAVLO_WEATHER_HTTPS https://localhost:PORT, the same server over TLS; empty when
                      the command cannot be made to trust it (see below)
  RAVLO_WEATHER_UNTRUSTED  https://localhost:PORT, the same again with a certificate
                      nobody vouches for (empty with RAVLO_WEATHER_HTTPS)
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
  /live/KIND/weather_index/CODE.html
                             the weather service's live data as it answers it: 403
                             unless the request's Referer is the service's own site,
                             else a published capture (tests/fixtures/weather/samples)
                             with its dates moved to today in China; KIND is one of
                             LIVE_KINDS (a capture, or one spoilt as a fault)
  /openmeteo/KIND/v1/forecast?...
                             the second forecast service's daily forecast for the
                             query, as the service answers it (status 400 and its
                             error object for a query it would refuse); KIND is "ok"
                             or one of the faults in FAULTS
  /holidays/CASE/SOURCE/YEAR.json
                             the two holiday-data projects (SOURCE holiday-cn or
                             chinese-days) as they answer in CASE, from the folders
                             of tests/fixtures/holidays (404 where a case has no
                             file); CASE "huge" answers a 10 MB body
  /log                       one line per request so far: "START END PATH AGENT"
                             (milliseconds since the server started; PATH with its
                             query as sent); /log itself is not logged
  /log/clear                 forgets them

HTTPS: Wine takes its root certificates from the system's bundle. As root the
command runs in a mount namespace of its own in which
/etc/ssl/certs/ca-certificates.crt is a copy that adds a certificate authority
made for this run (its key lives in a temporary folder and goes with it), so
the machine itself trusts nothing new. Without that, RAVLO_WEATHER_HTTPS is
empty and the tests take plain HTTP.
"""
import datetime
import json
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote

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
        if isinstance(self.request, ssl.SSLSocket):
            self.request.do_handshake()  # here, in the request's thread, not in the accepting one
        # Headers and body go out at once, as a real server sends them, not
        # held back waiting for the client's delayed acknowledgement.
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def log_message(self, format, *args):  # quiet
        pass

    def do_GET(self):
        path, _, query = self.path.partition("?")
        path = unquote(path)
        self.logged = True  # /log and /log/clear are not logged
        if path == "/log/clear":
            with log_lock:
                log.clear()
            return self.answer(200, b"")
        if path == "/log":
            with log_lock:
                text = "".join(f"{a} {b} {p} {u}\n" for a, b, p, u in log)
            return self.answer(200, text.encode())
        if path.startswith("/silent/"):
            return self.serve(path, query)
        self.started, self.logged = now_ms(), False
        self.logged_path = path + ("?" + query if query else "")
        try:
            self.serve(path, query)
        finally:
            self.log_done()

    def log_done(self):
        # Before the last bytes go out: a client that has its answer finds
        # the request in the log.
        if not self.logged:
            self.logged = True
            with log_lock:
                log.append((self.started, now_ms(), self.logged_path, self.headers.get("User-Agent", "-")))

    def serve(self, path, query=""):
        status, pieces, pause, parts = 200, None, 0.05, path.lstrip("/").split("/")
        while len(parts) > 2 and parts[0] in ("status", "delay", "trickle", "silent", "drip"):
            kind, arg, parts = parts[0], parts[1], parts[2:]
            if kind == "status":
                status = int(arg)
            elif kind == "delay":
                time.sleep(int(arg) / 1000)
            elif kind == "silent":
                return self.stay_silent(int(arg))
            elif kind == "drip":
                pieces, pause = "drip", int(arg) / 1000
            else:
                pieces = [int(n) for n in arg.split(",")]
        if len(parts) == 4 and parts[0] == "live" and parts[2] == "weather_index" and parts[3].endswith(".html"):
            if self.headers.get("Referer") != LIVE_REFERER:
                return self.answer(403 if status == 200 else status, b"<html><body>403 Forbidden</body></html>", pieces)
            answer, body = live_data(parts[1])
            return self.answer(answer if status == 200 else status, body, pieces, "text/html; charset=utf-8")
        if len(parts) == 4 and parts[0] == "openmeteo" and parts[2:] == ["v1", "forecast"]:
            answer, body = open_meteo(parts[1], parse_qs(query, keep_blank_values=True))
            return self.answer(answer if status == 200 else status, body, pieces, "application/json; charset=utf-8")
        if len(parts) == 4 and parts[0] == "holidays":
            return self.answer(*holiday_reply(*parts[1:]), pieces, "application/json; charset=utf-8")
        body = self.read("/".join(parts))
        if body is None:
            body, status = (b"not here", 404) if status == 200 else (f"status {status}".encode(), status)
        if pieces == "drip":
            pieces = [1] * len(body)
        self.answer(status, body, pieces, pause=pause)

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

    def answer(self, status, body, pieces=None, content_type="text/html; charset=utf-8", pause=0.05):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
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
            self.log_done()
            self.wfile.write(body[at:])
        except OSError:
            self.close_connection = True  # the client gave up first


# --- the second forecast service ------------------------------------------------

# A week of Beijing in December, one row a day, repeated for longer forecasts:
# WMO weather code, maximum and minimum temperature (°C), maximum wind speed
# (m/s) and dominant direction (degrees the wind comes from).
DAYS = [
    (3, 8.4, -1.6, 4.1, 340),
    (0, 6.2, -4.5, 5.8, 315),
    (71, 1.5, -6.3, 2.9, 90),
    (45, 3.4, -5.0, 1.8, 200),
    (2, 5.0, -3.4, 3.4, 22.5),
    (1, 7.1, -2.2, 6.0, 300),
    (61, 4.6, 0.3, 2.2, 135),
]
DAILY = ["weather_code", "temperature_2m_max", "temperature_2m_min", "wind_speed_10m_max",
         "wind_direction_10m_dominant"]
DAILY_UNITS = {"weather_code": "wmo code", "temperature_2m_max": "°C", "temperature_2m_min": "°C",
               "wind_direction_10m_dominant": "°"}
WIND_UNITS = {"kmh": ("km/h", 3.6), "ms": ("m/s", 1.0), "mph": ("mp/h", 2.23694), "kn": ("kn", 1.94384)}
ZONES = {"GMT": 0, "UTC": 0, "Asia/Shanghai": 8 * 3600}

# What each fault does to a good reply (KIND in /openmeteo/KIND/v1/forecast).
FAULTS = {
    "missing-array": lambda r: r["daily"].pop("wind_direction_10m_dominant"),
    "missing-daily": lambda r: r.pop("daily"),
    "missing-units": lambda r: r.pop("daily_units"),
    "uneven": lambda r: r["daily"]["temperature_2m_min"].pop(),
    "text-number": lambda r: r["daily"]["temperature_2m_max"].__setitem__(1, "6.2"),
    "null": lambda r: r["daily"]["weather_code"].__setitem__(2, None),
    "absurd-temperature": lambda r: r["daily"]["temperature_2m_max"].__setitem__(0, 812.0),
    "absurd-wind": lambda r: r["daily"]["wind_speed_10m_max"].__setitem__(3, 460.0),
    "absurd-code": lambda r: r["daily"]["weather_code"].__setitem__(0, 300),
    "unknown-code": lambda r: r["daily"]["weather_code"].__setitem__(0, 42),
    "max-below-min": lambda r: r["daily"]["temperature_2m_min"].__setitem__(1, 9.0),
    "wrong-units": lambda r: r["daily_units"].__setitem__("wind_speed_10m_max", "km/h"),
    "too-big": lambda r: r.__setitem__("padding", "x" * (1024 * 1024)),
    "not-json": None,
    "error": None,
}


HOLIDAY_CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "holidays")


def holiday_reply(case, source, name):
    """The status and body that SOURCE answers for the file NAME in CASE."""
    if case == "huge":
        return 200, b'{"year": 2027, "papers": [], "days": [' + b" " * (10 * 1024 * 1024) + b"]}"
    if source not in ("holiday-cn", "chinese-days") or not name.endswith(".json") or "/" in case + name or ".." in case:
        return 404, b"not here"
    file = os.path.join(HOLIDAY_CASES, case, source, name)
    if not os.path.isfile(file):
        return 404, b"not here"
    with open(file, "rb") as f:
        return 200, f.read()


def refuse(reason):
    return 400, json.dumps({"reason": reason, "error": True}, separators=(",", ":")).encode()


def open_meteo(kind, query):
    """The service's answer to `query` (status, body), spoilt as `kind` says."""
    if kind != "ok" and kind not in FAULTS:
        return 404, b"not here"
    if kind == "not-json":
        return 200, b"<html><body>502 Bad Gateway</body></html>"
    if kind == "error":
        return refuse("Internal error")
    one = {name: values[-1] for name, values in query.items()}
    try:
        latitude, longitude = float(one["latitude"]), float(one["longitude"])
    except (KeyError, ValueError):
        return refuse("Parameter 'latitude' and 'longitude' must be floating point numbers")
    if not (-90 <= latitude <= 90 and -180 <= longitude <= 180):
        return refuse(f"Latitude must be in range of -90 to 90°. Given: {latitude}.")
    asked = [name for values in query.get("daily", []) for name in values.split(",") if name]
    for name in asked:
        if name not in DAILY:
            return refuse(f"Cannot initialize ForecastVariableDaily from invalid String value {name} for key daily")
    zone = one.get("timezone", "GMT")
    if zone not in ZONES:
        return refuse(f"Invalid timezone {zone}")
    unit = one.get("wind_speed_unit", "kmh")
    if unit not in WIND_UNITS:
        return refuse(f"Cannot initialize WindspeedUnit from invalid String value {unit} for key wind_speed_unit")
    try:
        days = int(one.get("forecast_days", "7"))
    except ValueError:
        return refuse("Value of type 'Int' required for key 'forecast_days'.")
    if not 0 <= days <= 16:
        return refuse("Forecast days is invalid. Allowed range 0 to 16.")

    offset = ZONES[zone]
    today = (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=offset)).date()
    wind_unit, factor = WIND_UNITS[unit]
    rows = [DAYS[k % len(DAYS)] for k in range(days)]
    columns = {
        "weather_code": [r[0] for r in rows],
        "temperature_2m_max": [r[1] for r in rows],
        "temperature_2m_min": [r[2] for r in rows],
        "wind_speed_10m_max": [round(r[3] * factor, 1) for r in rows],
        "wind_direction_10m_dominant": [r[4] for r in rows],
    }
    units = dict(DAILY_UNITS, wind_speed_10m_max=wind_unit)
    reply = {
        # The service answers for the nearest point of its grid.
        "latitude": round(latitude * 8) / 8, "longitude": round(longitude * 8) / 8,
        "generationtime_ms": 0.0571, "utc_offset_seconds": offset, "timezone": zone,
        "timezone_abbreviation": "GMT+8" if offset else "GMT", "elevation": 44.0,
    }
    if asked:
        reply["daily_units"] = {"time": "iso8601", **{name: units[name] for name in asked}}
        reply["daily"] = {"time": [(today + datetime.timedelta(days=k)).isoformat() for k in range(days)],
                          **{name: columns[name] for name in asked}}
    if kind != "ok":
        try:
            FAULTS[kind](reply)
        except (KeyError, IndexError):
            pass  # not asked for: nothing to spoil
    return 200, json.dumps(reply, ensure_ascii=False, separators=(",", ":")).encode()


# --- the weather service's live data ---------------------------------------------

LIVE_REFERER = "https://www.weather.com.cn/"
SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "weather", "samples")
CAPTURES = {
    "liaocheng": "live-index-liaocheng-2026-10-03.txt",
    "shenzhen": "live-index-shenzhen-2021-07-06-alarm.txt",
    "beijing": "live-index-beijing-2026-11-16-trimmed.txt",
}
WEEKDAYS = "一二三四五六日"


def china_today():
    return (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=8)).date()


def moved_to(text, first):
    """The capture with its days from `first` on: fc's "fi" dates in order,
    dataSK's date and the warnings' issue dates."""
    days = iter(range(100))

    def day(match):
        d = first + datetime.timedelta(days=next(days))
        return f'"fi":"{d.month}{match.group(1)}{d.day}"'
    text = re.sub(r'"fi":"\d+(\\?/)\d+"', day, text)
    text = re.sub(r'"date":"\d+月\d+日\(星期.\)"',
                  f'"date":"{first.month:02d}月{first.day:02d}日(星期{WEEKDAYS[first.weekday()]})"', text)
    return re.sub(r'"(w8|w12)":"\d{4}-\d{2}-\d{2} ', lambda m: f'"{m.group(1)}":"{first.isoformat()} ', text)


def blocks(text):
    """The capture's `var NAME =...;` assignments, in order, as (NAME, text)."""
    parts = text.rstrip(";\n").split(";var ")
    parts = [p[4:] if p.startswith("var ") else p for p in parts]
    return [(p.split(" ", 1)[0], "var " + p + ";") for p in parts]


def only(text, *names):
    return "".join(b for name, b in blocks(text) if name in names)


def reorder(text):
    return "".join(b for _, b in reversed(blocks(text)))


# What each kind answers: a capture of today, or one spoilt.
LIVE_KINDS = {
    "liaocheng": lambda t: moved_to(t["liaocheng"], china_today()),
    "shenzhen": lambda t: moved_to(t["shenzhen"], china_today()),
    "beijing": lambda t: moved_to(t["beijing"], china_today()),
    "stale": lambda t: moved_to(t["liaocheng"], china_today() - datetime.timedelta(days=1)),
    "reordered": lambda t: reorder(moved_to(t["shenzhen"], china_today())),
    "only-fc": lambda t: only(moved_to(t["liaocheng"], china_today()), "fc"),
    "no-fc": lambda t: only(moved_to(t["liaocheng"], china_today()), "cityDZ", "dataSK", "alarmDZ"),
    "missing": lambda t: moved_to(t["liaocheng"], china_today()).replace('"fc":"23"', '"fc":"999"')
    .replace('"temp":"18.3"', '"temp":"999"'),
    "hostile-values": lambda t: moved_to(t["shenzhen"], china_today()).replace('"fc":"32"', '"fc":"812"')
    .replace('"fa":"03"', '"fa":"..\\\\x"').replace('"w13":"广东省深圳市发布雷电黄色预警"',
                                                       '"w13":"\\u0007' + "警" * 5000 + '"'),
    "too-big": lambda t: moved_to(t["liaocheng"], china_today()) + 'var pad ={"x":"' + "x" * (1024 * 1024) + '"};',
    "cut-off": lambda t: moved_to(t["liaocheng"], china_today())[:-60],
}


def live_data(kind):
    if kind not in LIVE_KINDS:
        return 404, b"not here"
    texts = {}
    for name, file in CAPTURES.items():
        with open(os.path.join(SAMPLES, file), encoding="utf-8") as f:
            texts[name] = f.read().strip()
    return 200, LIVE_KINDS[kind](texts).encode("utf-8")


# --- HTTPS ---------------------------------------------------------------------

SYSTEM_BUNDLE = "/etc/ssl/certs/ca-certificates.crt"
# Runs the command with the bundle (its $0) in place of the system's.
IN_NAMESPACE = 'mount --bind "$0" ' + SYSTEM_BUNDLE + ' && exec "$@"'


def make_tls(folder):
    """A certificate authority and a server certificate for localhost made in
    `folder`, and the system's bundle with that authority added; and a
    self-signed certificate for localhost that nothing trusts. (context,
    untrusted context, bundle) when the command can be run trusting the
    authority, else None."""
    if os.geteuid() != 0 or not os.path.isfile(SYSTEM_BUNDLE) or not shutil.which("openssl") \
            or not shutil.which("unshare"):
        return None
    f = lambda name: os.path.join(folder, name)

    def openssl(*args):
        subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    try:
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f("ca.key"), "-out", f("ca.crt"),
                "-days", "2", "-subj", "/CN=Ravlo weather test CA",
                "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", f("server.key"), "-out", f("server.csr"),
                "-subj", "/CN=localhost")
        with open(f("server.ext"), "w") as ext:
            ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                      "keyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n")
        openssl("x509", "-req", "-in", f("server.csr"), "-CA", f("ca.crt"), "-CAkey", f("ca.key"),
                "-CAcreateserial", "-out", f("server.crt"), "-days", "2", "-extfile", f("server.ext"))
        with open(f("bundle.crt"), "wb") as bundle:
            for part in (SYSTEM_BUNDLE, f("ca.crt")):
                with open(part, "rb") as p:
                    bundle.write(p.read().rstrip(b"\n") + b"\n")
        if subprocess.run(["unshare", "-m", "sh", "-c", IN_NAMESPACE, f("bundle.crt"), "true"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            return None
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f("stranger.key"), "-out",
                f("stranger.crt"), "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost")
        contexts = []
        for name in ("server", "stranger"):
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(f(name + ".crt"), f(name + ".key"))
            contexts.append(context)
        return contexts[0], contexts[1], f("bundle.crt")
    except (OSError, subprocess.CalledProcessError, ssl.SSLError):
        return None


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that gives up on a certificate it does not trust is a
        # case under test, not a fault of the server.
        if not isinstance(sys.exc_info()[1], (ssl.SSLError, ConnectionError)):
            super().handle_error(request, client_address)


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
    servers = [Server(("127.0.0.1", 0), Handler)]
    keys = tempfile.mkdtemp(prefix="ravlo-weather-tls-")
    tls = make_tls(keys)
    if tls:
        for context in tls[:2]:
            https = Server(("127.0.0.1", 0), Handler)
            https.socket = context.wrap_socket(https.socket, server_side=True, do_handshake_on_connect=False)
            servers.append(https)
        command = ["unshare", "-m", "sh", "-c", IN_NAMESPACE, tls[2], *command]
    else:
        print("weather_server: no HTTPS here (needs root, unshare and openssl); plain HTTP only", file=sys.stderr)
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    env = dict(os.environ)
    for name in ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"):
        env.pop(name, None)  # the tests talk to 127.0.0.1 only
    env["RAVLO_WEATHER_URL"] = f"http://127.0.0.1:{servers[0].server_address[1]}"
    env["RAVLO_WEATHER_HTTPS"] = f"https://localhost:{servers[1].server_address[1]}" if tls else ""
    env["RAVLO_WEATHER_UNTRUSTED"] = f"https://localhost:{servers[2].server_address[1]}" if tls else ""
    env["RAVLO_WEATHER_ROOT"] = "Z:" + root.replace("/", "\\")
    env["RAVLO_CLOSED_PORT"] = str(closed_port())
    try:
        code = subprocess.call(command, env=env)
    finally:
        for server in servers:
            server.shutdown()
        shutil.rmtree(keys, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
