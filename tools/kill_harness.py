#!/usr/bin/env python3
"""Kills the game (SIGKILL, as `kill -9`) in the middle of its writes and
checks that nothing it stores is ever torn, empty or missing.

Each round launches the built runner headless on a data folder that lives
on from round to round (as a phone's does), makes it write one kind of file
(the table WRITES) and kills it: most rounds the moment a temporary of that
kind appears in the folder (so the kill lands inside the write: before the
data, during the flush or just before or after the rename), the others at a
random moment of the run. After each kill every file the game stores must be
the old one or a whole new one, and the next launch must play: the title
screen runs, the settings are read (not set aside as unreadable) and the
temporaries the kill left are gone.

    tools/kill_harness.py [--kills 1000] [--jobs 4] [--build build] [--seed 18]

The promotion is served by two copies of the local promotion server whose
documents differ (each names its own address, and their first posters
differ), and the rounds alternate between them, so every saved document and
poster is replaced by a different one. Exit status 0 when every check held; the figures are printed at the end.
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCUMENTS = {
    "bannerFile.json": "/webservice/api/banner/18",
    "moregame.json": "/webservice/api/moregames/18",
    "singlegame.json": "/webservice/api/singlegame/18",
}
POSTERS = [f"webPoster{n}.png" for n in range(1, 6)]
PHOTO = "RenderedImage.jpg"
# Every file the game stores: each is checked after every kill.
STORED = ["settings.json"] + list(DOCUMENTS) + POSTERS + [PHOTO]
TEMPORARY = re.compile(r"^(?P<name>.+)\.(?P<pid>\d+)\.tmp$")
GAME_TIME = 1 / 60
# The folders a run makes; removed at the end unless a check failed.
FOLDERS = []


def folder(prefix):
    path = tempfile.mkdtemp(prefix=prefix)
    FOLDERS.append(path)
    return path


def music_toggles(start, end, every):
    """Taps on the title's music button (768 x 1024 window): one save each."""
    lines, t = [], start
    while t < end:
        lines += [f"{t:.3f} down 700 70", "+0.05 up 700 70"]
        t += every
    return "\n".join(lines) + "\n"


@dataclass(eq=False)
class Write:
    """One kind of write: the files it is about, and how a run is made to
    write them (a run may write other files too: every stored file is
    checked after every kill)."""

    kind: str
    files: list
    args: list  # runner arguments besides the common ones
    online: bool = False
    script: str = ""
    gl: bool = False  # drawn (the poster is drawn into its cache file)
    share: float = 1.0  # the part of the kills this kind takes
    waits_for: str = ""  # what must exist first; empty: written now


# Every write of the game, one row a kind. The dish photo is written by
# Level 5; until that level saves it, its row finds no such write in its
# trial run and is left out with a note (its share goes to the others).
WRITES = [
    Write("settings", ["settings.json"], ["--seconds", "24"],
          script=music_toggles(14.5, 24, 0.1), share=0.4),
    Write("promotion", list(DOCUMENTS) + POSTERS + ["settings.json"], ["--seconds", "1.3"],
          online=True, gl=True, share=0.6),
    Write("photo", [PHOTO], ["--autoplay", "--seconds", "900"], share=0.25,
          waits_for="the dish photo of Level 5"),
]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def other_content(build):
    """The sample content with another poster in turn 1 (pizza for pancakes),
    so the two servers' posters differ as their documents do."""
    source = os.path.join(build, "tools", "promo_server", "content")
    content = folder("vz-kill-content-")
    for name in os.listdir(source):
        if name != "banner.json":
            os.symlink(os.path.join(source, name), os.path.join(content, name))
    with open(os.path.join(source, "banner.json")) as f:
        banner = json.load(f)
    banner["banner1"] = banner["banner2"]
    with open(os.path.join(content, "banner.json"), "w") as f:
        json.dump(banner, f, indent=1)
    return content


