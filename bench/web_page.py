#!/usr/bin/env python3
"""bench/web_page.py [--profile N] [--shots DIR] SAVE PAGE...: the page's own processor work on the bought gym
in SAVE (a save folder, as spotter-bench-frames leaves it), in headless Chromium as a phone of
390x844 points at one pixel a point. The save goes into the browser's storage before the page
loads, the game starts, and the main thread's task time over ten seconds is divided by the
frames drawn in them: once as the machine runs, once with the processor slowed fourfold, as
browsers emulate a mid-range phone. Several pages are measured one after the other in one
browser, so that their figures compare. With --profile N, the page is then sampled by the
browser's profiler and the N functions with the most time of their own are printed (a page
linked with its function names shows them: `tools/build-web --names` makes one in build/web-names).
With --shots, a screenshot of each page as measured goes to DIR.

Prints "figure" lines as the other benchmarks do, each naming its page when there are several.
The frames a second of a headless browser are its software renderer's and say nothing here."""

import argparse
import base64
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
from browser import Browser, Page, serve  # noqa: E402

WIDTH, HEIGHT, RATIO = 390, 844, 1
SECONDS = 10.0
SLOWDOWN = 4

# Writes the save folder's files into the browser's storage as the game's file system keeps
# them there: one database named for the folder, a record per folder and file under its path.
PUT_SAVE = """
(files => new Promise((done, fail) => {
  const open = indexedDB.open('/save', 21);
  open.onupgradeneeded = () => {
    const store = open.result.createObjectStore('FILE_DATA');
    store.createIndex('timestamp', 'timestamp', {unique: false});
  };
  open.onerror = () => fail(String(open.error));
  open.onsuccess = () => {
    const transaction = open.result.transaction('FILE_DATA', 'readwrite');
    const store = transaction.objectStore('FILE_DATA');
    const now = new Date();
    store.put({timestamp: now, mode: 0o40755}, '/save/spotter');
    for (const [name, data] of Object.entries(files)) {
      const text = atob(data);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      store.put({timestamp: now, mode: 0o100644, contents: bytes}, '/save/spotter/' + name);
    }
    transaction.oncomplete = () => { open.result.close(); done(Object.keys(files).length); };
    transaction.onerror = () => fail(String(transaction.error));
  };
}))(%s)
"""


def log(text):
    print(text, file=sys.stderr, flush=True)


def save_files(save):
    files = {}
    for name in sorted(os.listdir(save)):
        path = os.path.join(save, name)
        if os.path.isfile(path):
            with open(path, "rb") as file:
                files[name] = base64.b64encode(file.read()).decode()
    if "preferences.db" not in files:
        raise SystemExit(f"web_page: no save in {save}")
    return files


def frame_number(page):
    return page.evaluate("Browser.mainLoop.currentFrameNumber")


def metrics(page):
    """The main thread's task time and the page's processor time, in seconds so far."""
    found = {m["name"]: m["value"] for m in page.command("Performance.getMetrics")["metrics"]}
    return found["TaskDuration"], found["ProcessTime"]


def main_thread_per_frame(page, seconds):
    """Milliseconds per frame over `seconds` of the main thread's task time and of the page's
    processor time (every thread of its process: on a loaded machine it moves far less than
    task time, which counts the waits for a turn), and the frames."""
    (tasks, processor), frame = metrics(page), frame_number(page)
    time.sleep(seconds)
    frames = max(frame_number(page) - frame, 1)
    tasks_after, processor_after = metrics(page)
    return (tasks_after - tasks) * 1e3 / frames, (processor_after - processor) * 1e3 / frames, \
        frames


