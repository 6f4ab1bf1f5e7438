#!/usr/bin/env python3
"""Can the spoken lines be understood? An off-the-shelf English recogniser
(pocketsphinx with its US English model) listens to every line the recipe
speaks, and the words it hears are matched against the words of the line.

A child hears the praise words on their own, so nearly all of them must come
through whole; every other line (the welcome, the stories, the step lines)
must come through with most of its words. Prints one row a line and exits 1
when a line falls short.

    voices_heard.py --assets build/assets_out [--recipe assets/sounds/sounds.recipe]
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

MODEL = "/usr/share/pocketsphinx/model/en-us"

# The game's nine praise words (the cooking levels play one at random).
PRAISE = [
    "awesome.mp3", "fabuslous.mp3", "fantastic.mp3", "have_so_much_funn.mp3",
    "impressive.mp3", "nicework.mp3", "perfect-04.mp3", "thank_kindly.mp3",
    "woderful.mp3",
]
PRAISE_NEEDED = 8        # of the nine, heard whole (or all but one word of four)
PRAISE_HEARD = 0.75      # share of a praise's words that counts as heard
LINE_NEEDED = 0.6        # share of the words of every other line

# Words that sound the same: no listener can tell them apart.
HOMOPHONES = {"flower": "flour", "great": "grate"}

SPEAK = re.compile(r'^([^\t#][^\t]*\.mp3)\t+speak "(.*)"\s*$')


def words(text):
    found = re.findall(r"[a-z']+", text.lower().replace("-", " "))
    return [HOMOPHONES.get(w, w) for w in found]


def matched(expected, heard):
    """How many of the expected words were heard, in order (longest common
    subsequence), so a stray extra word costs nothing and a lost one counts."""
    row = [0] * (len(heard) + 1)
    for e in expected:
        diagonal = 0
        for j, h in enumerate(heard):
            above = row[j + 1]
            row[j + 1] = diagonal + 1 if e == h else max(row[j + 1], row[j])
            diagonal = above
    return row[-1]


def spoken_lines(recipe):
    lines = []
    with open(recipe, encoding="utf-8") as f:
        for line in f:
            m = SPEAK.match(line.rstrip("\n"))
            if m:
                lines.append((m.group(1), m.group(2)))
    return lines


def hear(mp3):
    """What the recogniser hears in one file. The decode is repeatable (no
    random dither), so the same file is always heard the same way."""
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "line.wav")
        subprocess.run(["sox", "-R", mp3, "-r", "16000", "-c", "1", "-b", "16", wav, "pad", "0.3", "0.3"],
                       check=True, capture_output=True)
        run = subprocess.run(
            ["pocketsphinx_continuous", "-infile", wav,
             "-hmm", os.path.join(MODEL, "en-us"),
             "-lm", os.path.join(MODEL, "en-us.lm.bin"),
             "-dict", os.path.join(MODEL, "cmudict-en-us.dict"),
             "-logfn", os.devnull],
            check=True, capture_output=True, text=True)
        return " ".join(run.stdout.split())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, help="the built asset folder")
    parser.add_argument("--recipe", default=os.path.join(here, "../../assets/sounds/sounds.recipe"))
    args = parser.parse_args()

    for tool in ("sox", "pocketsphinx_continuous"):
        if not shutil.which(tool):
            print(f"voices: {tool} is missing (tools/setup.sh installs it)")
            return 1
    if not os.path.isdir(os.path.join(MODEL, "en-us")):
        print(f"voices: no recogniser model in {MODEL} (tools/setup.sh installs it)")
        return 1
    lines = spoken_lines(args.recipe)
    if not lines:
        print(f"voices: {args.recipe} speaks no line")
        return 1
    missing = [n for n in PRAISE if n not in dict(lines)]
    if missing:
        print("voices: the recipe speaks no " + ", ".join(missing))
        return 1

    def score(item):
        name, text = item
        heard = hear(os.path.join(args.assets, name))
        expected = words(text)
        return name, text, heard, matched(expected, words(heard)) / len(expected)

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        results = list(pool.map(score, lines))

    faults = []
    praise_heard = 0
    for name, text, heard, share in results:
        if name in PRAISE:
            ok = share >= PRAISE_HEARD
            praise_heard += ok
        else:
            ok = share >= LINE_NEEDED
            if not ok:
                faults.append(f"{name}: {share:.0%} of its words heard, {LINE_NEEDED:.0%} needed")
        print(f"{share:5.0%} {'ok  ' if ok else 'LOW '} {name:24} \"{text}\" heard as \"{heard}\"")
    lines_ok = sum(1 for n, _, _, s in results if n not in PRAISE and s >= LINE_NEEDED)
    words_total = sum(len(words(t)) for _, t, _, _ in results)
    words_heard = sum(matched(words(t), words(h)) for _, t, h, _ in results)
    print(f"praise words heard: {praise_heard} of {len(PRAISE)} (needed {PRAISE_NEEDED}); "
          f"other lines: {lines_ok} of {len(results) - len(PRAISE)}; "
          f"all words: {words_heard} of {words_total} ({words_heard / words_total:.0%})")
    if praise_heard < PRAISE_NEEDED:
        faults.append(f"only {praise_heard} of the praise words heard, {PRAISE_NEEDED} needed")
    for fault in faults:
        print("voices: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
