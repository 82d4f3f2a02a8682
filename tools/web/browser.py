"""A headless Chromium driven over its DevTools protocol, through the pipe it offers on file
descriptors 3 and 4 (no network port, no driver package): commands, events, and one page
session with a phone's screen and touch. Also a quiet static server for the page on loopback."""

import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *arguments):
        pass


def serve(folder):
    """Serves `folder` on a free loopback port from a thread; shutdown() stops it."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise SystemExit("no Chromium: tools/install-packages installs it")


class Browser:
    def __init__(self, extra_arguments=()):
        self._profile = tempfile.mkdtemp(prefix="spotter-browser-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def give_pipes():
            # The protocol pipe is file descriptors 3 (read) and 4 (write) in the browser.
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        arguments = [
            find_chromium(), "--headless=new", "--remote-debugging-pipe",
            "--user-data-dir=" + self._profile, "--no-first-run", "--no-default-browser-check",
            # Software WebGL through ANGLE draws nearly three times faster than the default.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--autoplay-policy=user-gesture-required",
        ]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        arguments += list(extra_arguments)
        self._process = subprocess.Popen(
            arguments + ["about:blank"], preexec_fn=give_pipes, pass_fds=(3, 4),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self.events = []  # every event received, as (method, params, session)

    def close(self):
        try:
            self.command("Browser.close")
        except Exception:
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self._profile, ignore_errors=True)

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its protocol pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def command(self, method, session=None, **params):
        """Sends one command and waits for its answer; events that come meanwhile are kept."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read_message()
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append((answer["method"], answer.get("params", {}),
                                    answer.get("sessionId")))


class Page:
    """One tab, seen as a phone: a screen of width x height points at a pixel ratio, with touch."""

    def __init__(self, browser, width, height, ratio):
        self.browser = browser
        target = browser.command("Target.createTarget", url="about:blank")["targetId"]
        self.session = browser.command("Target.attachToTarget", targetId=target,
                                       flatten=True)["sessionId"]
        self.command("Page.enable")
        self.command("Runtime.enable")
        self.command("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=ratio, mobile=True)
        self.command("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.console_seen = 0

    def command(self, method, **params):
        return self.browser.command(method, self.session, **params)

    def evaluate(self, expression):
        result = self.command("Runtime.evaluate", expression=expression, returnByValue=True,
                              awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def console(self):
        """Console lines logged since the last call."""
        lines = []
        for method, params, session in self.browser.events[self.console_seen:]:
            if session == self.session and method == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", "")))
                                      for a in params.get("args", [])))
        self.console_seen = len(self.browser.events)
        return lines

    def wait_for(self, expression, timeout, what):
        """Waits until `expression` is true. While a page is still being replaced its document
        may not hold what the expression reads yet: such a throw counts as not yet."""
        deadline = time.monotonic() + timeout
        last_error = None
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError as error:
                last_error = error
            time.sleep(0.1)
        raise AssertionError(f"{what}: not within {timeout} s" +
                             (f" (last: {last_error})" if last_error else ""))

    def screenshot(self, path):
        import base64
        data = self.command("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.command("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def frame(self):
        return self.evaluate("Browser.mainLoop.currentFrameNumber")

    def drag(self, start, end, frames):
        """A finger down at `start` and moved to `end` before the next frame, held there for
        `frames` of the page's frames, then lifted."""
        first = self.frame()
        self.touch("touchStart", *start)
        self.touch("touchMove", *end)
        while self.frame() < first + 1 + frames:
            time.sleep(0.005)
        self.touch("touchEnd", *end)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.05)
        self.touch("touchEnd", x, y)