def start_game(browser, url, files):
    """A fresh tab with the save in its storage, the game loaded, started and settled."""
    page = Page(browser, WIDTH, HEIGHT, RATIO)
    # The storage belongs to the page's origin: a missing page of the same host opens it.
    page.command("Page.navigate", url=url + "no-page-here")
    page.wait_for("document.readyState === 'complete'", 30, "the origin's blank page")
    page.evaluate("new Promise(done => { const r = indexedDB.deleteDatabase('/save'); "
                  "r.onsuccess = r.onerror = r.onblocked = () => done(); })")
    page.evaluate(PUT_SAVE % ("{" + ",".join(f'"{k}":"{v}"' for k, v in files.items()) + "}"))
    page.command("Page.navigate", url=url)
    page.wait_for("document.getElementById('cover').classList.contains('gone')", 180,
                  "the game loads")
    page.wait_for("Browser.mainLoop.currentFrameNumber > 0", 60, "the first frame")
    if page.evaluate("Module.saveStorage") != "ready":
        raise SystemExit("web_page: the page did not open its storage")
    time.sleep(3.0)  # the warm-up screen, then the title
    page.tap(WIDTH / 2, HEIGHT * 0.79)  # the title's Start
    time.sleep(6.0)  # the gym is built and the camera settles
    page.command("Performance.enable")
    return page


def demangled(names):
    tool = shutil.which("c++filt")
    if not tool or not names:
        return names
    result = subprocess.run([tool], input="\n".join(names), capture_output=True, text=True)
    lines = result.stdout.splitlines()
    return lines if len(lines) == len(names) else names


def profile(page, seconds, top):
    """The `top` functions by time of their own over `seconds` of sampling, then the `top` by
    time including what they call: (name, own, including) in milliseconds per frame, each list
    with its names demangled."""
    page.command("Profiler.enable")
    page.command("Profiler.setSamplingInterval", interval=200)
    first = frame_number(page)
    page.command("Profiler.start")
    time.sleep(seconds)
    result = page.command("Profiler.stop")["profile"]
    frames = max(frame_number(page) - first, 1)
    page.command("Profiler.disable")
    nodes = {node["id"]: node for node in result["nodes"]}
    parent = {}
    for node in result["nodes"]:
        for child in node.get("children", []):
            parent[child] = node["id"]
    own, within = {}, {}
    total = 0
    for node in result["nodes"]:
        hits = node.get("hitCount", 0)
        if not hits:
            continue
        total += hits
        name = node["callFrame"]["functionName"] or "(anonymous)"
        own[name] = own.get(name, 0) + hits
        seen, at = set(), node["id"]
        while at is not None:
            caller = nodes[at]["callFrame"]["functionName"] or "(anonymous)"
            if caller not in seen:
                seen.add(caller)
                within[caller] = within.get(caller, 0) + hits
            at = parent.get(at)
    milliseconds = (result["endTime"] - result["startTime"]) / 1e3 / frames
    # Where the time went, by whose code a sample was in.
    kinds = {}
    for node in result["nodes"]:
        hits = node.get("hitCount", 0)
        if hits:
            kind = kind_of(node["callFrame"])
            kinds[kind] = kinds.get(kind, 0) + hits
    breakdown = sorted(((kind, hits / total * milliseconds) for kind, hits in kinds.items()),
                       key=lambda entry: -entry[1])
    def entries(ranked):
        return list(zip(demangled(ranked), [own.get(name, 0) / total * milliseconds
                                            for name in ranked],
                        [within[name] / total * milliseconds for name in ranked]))

    return (entries(sorted(own, key=own.get, reverse=True)[:top]),
            entries(sorted(within, key=within.get, reverse=True)[:top]), breakdown)


def kind_of(frame):
    """Whose code a profile's frame is: the game's (compiled), the compiler's script around it,
    the browser's functions that scripts call (WebGL's among them), or the browser itself."""
    name, url = frame["functionName"], frame.get("url", "")
    if url.startswith("wasm://"):
        return "the game's code"
    if url.endswith(".js") or url.endswith(".html"):
        return "the page's script"
    if name in ("(garbage collector)", "(program)", "(idle)", "(root)"):
        return name
    return "the browser's functions called from script"