class PromoServer:
    """The local promotion server on a port of its own."""

    def __init__(self, build, content=None):
        self.port = free_port()
        exe = os.path.join(build, "tools", "promo_server", "promo_server")
        cmd = [exe, "--port", str(self.port)] + (["--root", content] if content else [])
        self.process = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}/"
        self.bodies = {}
        for _ in range(100):
            try:
                for name, path in DOCUMENTS.items():
                    with urllib.request.urlopen(self.base.rstrip("/") + path, timeout=2) as r:
                        self.bodies[name] = r.read()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("the promotion server did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait()


# --- What a whole file looks like ---------------------------------------------

def whole_png(data):
    """A PNG that ends with IEND, every chunk's CRC right, the pixels whole."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return False
    at, idat, width, height, depth, colour = 8, b"", 0, 0, 0, 0
    while at + 8 <= len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        crc = data[at + 8 + length:at + 12 + length]
        if len(body) != length or len(crc) != 4 or zlib.crc32(kind + body) != int.from_bytes(crc, "big"):
            return False
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            depth, colour = body[8], body[9]
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour, 0)
            row = 1 + (width * channels * depth + 7) // 8
            try:
                return at + 12 == len(data) and len(zlib.decompress(idat)) == row * height
            except zlib.error:
                return False
        at += 12 + length
    return False


def whole_jpeg(data):
    return len(data) > 4 and data[:2] == b"\xff\xd8" and data[-2:] == b"\xff\xd9"


def whole_settings(data):
    try:
        values = json.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, ValueError):
        return False
    return isinstance(values, dict) and values.get("isFirstTime") is True


def is_whole(name, data, servers):
    """Whether `data` is a complete file of `name` as the game writes it."""
    if name == "settings.json":
        return whole_settings(data)
    if name in DOCUMENTS:
        return any(data == s.bodies[name] for s in servers)
    if name in POSTERS:
        return whole_png(data)
    if name == PHOTO:
        return whole_jpeg(data)
    return False


# --- One data folder, one round at a time --------------------------------------

@dataclass
class Figures:
    rounds: int = 0
    kills: int = 0
    kills_at_a_write: int = 0  # a temporary was being written when the kill came
    kills_at_random: int = 0
    ended_before_the_kill: int = 0
    checks: dict = field(default_factory=dict)  # file -> [old, new]
    failures: list = field(default_factory=list)
    temporaries_left: int = 0
    next_launches: int = 0
    by_kind: dict = field(default_factory=dict)
    by_target: dict = field(default_factory=dict)  # file -> kills as its write began

    def merge(self, other):
        for k in ("rounds", "kills", "kills_at_a_write", "kills_at_random",
                  "ended_before_the_kill", "temporaries_left", "next_launches"):
            setattr(self, k, getattr(self, k) + getattr(other, k))
        for name, (old, new) in other.checks.items():
            mine = self.checks.setdefault(name, [0, 0])
            mine[0] += old
            mine[1] += new
        for kind, n in other.by_kind.items():
            self.by_kind[kind] = self.by_kind.get(kind, 0) + n
        for name, n in other.by_target.items():
            self.by_target[name] = self.by_target.get(name, 0) + n
        self.failures += other.failures


class Device:
    """One data folder and the runs of the game on it."""

    def __init__(self, args, servers, worker):
        self.args = args
        self.servers = servers
        self.folder = folder(f"vz-kill-{worker}-")
        self.scripts = folder(f"vz-kill-scripts-{worker}-")
        self.runner = os.path.join(args.build, "runner", "vizedavere")
        self.turn = worker

    def command(self, write, extra):
        cmd = [self.runner, "--headless", "--data-dir", self.folder, "--fixed-dt",
               f"{GAME_TIME:.10f}"] + write.args + extra
        if write.online:
            server = self.servers[self.turn % len(self.servers)]
            self.turn += 1
            cmd += ["--online", "--promo-url", server.base]
        if write.script:
            path = os.path.join(self.scripts, write.kind + ".txt")
            with open(path, "w") as f:
                f.write(write.script)
            cmd += ["--script", path]
        return cmd

    def environment(self, write):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        if not write.gl:
            env["SDL_VIDEO_EGL_DRIVER"] = "/nonexistent/libEGL.so"  # logic only: quick
        return env

    def snapshot(self):
        files = {}
        for entry in os.scandir(self.folder):
            if entry.is_file() and not TEMPORARY.match(entry.name):
                with open(entry.path, "rb") as f:
                    files[entry.name] = f.read()
        return files

    def temporaries(self, names):
        found = []
        for entry in os.scandir(self.folder):
            m = TEMPORARY.match(entry.name)
            if m and m.group("name") in names:
                found.append(entry.name)
        return found

    def run_whole(self, write, extra=(), timeout=600):
        """A run to its end; its trace."""
        trace = os.path.join(self.scripts, "trace.jsonl")
        cmd = self.command(write, list(extra) + ["--trace", trace])
        done = subprocess.run(cmd, env=self.environment(write), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=timeout)
        with open(trace) as f:
            lines = [json.loads(line) for line in f if line.strip()]
        return done.returncode, lines

    def kill_round(self, write, rng, at_a_write, span, written):
        """One launch killed; what it was killed in."""
        before = self.snapshot()
        process = subprocess.Popen(self.command(write, []), env=self.environment(write),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        how = None
        if at_a_write:
            # One of the writes the trial run made, by file and by turn (a
            # run writes some files several times), then a moment of up to
            # 3 ms into it.
            target = rng.choice(sorted(written))
            wanted = rng.randint(1, min(written[target], 4))
            seen, present = 0, False
            while process.poll() is None:
                now = bool(self.temporaries({target}))
                if now and not present:
                    seen += 1
                    if seen >= wanted:
                        time.sleep(rng.uniform(0, 0.003))
                        how = target
                        break
                present = now
        else:
            deadline = time.monotonic() + rng.uniform(0, span)
            while process.poll() is None and time.monotonic() < deadline:
                time.sleep(0.0005)
            how = "random"
        killed = process.poll() is None
        if killed:
            os.kill(process.pid, signal.SIGKILL)
        process.wait()
        left = self.temporaries(set(STORED))
        return before, (how if killed else None), bool(left)

    def check(self, before, figures):
        after = self.snapshot()
        for name in set(before) | set(after):
            if name not in STORED:
                continue
            old, new = before.get(name), after.get(name)
            mine = figures.checks.setdefault(name, [0, 0])
            if new is None:
                if old is not None:
                    figures.failures.append(f"{name} went missing")
                continue
            if new == old:
                mine[0] += 1
            elif len(new) == 0:
                figures.failures.append(f"{name} is empty")
            elif is_whole(name, new, self.servers):
                mine[1] += 1
            else:
                figures.failures.append(f"{name} is torn ({len(new)} bytes)")
                torn = os.path.join(self.scripts, f"torn-{name}")
                with open(torn, "wb") as f:
                    f.write(new)

    def next_launch_plays(self, figures):
        """The launch after a kill: the title runs and the settings are read."""
        plain = Write("next", [], ["--frames", "30"])
        code, trace = self.run_whole(plain, timeout=120)
        scenes = [e.get("name") for e in trace if e.get("ev") == "scene"]
        unreadable = [e["msg"] for e in trace
                      if e.get("ev") == "log" and "unreadable" in e.get("msg", "")]
        problems = []
        if code != 0:
            problems.append(f"the next launch exited with {code}")
        if scenes[:1] != ["Splash"]:
            problems.append(f"the next launch showed {scenes[:1]} instead of the title")
        if unreadable:
            problems.append("the next launch could not read: " + unreadable[0])
        if self.temporaries(set(STORED)):
            problems.append("the next launch left the killed write's temporaries")
        figures.next_launches += 1
        figures.failures += problems


def trial(device, write):
    """A run of the kind without a kill: the writes this build makes in it
    (file -> how many times) and how long it takes."""
    start = time.monotonic()
    code, trace = device.run_whole(write)
    span = time.monotonic() - start
    written = {}
    for e in trace:
        if e.get("ev") == "file" and e.get("name") in write.files:
            written[e["name"]] = written.get(e["name"], 0) + 1
    return (written if code == 0 else {}), span


def work(args, servers, worker, plan, rng, figures):
    device = Device(args, servers, worker)
    # The device's first launch: the settings exist from here on.
    device.run_whole(Write("first", [], ["--frames", "5"]))
    spans, writes = {}, {}
    for write in plan:
        written, span = trial(device, write)
        if not written:
            raise RuntimeError(f"the trial run of {write.kind} wrote none of {write.files}")
        spans[write.kind], writes[write.kind] = span, written
    for write in plan:
        kills = 0
        while kills < plan[write]:
            at_a_write = rng.random() < 0.75
            before, how, mid_write = device.kill_round(write, rng, at_a_write, spans[write.kind],
                                                       writes[write.kind])
            figures.rounds += 1
            # A run that ended before its kill came is checked all the same.
            device.check(before, figures)
            device.next_launch_plays(figures)
            if how is None:
                figures.ended_before_the_kill += 1
                continue
            kills += 1
            figures.kills += 1
            figures.by_kind[write.kind] = figures.by_kind.get(write.kind, 0) + 1
            if how == "random":
                figures.kills_at_random += 1
            else:
                figures.kills_at_a_write += 1
                figures.by_target[how] = figures.by_target.get(how, 0) + 1
            figures.temporaries_left += mid_write


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--seed", type=int, default=18)
    args = parser.parse_args()

    servers = [PromoServer(args.build), PromoServer(args.build, other_content(args.build))]
    started = time.monotonic()
    try:
        # Which kinds does this build write? (The dish photo only once Level 5 saves it.)
        probe = Device(args, servers, 99)
        probe.run_whole(Write("first", [], ["--frames", "5"]))
        kinds = []
        for write in WRITES:
            if write.waits_for and not trial(probe, write)[0]:
                print(f"kill harness: {write.kind} ({', '.join(write.files)}): not written by this "
                      f"build yet ({write.waits_for}); left out")
                continue
            kinds.append(write)
        total_share = sum(w.share for w in kinds)
        plans = [dict() for _ in range(args.jobs)]
        for write in kinds:
            n = round(args.kills * write.share / total_share)
            for j in range(args.jobs):
                plans[j][write] = n // args.jobs + (1 if j < n % args.jobs else 0)
        results = [Figures() for _ in range(args.jobs)]
        errors = []

        def run(j):
            try:
                work(args, servers, j, plans[j], random.Random(args.seed * 1000 + j), results[j])
            except Exception as e:  # noqa: BLE001 - reported below
                errors.append(f"worker {j}: {e}")

        threads = [threading.Thread(target=run, args=(j,)) for j in range(args.jobs)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        for s in servers:
            s.stop()

    total = Figures()
    for r in results:
        total.merge(r)
    seconds = time.monotonic() - started
    print(f"kill harness: {total.kills} kills in {total.rounds} launches, {seconds:.0f} s, "
          f"{args.jobs} at once")
    for kind, n in sorted(total.by_kind.items()):
        print(f"  {kind}: {n} kills")
    print("  kills as a write began: " +
          ", ".join(f"{name} {n}" for name, n in sorted(total.by_target.items())))
    print(f"  {total.kills_at_a_write} the moment a write began (a temporary was being written), "
          f"{total.kills_at_random} at a random moment of the run; "
          f"{total.temporaries_left} kills left a temporary behind; "
          f"{total.ended_before_the_kill} runs ended before their kill came (not counted)")
    for name, (old, new) in sorted(total.checks.items()):
        print(f"  {name}: {old + new} checks after a launch, {old} the old file, "
              f"{new} a whole new one")
    print(f"  {total.next_launches} next launches checked, after every launch "
          f"(title shown, settings read, temporaries gone)")
    failures = total.failures + errors
    for f in failures[:20]:
        print("  FAILED: " + f)
    if failures:
        print(f"kill harness: {len(failures)} failures; the data folders are kept: "
              + " ".join(FOLDERS))
        return 1
    for path in FOLDERS:
        shutil.rmtree(path, ignore_errors=True)
    print("kill harness: every file was the old or a whole new one, every next launch played")
    return 0


if __name__ == "__main__":
    sys.exit(main())
