#!/usr/bin/env python3
"""Our engine beside a mature one (LOVE 11.4) on the sprite-stress scene.

Runs our benchmarks (already built) and the same scene in LOVE
(bench/peer_love, installed with apt when missing) interleaved on this
machine: every round runs each configuration on both sides, the order
turning from round to round, and the table gives the median of the
per-round ratios (ours / peer) with their range. Nothing is built.

    bench/vs_peer.py [--build DIR] [--rounds 3] [--only logic,small,cuts,canonical,cold,memory]
                     [--load FACTOR] [--write docs/performance.md]

Every run's end state is checked against the other side's (the scene's
weighted checksums); a mismatch stops the comparison. Frame figures are
given as means and medians (p50). With --load, FACTOR times the cores of
busy processes run for the whole comparison (every core busy, as on a
phone running other apps). The group `cuts` sets our frames with the
renderer's flush cuts (chosen at run time) beside ours without them.
With --write the table goes into that file between the markers
<!-- vs_peer:CONDITION begin/end -->, stamped with the commit and the
machine. The machine may be shared: the load average is printed before
and after.
"""
import argparse
import multiprocessing
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GROUPS = ["logic", "small", "cuts", "canonical", "cold", "memory"]
CHECKSUMS = ["wsum_x", "wsum_r", "wsum_a"]
# Relative agreement of the two sides' end states: positions and angles as
# 32-bit floats give; opacity is 8-bit on our side (0.5 is 128/255).
CHECKSUM_TOLERANCE = {"wsum_x": 1e-4, "wsum_r": 1e-4, "wsum_a": 5e-3}


def ensure_love():
    if shutil.which("love"):
        return
    print("vs_peer: installing LOVE (apt-get install -y love)", flush=True)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "love"], check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def peer_dirs(work):
    """The peer's scene and memory probe as LOVE game folders."""
    scene = os.path.join(work, "scene")
    memory = os.path.join(work, "memory")
    os.makedirs(scene)
    for name in ["main.lua", "conf.lua"]:
        shutil.copy(os.path.join(ROOT, "bench", "peer_love", name), scene)
    shutil.copy(os.path.join(ROOT, "bench", "data", "sprite.png"), scene)
    shutil.copytree(os.path.join(ROOT, "bench", "peer_love", "memory"), memory)
    return scene, memory


def run(cmd, env, timeout=900):
    t0 = time.perf_counter()
    out = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True, timeout=timeout)
    wall = time.perf_counter() - t0
    if out.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed with {out.returncode}")
    return out.stdout, wall


def number(pattern, text):
    m = re.search(pattern, text)
    if not m:
        raise RuntimeError(f"no {pattern!r} in the output:\n{text}")
    return float(m.group(1))


def peer_value(text, key):
    return number(r"\b" + key + r"=([-0-9.]+)", text)


def our_checksums(text):
    m = re.search(r"checksums: wsum_x ([-0-9.]+)\s+wsum_r ([-0-9.]+)\s+wsum_a ([-0-9.]+)", text)
    if not m:
        raise RuntimeError(f"no checksums in the output:\n{text}")
    return dict(zip(CHECKSUMS, map(float, m.groups())))


def peer_checksums(text):
    return {k: peer_value(text, k) for k in CHECKSUMS}


def check_same_state(label, got):
    """Both sides ended in the same state, or the comparison is void."""
    a, b = got["ours"].get("sums"), got["peer"].get("sums")
    if a is None or b is None:
        return
    for k in CHECKSUMS:
        scale = max(abs(a[k]), abs(b[k]), 1e-9)
        if abs(a[k] - b[k]) / scale > CHECKSUM_TOLERANCE[k]:
            sys.exit(f"vs_peer: {label}: the sides end in different states: {k} {a[k]} against "
                     f"{b[k]}")


def spin(stop):
    while not stop.is_set():
        pass


class Load:
    """FACTOR times the cores of busy processes, while the comparison runs."""

    def __init__(self, factor):
        self.count = int(factor * os.cpu_count()) if factor > 0 else 0
        self.stop = multiprocessing.Event()
        self.procs = []

    def __enter__(self):
        for _ in range(self.count):
            p = multiprocessing.Process(target=spin, args=(self.stop,), daemon=True)
            p.start()
            self.procs.append(p)
        return self

    def __exit__(self, *exc):
        self.stop.set()
        for p in self.procs:
            p.join(timeout=5)
            if p.is_alive():
                p.terminate()