# Counts the calls to the drawing context's functions, by name, from now on: each function of
# the context's prototype is wrapped until the count is taken.
COUNT_CALLS = """
(() => {
  const proto = WebGL2RenderingContext.prototype;
  const counts = {}, kept = {};
  for (const name of Object.getOwnPropertyNames(proto)) {
    const property = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof property.value !== 'function' || name === 'constructor') continue;
    kept[name] = property.value;
    proto[name] = function (...args) { counts[name] = (counts[name] || 0) + 1;
                                       return kept[name].apply(this, args); };
  }
  window.__takeCalls = () => { for (const name in kept) proto[name] = kept[name]; return counts; };
  return Browser.mainLoop.currentFrameNumber;
})()
"""


def gl_calls(page, seconds):
    """The drawing context's calls per frame over `seconds`, by name, most first."""
    first = page.evaluate(COUNT_CALLS)
    time.sleep(seconds)
    counts = page.evaluate("window.__takeCalls()")
    frames = max(frame_number(page) - first, 1)
    return sorted(((name, count / frames) for name, count in counts.items()),
                  key=lambda entry: -entry[1]), frames


def measure(browser, folder, files, top, shot=None):
    """Figures for the page in `folder`: (what, measured) pairs; prints its profile on stderr."""
    server = serve(folder)
    try:
        page = start_game(browser, f"http://127.0.0.1:{server.server_address[1]}/", files)
        found = []
        per_frame, processor, frames = main_thread_per_frame(page, SECONDS)
        log(f"  {frames} frames in {SECONDS:.0f} s")
        found.append((f"page, bought gym, {WIDTH}x{HEIGHT} ratio {RATIO}: main thread per frame",
                      f"{per_frame:.2f} ms", "1.5 ms"))
        found.append(("page: its processor time per frame, all threads", f"{processor:.2f} ms",
                      "-"))
        if shot:
            page.screenshot(shot)
        page.command("Emulation.setCPUThrottlingRate", rate=SLOWDOWN)
        time.sleep(2.0)
        per_frame, _, frames = main_thread_per_frame(page, SECONDS)
        page.command("Emulation.setCPUThrottlingRate", rate=1)
        log(f"  {frames} frames in {SECONDS:.0f} s, slowed {SLOWDOWN} times")
        found.append((f"page, the same with the processor slowed {SLOWDOWN} times",
                      f"{per_frame:.2f} ms", "8 ms"))
        if top:
            calls, frames = gl_calls(page, 3.0)
            log(f"  the drawing context's calls per frame ({frames} frames), "
                f"{sum(count for _, count in calls):.1f} in all:")
            log("  " + ", ".join(f"{name} {count:.1f}" for name, count in calls))
            by_own, by_total, breakdown = profile(page, SECONDS, top)
            log("  where the time went (ms per frame):")
            for kind, spent in breakdown:
                log(f"  {spent:7.3f}  {kind}")
            for title, entries in (("time of their own", by_own),
                                   ("time with what they call", by_total)):
                log(f"  the profile's top {top} by {title} (ms per frame: their own, with what "
                    "they call):")
                for name, alone, inclusive in entries:
                    log(f"  {alone:7.3f} {inclusive:7.3f}  {name[:150]}")
        page.command("Page.close")
        return found
    finally:
        server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--profile", type=int, default=0, metavar="N")
    parser.add_argument("--shots", metavar="DIR")
    parser.add_argument("save")
    parser.add_argument("pages", nargs="+")
    options = parser.parse_args()
    for folder in options.pages:
        if not os.path.isfile(os.path.join(folder, "index.html")):
            sys.exit(f"web_page: no page in {folder}: tools/build-web makes it")
    files = save_files(options.save)
    if options.shots:
        os.makedirs(options.shots, exist_ok=True)
    browser = Browser()
    try:
        for number, folder in enumerate(options.pages):
            log(f"== the page in {folder}")
            shot = os.path.join(options.shots, f"page-{number}.png") if options.shots else None
            for what, measured, target in measure(browser, folder, files, options.profile, shot):
                if len(options.pages) > 1:
                    what += f" ({folder})"
                print(f"figure\t{what}\t{measured}\t{target}", flush=True)
    finally:
        browser.close()


if __name__ == "__main__":
    main()
