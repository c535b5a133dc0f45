#!/usr/bin/env python3
"""Plays the browser build in headless Chromium, by touch, at a phone's size.

    tools/web-test.py BUILD_DIR [--size WxH] [--screenshots DIR] [--keep-going]

Serves BUILD_DIR on a free local port, opens it in Debian's chromium (headless, driven through
the DevTools protocol) as a phone of the given size (default 390x844, touch only), then:
taps the splash's play button (and closes a house advert if one shows), the main menu's
Classic button and level 1 of the level select; makes a matching drag on the board and checks
that the score rose; plays on, drag after drag, until level 1 is won; reloads the page and
checks that the win was kept (level 2 unlocked in the stored profile). Where to tap and which
drag matches the game itself tells (gemfall_probe, a read-only export of the browser build);
the touches are real touch events on the page.

Prints the figures (time to the first frame, CPU used while the menu stands still) and exits
0 when every step passed, 1 otherwise. --screenshots writes PNGs of the page on the way.
"""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request


# ---- a minimal WebSocket client (RFC 6455), enough for the DevTools protocol -------------
class WebSocket:
    def __init__(self, url):
        m = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
        host, port, path = m.group(1), int(m.group(2)), m.group(3)
        self.sock = socket.create_connection((host, port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise RuntimeError("the DevTools connection closed during the handshake")
            head += chunk
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError("the DevTools connection was refused: " + head.decode(errors="replace"))

    def _recv_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise RuntimeError("the DevTools connection closed")
            data += chunk
        return data

    def send(self, text):
        payload = text.encode()
        head = bytearray([0x81])
        n = len(payload)
        if n < 126:
            head.append(0x80 | n)
        elif n < 65536:
            head.append(0x80 | 126)
            head += struct.pack(">H", n)
        else:
            head.append(0x80 | 127)
            head += struct.pack(">Q", n)
        mask = os.urandom(4)
        head += mask
        self.sock.sendall(bytes(head) + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def recv(self):
        message = b""
        while True:
            b0, b1 = self._recv_exact(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._recv_exact(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._recv_exact(8))[0]
            data = self._recv_exact(n)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise RuntimeError("the DevTools connection closed")
            if opcode == 9:  # ping
                continue
            message += data
            if b0 & 0x80:
                return message.decode()


class Page:
    """One page of the browser, through the DevTools protocol."""

    def __init__(self, ws_url):
        self.ws = WebSocket(ws_url)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("method") == "Runtime.consoleAPICalled":
                args = msg["params"].get("args", [])
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            if msg.get("method") == "Runtime.exceptionThrown":
                d = msg["params"]["exceptionDetails"]
                self.console.append("error: exception: " + d.get("exception", {}).get("description", d.get("text", "")))
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in r:
            return None
        return r.get("result", {}).get("value")

    def probe(self):
        text = self.evaluate("typeof Module !== 'undefined' && Module.ccall && window.gemfallFirstFrameMs !== undefined"
                             " ? Module.ccall('gemfall_probe', 'string', [], []) : ''")
        return json.loads(text) if text else {}

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, xy):
        self.touch("touchStart", *xy)
        time.sleep(0.06)
        self.touch("touchEnd")

    def drag(self, a, b, steps=6):
        self.touch("touchStart", *a)
        for i in range(1, steps + 1):
            time.sleep(0.016)
            t = i / steps
            self.touch("touchMove", a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        time.sleep(0.016)
        self.touch("touchEnd")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                          ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

        def end_headers(self):
            self.send_header("Cache-Control", "no-store")
            super().end_headers()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(width, height, profile_dir):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        raise RuntimeError("chromium is not installed (Debian package chromium)")
    proc = subprocess.Popen(
        [chromium, "--headless=new", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader",
         "--no-first-run", "--no-default-browser-check", "--mute-audio", "--autoplay-policy=user-gesture-required",
         f"--user-data-dir={profile_dir}", f"--window-size={width},{height}", "--remote-debugging-port=0",
         "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    deadline = time.time() + 30
    while time.time() < deadline:
        line = proc.stderr.readline()
        m = re.search(r"DevTools listening on (ws://\S+)", line)
        if m:
            threading.Thread(target=lambda: [None for _ in proc.stderr], daemon=True).start()  # drain
            return proc, m.group(1)
        if not line and proc.poll() is not None:
            break
    proc.kill()
    raise RuntimeError("chromium did not start")


def page_url_of(browser_ws):
    port = re.match(r"ws://[^:]+:(\d+)/", browser_ws).group(1)
    for _ in range(50):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        for t in targets:
            if t.get("type") == "page":
                return t["webSocketDebuggerUrl"]
        time.sleep(0.1)
    raise RuntimeError("chromium has no page")


class Failed(Exception):
    pass


def wait_for(page, what, test, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        p = page.probe()
        if test(p):
            return p
        time.sleep(0.1)
    raise Failed(f"{what} did not come within {timeout} s (last probe: {json.dumps(page.probe())})")


def tap_when(page, name, what, timeout=20):
    """Taps `name` once the game shows it and it has stopped moving (buttons pop in)."""
    deadline = time.time() + timeout
    last = None
    while time.time() < deadline:
        p = page.probe()
        at = p.get(name)
        if at and at == last:
            page.tap(at)
            return p
        last = at
        time.sleep(0.25)
    raise Failed(f"{what} did not come within {timeout} s (last probe: {json.dumps(page.probe())})")


def main():
    args = sys.argv[1:]
    if not args or args[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = args[0]
    width, height = 390, 844
    shots = None
    i = 1
    while i < len(args):
        if args[i] == "--size":
            width, height = (int(v) for v in args[i + 1].split("x"))
            i += 2
        elif args[i] == "--screenshots":
            shots = args[i + 1]
            os.makedirs(shots, exist_ok=True)
            i += 2
        else:
            print(f"web-test: unknown option {args[i]}", file=sys.stderr)
            return 2
    for name in ("index.html", "gemfall.js", "gemfall.wasm", "gemfall.data"):
        if not os.path.exists(os.path.join(build, name)):
            print(f"web-test: {build}/{name} is missing: build with ./gemfall.sh web --no-serve", file=sys.stderr)
            return 2

    import gzip
    sizes = {name: (os.path.getsize(os.path.join(build, name)),
                    len(gzip.compress(open(os.path.join(build, name), "rb").read(), 9)))
             for name in ("gemfall.wasm", "gemfall.data", "gemfall.js", "index.html")}
    print("web-test: download " + ", ".join(f"{n} {z / 1024:.0f} KiB" for n, (r, z) in sizes.items()) +
          f" (gzip -9): {sum(z for r, z in sizes.values()) / 1048576:.2f} MiB, "
          f"{sum(r for r, z in sizes.values()) / 1048576:.1f} MiB uncompressed")

    started = time.time()
    server = serve(build)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="gemfall-chromium-")
    proc, browser_ws = start_browser(width, height, profile)
    page = None
    ok = False
    try:
        page = Page(page_url_of(browser_ws))
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Performance.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=2, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

        def shot(name):
            if shots:
                page.screenshot(os.path.join(shots, f"web-{name}.png"))

        def menu(first):
            """From the splash to the main menu, standing still; on the first visit its CPU use."""
            tap_when(page, "play", "the splash's play button")
            # A house advert may come first: it closes by its own button once it may.
            p = wait_for(page, "the main menu or an advert", lambda p: "classic" in p or "adClose" in p, 20)
            if "adClose" in p and "classic" not in p:
                tap_when(page, "adClose", "the advert's close button")
            wait_for(page, "the main menu", lambda p: "classic" in p and "adClose" not in p, 20)
            time.sleep(1.5)
            if not first:
                return
            shot("02-main-menu")
            # The menu standing still: the page should use about no CPU.
            def task_seconds():
                return {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}["TaskDuration"]
            t0, w0 = task_seconds(), time.time()
            time.sleep(5)
            idle_share = (task_seconds() - t0) / (time.time() - w0)
            print(f"web-test: the main menu standing still uses {idle_share * 100:.1f} % of a core")

        def load():
            page.call("Page.navigate", url=url)
            wait_for(page, "the first frame", lambda p: p.get("ok"), 60)
            return page.evaluate("window.gemfallFirstFrameMs")

        first_ms = load()
        print(f"web-test: first frame {first_ms:.0f} ms after the page started loading ({width}x{height})")
        wait_for(page, "the splash's play button", lambda p: "play" in p, 20)
        time.sleep(1.0)
        shot("01-splash")
        menu(first=True)
        tap_when(page, "classic", "the main menu's Classic button")
        wait_for(page, "the level select", lambda p: "level1" in p, 20)
        time.sleep(1.0)
        shot("03-level-select")
        tap_when(page, "level1", "the level select's level 1")
        tap_when(page, "startCard", "the level's start card")
        p = wait_for(page, "level 1 ready for a move", lambda p: p.get("ready") and "moveFrom" in p, 30)
        shot("04-level-start")
        before = p["score"]
        page.drag(p["moveFrom"], p["moveTo"])
        p = wait_for(page, "a higher score after the drag", lambda p: p.get("score", 0) > before, 10)
        print(f"web-test: a matching drag on level 1 raised the score from {before} to {p['score']}")
        time.sleep(0.3)
        shot("05-level-after-a-match")

        # Play on until the level is won.
        deadline = time.time() + 120
        moves = 1
        while True:
            p = page.probe()
            if p.get("won"):
                break
            if time.time() > deadline:
                raise Failed(f"level 1 was not won in 120 s (score {p.get('score')})")
            if p.get("ready") and "moveFrom" in p:
                page.drag(p["moveFrom"], p["moveTo"])
                moves += 1
                time.sleep(0.5)
            else:
                time.sleep(0.1)
        print(f"web-test: level 1 won by touch in {moves} drags (score {p.get('score')})")
        time.sleep(4)
        shot("06-level-won")
        wait_for(page, "the profile stored in the browser",
                 lambda p: page.evaluate("FS.readdir('/data').includes('Profile.dat') && window.gemfallStored"), 10)

        first_ms = load()
        p = wait_for(page, "the profile after the reload", lambda p: "classicUnlocked" in p, 20)
        if p["classicUnlocked"] < 2:
            print("web-test: the stored data folder holds", page.evaluate("JSON.stringify(FS.readdir('/data'))"))
            raise Failed(f"after the reload level 2 is locked again ({p['classicUnlocked']} level(s) unlocked)")
        print(f"web-test: after the reload the progress is kept ({p['classicUnlocked']} Classic levels unlocked); "
              f"first frame {first_ms:.0f} ms")
        menu(first=False)
        tap_when(page, "classic", "the main menu's Classic button")
        wait_for(page, "the level select", lambda p: "level1" in p, 20)
        time.sleep(1.0)
        shot("07-level-select-after-reload")
        errors = [line for line in page.console if line.startswith("error")]
        for line in errors:
            print(f"web-test: the page logged: {line}")
        ok = True
    except (Failed, RuntimeError) as e:
        print(f"web-test: FAILED: {e}")
        if page and shots:
            page.screenshot(os.path.join(shots, "web-failure.png"))
            print(f"web-test: the page as it was: {shots}/web-failure.png")
        if page:
            for line in page.console[-20:]:
                print(f"  page: {line}")
    finally:
        proc.kill()
        proc.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"web-test: {'passed' if ok else 'failed'} in {time.time() - started:.0f} s")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