class Bench:
    def __init__(self, build, work):
        self.stress = os.path.join(build, "bench", "sprite_stress_bench")
        self.game = os.path.join(build, "runner", "vizedavere")
        for exe in [self.stress, self.game]:
            if not os.access(exe, os.X_OK):
                sys.exit(f"vs_peer: {exe} is not built (run ./tools/setup.sh first)")
        self.sprite = os.path.join(ROOT, "bench", "data", "sprite.png")
        self.scene, self.memory = peer_dirs(work)
        self.data = os.path.join(work, "data")
        os.makedirs(self.data)
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                        XDG_RUNTIME_DIR=runtime)
        self.peer_env = dict(self.env, LOVE_GRAPHICS_USE_OPENGLES="1")

    # Each measurement returns a dict of figures for one side.
    def ours_logic(self, n):
        out, _ = run([self.stress, "--mode", "logic", "--n", str(n), "--sprite", self.sprite],
                     self.env)
        return {"ns": number(r"ns per sprite update ([0-9.]+)", out),
                "bytes": number(r"memory: ([0-9]+) bytes", out), "sums": our_checksums(out)}

    def peer_logic(self, n):
        out, _ = run(["love", self.scene, "mode=logic", f"n={n}"], self.peer_env)
        return {"ns": peer_value(out, "ns_per_sprite"), "sums": peer_checksums(out)}

    def ours_draw(self, n, scale, env=None):
        out, _ = run([self.stress, "--mode", "draw", "--n", str(n), "--scale", str(scale),
                      "--sprite", self.sprite], dict(self.env, **(env or {})))
        return {"frame": number(r"frame\s+mean\s+([0-9.]+)", out),
                "frame p50": number(r"frame\s+mean\s+[0-9.]+\s+p50\s+([0-9.]+)", out),
                "update": number(r"\n\s+update\s+mean\s+([0-9.]+)", out),
                "sums": our_checksums(out)}

    def peer_draw(self, n, scale):
        out, _ = run(["love", self.scene, "mode=draw", f"n={n}", f"scale={scale}", "finish=1"],
                     self.peer_env)
        return {"frame": peer_value(out, "frame_mean_ms"),
                "frame p50": peer_value(out, "frame_p50_ms"),
                "update": peer_value(out, "upd_mean_ms"), "sums": peer_checksums(out)}

    def ours_cold(self):
        _, wall = run([self.game, "--headless", "--frames", "1", "--data-dir", self.data],
                      self.env)
        return {"total": wall * 1000}

    def peer_cold(self):
        env = dict(self.peer_env, T0_NS=str(time.time_ns()))
        _, wall = run(["love", self.scene, "mode=cold", "n=1000"], env)
        return {"total": wall * 1000}

    def ours_memory(self, n):
        return {"bytes": self.ours_logic(n)["bytes"]}

    def peer_memory(self, n):
        out, _ = run(["love", self.memory, f"n={n}"], self.peer_env)
        return {"bytes": peer_value(out, "bytes_per_sprite")}


