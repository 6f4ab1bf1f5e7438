#!/usr/bin/env python3
"""The whole game's figures: each screen left alone, and the bot's play.

Runs the built game (headless, Mesa's software GL) for each screen left
alone (the title, Levels 1 to 5 from their start, no input) and for a
drawn autoplay, interleaved between this build and another (--base): every
round runs each case on both builds, the order turning from round to
round. For each case it gives the process CPU seconds (user + system, the
rasteriser's threads included), the frame mean and p99, the frames kept
(not drawn: nothing changed), the pixels filled and blended per frame in
screens (the most in one frame, and the mean), the bytes of textures the
cache held, peak resident memory and its anonymous part at the end.

    bench/game_figures.py [--build DIR] [--base DIR] [--rounds 3] [--seconds 20]
                          [--autoplay-seconds 60] [--size 768x1024] [--load FACTOR]
                          [--write docs/performance.md]

A base build of an older commit reports only what it knew then (its
missing figures show as "-"). With --load, FACTOR times the cores of busy
processes run for the whole measurement. With --write the table goes into
that file between the markers <!-- game_figures:SIZE:CONDITION begin/end -->,
stamped with the commit and the machine.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vs_peer import Load, load, write_figures  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREENS = [("title", []), ("Level 1", ["--start-level", "1"]), ("Level 2", ["--start-level", "2"]),
           ("Level 3", ["--start-level", "3"]), ("Level 4", ["--start-level", "4"]),
           ("Level 5", ["--start-level", "5"])]
FIGURES = ["cpu_s", "frame_ms", "p99_ms", "kept", "filled", "filled_mean", "blended",
           "blended_mean", "texture_mb", "peak_mb", "anon_mb"]


def run_game(exe, args, work, tag):
    """One run: its figures (None where the build does not report them)."""
    data = os.path.join(work, f"data_{tag}")
    trace = os.path.join(work, f"trace_{tag}.jsonl")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               MESA_SHADER_CACHE_DISABLE="true")
    cmd = [exe, "--headless", "--data-dir", data, "--trace", trace] + args
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    out, _ = proc.communicate()
    if proc.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed with {proc.returncode}")
    got = {k: None for k in FIGURES}
    m = re.search(r"frame mean ([0-9.]+) ms, p99 ([0-9.]+) ms", out)
    if m:
        got["frame_ms"], got["p99_ms"] = float(m.group(1)), float(m.group(2))
    m = re.search(r"peak resident ([0-9.]+) MB", out)
    if m:
        got["peak_mb"] = float(m.group(1))
    m = re.search(r"kept frames ([0-9]+) of ([0-9]+)", out)
    if m:
        got["kept"] = float(m.group(1)) / max(1.0, float(m.group(2)))
    loads, memory = [], []
    with open(trace) as f:
        for line in f:
            if '"screen_load"' in line:
                loads.append(json.loads(line))
            elif '"ev":"memory"' in line:
                memory.append(json.loads(line))
    if loads:
        got["filled"] = max(x["filled_screens"] for x in loads)
        got["blended"] = max(x["blended_screens"] for x in loads)
        got["texture_mb"] = max(x["texture_mb"] for x in loads)
        frames = sum(max(1, x["frames"] - x["kept_frames"]) for x in loads)
        if all("filled_mean" in x for x in loads):
            got["filled_mean"] = sum(x["filled_mean"] * max(1, x["frames"] - x["kept_frames"])
                                     for x in loads) / frames
            got["blended_mean"] = sum(x["blended_mean"] * max(1, x["frames"] - x["kept_frames"])
                                      for x in loads) / frames
    if memory and "anon_mb" in memory[-1]:
        got["anon_mb"] = memory[-1]["anon_mb"]
    return got


def timed(exe, args, work, tag):
    """run_game with the CPU seconds of the process and its threads."""
    before = os.times()
    got = run_game(exe, args, work, tag)
    after = os.times()
    got["cpu_s"] = (after.children_user - before.children_user) + (
        after.children_system - before.children_system)
    return got


def show(value, figure):
    if value is None:
        return "-"
    if figure == "kept":
        return f"{100 * value:.0f} %"
    return f"{value:.2f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--base", help="the build to compare with (e.g. of the commit before)")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=20, help="game seconds a screen is left")
    ap.add_argument("--autoplay-seconds", type=float, default=60)
    ap.add_argument("--size", default="768x1024")
    ap.add_argument("--only", default="", help="comma-separated case names (default all)")
    ap.add_argument("--load", type=float, default=0)
    ap.add_argument("--write")
    args = ap.parse_args()
    builds = [("this", os.path.join(os.path.abspath(args.build), "runner", "vizedavere"))]
    if args.base:
        builds.append(("base", os.path.join(os.path.abspath(args.base), "runner", "vizedavere")))
    for _, exe in builds:
        if not os.access(exe, os.X_OK):
            sys.exit(f"game_figures: {exe} is not built")
    size = ["--size", args.size]
    cases = [(f"{name}, left alone {args.seconds:g} s", extra + ["--seconds", str(args.seconds)])
             for name, extra in SCREENS]
    cases.append((f"autoplay {args.autoplay_seconds:g} s",
                  ["--autoplay", "--seconds", str(args.autoplay_seconds)]))
    if args.only:
        wanted = args.only.split(",")
        cases = [c for c in cases if any(w in c[0] for w in wanted)]
    results = {(c, b): [] for c, _ in cases for b, _ in builds}
    with tempfile.TemporaryDirectory(prefix="game_figures.") as work, Load(args.load) as busy:
        before = load()
        print(f"game_figures: {args.rounds} rounds at {args.size}, {busy.count} busy processes, "
              f"load average {before}", flush=True)
        n = 0
        for r in range(args.rounds):
            for label, extra in cases:
                order = builds if r % 2 == 0 else list(reversed(builds))
                for build, exe in order:
                    n += 1
                    got = timed(exe, extra + size, work, f"{n}")
                    results[(label, build)].append(got)
                    print(f"  round {r + 1}  {label} [{build}]: cpu {got['cpu_s']:.2f} s, "
                          f"frame {show(got['frame_ms'], 'frame_ms')} ms, kept "
                          f"{show(got['kept'], 'kept')}", flush=True)
        after = load()
    head = ("| case | build | CPU s | frame ms | p99 ms | kept | filled (most) | filled (mean) "
            "| blended (most) | blended (mean) | textures MB | peak MB | anon MB |")
    lines = [head, "|" + "---|" * 13]
    for label, _ in cases:
        for build, _ in builds:
            rows = results[(label, build)]
            cells = []
            for f in FIGURES:
                values = [x[f] for x in rows if x[f] is not None]
                cells.append(show(statistics.median(values) if values else None, f))
            lines.append(f"| {label} | {build} | " + " | ".join(cells) + " |")
        if args.base:
            this = statistics.median(x["cpu_s"] for x in results[(label, "this")])
            base = statistics.median(x["cpu_s"] for x in results[(label, "base")])
            lines.append(f"| {label} | this / base CPU | {this / base:.2f} |" + " |" * 10)
    print("\n".join(lines))
    if args.write:
        write_figures(args.write, f"game_figures:{args.size}", "bench/game_figures.py", args.load,
                      f"{args.size}; {args.rounds} interleaved rounds "
                      f"(medians); {busy.count} busy processes of the tool's own; load average "
                      f"{before} before, {after} after (the machine is shared with other engineers' "
                      f"builds). Pixels in screens of {args.size}; kept: the share of frames not "
                      f"drawn.", lines)


if __name__ == "__main__":
    main()