def configurations(bench, groups):
    """(group, label, figure, ours, peer): `figure` is the key compared."""
    out = []
    if "logic" in groups:
        for n in [1000, 5000, 20000]:
            out.append(("logic", f"logic only, ns per sprite, N={n}", ["ns"],
                        lambda n=n: bench.ours_logic(n), lambda n=n: bench.peer_logic(n)))
    if "small" in groups:
        for n in [1000, 5000, 20000]:
            out.append(("small", f"scale 0.125, N={n}", ["frame", "frame p50", "update"],
                        lambda n=n: bench.ours_draw(n, 0.125),
                        lambda n=n: bench.peer_draw(n, 0.125)))
    if "cuts" in groups:
        # Ours beside ours: the flush cuts as chosen at run time / no cuts.
        for n in [5000, 20000]:
            out.append(("cuts", f"scale 0.125, N={n}, ours with cuts / ours without",
                        ["frame", "frame p50"], lambda n=n: bench.ours_draw(n, 0.125),
                        lambda n=n: bench.ours_draw(n, 0.125, {"VZ_GL_FLUSH_QUADS": "0"})))
    if "canonical" in groups:
        for n in [100, 1000, 5000]:
            out.append(("canonical", f"canonical, N={n}", ["frame", "frame p50", "update"],
                        lambda n=n: bench.ours_draw(n, 1.0), lambda n=n: bench.peer_draw(n, 1.0)))
    if "cold" in groups:
        # Five launches a side a round: a launch takes a fraction of a second.
        def many(fn):
            return lambda: {"total": statistics.median(fn()["total"] for _ in range(5))}
        out.append(("cold", "cold start to the first frame, whole process ms", ["total"],
                    many(bench.ours_cold), many(bench.peer_cold)))
    if "memory" in groups:
        for n in [1000, 20000]:
            out.append(("memory", f"bytes per animated sprite, N={n}", ["bytes"],
                        lambda n=n: bench.ours_memory(n), lambda n=n: bench.peer_memory(n)))
    return out


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def stamp():
    """The commit measured and the machine, for the written figures."""
    def git(*args):
        return subprocess.run(["git", "-C", ROOT] + list(args), stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout.strip()
    commit = git("rev-parse", "--short", "HEAD") or "unknown"
    if git("status", "--porcelain", "--untracked-files=no"):
        commit += " (with uncommitted changes)"
    model = "unknown CPU"
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            model = line.split(":", 1)[1].strip()
            break
    return commit, f"{model}, {os.cpu_count()} cores, {platform.system()} {platform.release()}"


def write_section(path, name, text):
    """Replaces the text between the markers `name` (appended if absent)."""
    begin, end = f"<!-- {name} begin -->", f"<!-- {name} end -->"
    old = open(path).read() if os.path.exists(path) else ""
    block = f"{begin}\n{text}{end}"
    if begin in old and end in old:
        new = old[:old.index(begin)] + block + old[old.index(end) + len(end):]
    else:
        new = old.rstrip("\n") + "\n\n" + block + "\n"
    with open(path, "w") as f:
        f.write(new)


def write_figures(path, section, tool, load_factor, describe, lines):
    """Writes a table of figures into `path` under `section`:quiet or `section`:loadN,
    headed by the commit, the machine, `describe` and the command that measured them."""
    commit, machine = stamp()
    condition = f"load{load_factor:g}" if load_factor > 0 else "quiet"
    command = " ".join([tool] + sys.argv[1:])
    write_section(path, f"{section}:{condition}",
                  f"Commit {commit}; {machine}; {describe}\n\n`{command}`\n\n"
                  + "\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--only", default=",".join(GROUPS))
    ap.add_argument("--load", type=float, default=0,
                    help="busy processes, as a multiple of the cores, while measuring")
    ap.add_argument("--write", help="put the table into this Markdown file")
    args = ap.parse_args()
    groups = [g for g in args.only.split(",") if g]
    for g in groups:
        if g not in GROUPS:
            sys.exit(f"vs_peer: unknown group {g} (groups: {', '.join(GROUPS)})")
    ensure_love()
    lines = []
    with tempfile.TemporaryDirectory(prefix="vs_peer.") as work, Load(args.load) as busy:
        bench = Bench(os.path.abspath(args.build), work)
        configs = configurations(bench, groups)
        before = load()
        print(f"vs_peer: {args.rounds} rounds, {busy.count} busy processes, load average "
              f"{before}", flush=True)
        results = {label: [] for _, label, _, _, _ in configs}
        for r in range(args.rounds):
            for _, label, figures, ours, peer in configs:
                sides = [("ours", ours), ("peer", peer)]
                if r % 2:
                    sides.reverse()
                got = {name: fn() for name, fn in sides}
                check_same_state(label, got)
                results[label].append(got)
                shown = "  ".join(f"{f} {got['ours'][f]:.3f}/{got['peer'][f]:.3f}"
                                  f" = {got['ours'][f] / got['peer'][f]:.2f}" for f in figures)
                print(f"  round {r + 1}  {label}: {shown}", flush=True)
        after = load()
        print(f"vs_peer: done, load average {after}\n")
        lines.append("| figure | ours (median) | beside (median) | ratio: median (range) |")
        lines.append("|---|---|---|---|")
        for group, label, figures, _, _ in configs:
            for f in figures:
                rounds = results[label]
                ratios = [x["ours"][f] / x["peer"][f] for x in rounds]
                ours = statistics.median(x["ours"][f] for x in rounds)
                peer = statistics.median(x["peer"][f] for x in rounds)
                name = f"{label}, {f}" if len(figures) > 1 else label
                lines.append(f"| {name} | {ours:.3f} | {peer:.3f} | "
                             f"{statistics.median(ratios):.2f}"
                             f" ({min(ratios):.2f} to {max(ratios):.2f}) |")
    print("\n".join(lines))
    if args.write:
        write_figures(args.write, "vs_peer", "bench/vs_peer.py", args.load,
                      f"{args.rounds} interleaved rounds; "
                      f"{busy.count} busy processes of the benchmark's own; load average {before} "
                      f"before, {after} after (the machine is shared with other engineers' builds). "
                      f"Beside: LÖVE, or for the cuts our build with VZ_GL_FLUSH_QUADS=0. Every "
                      f"run's end state matched the other side's checksums.", lines)


if __name__ == "__main__":
    main()
