#!/usr/bin/env python3
"""The JNI table, checked from the real classes in both directions.

Reads the compiled host classes with `javap -s -p` and checks that:
  - every native method they declare is exported by the game's library under
    the name the JNI naming rule gives for the class javap reports, and every
    Java_ symbol the library exports is such a native method;
  - every host method the native side calls (the table of game/app/
    host_backend.h: name and signature) is a static method of the host
    activity class with exactly that signature.
So a rename on either side, or a class moved to another package, fails.

Usage: android_jni_check.py --classes DIR --library LIB --host-table HEADER
       --host-class org.vizedavere.game.AppActivity --class CLASS [--class ...]
       [--javap javap] [--nm nm]
"""
import argparse
import re
import subprocess
import sys


def jni_mangle(text):
    # The JNI naming rule: "_" -> "_1", ";" -> "_2", "[" -> "_3", non-ASCII
    # as _0xxxx, "/" (from ".") -> "_".
    out = []
    for ch in text:
        if ch == "_":
            out.append("_1")
        elif ch == ";":
            out.append("_2")
        elif ch == "[":
            out.append("_3")
        elif ch in "./":
            out.append("_")
        elif ch.isascii() and ch.isalnum():
            out.append(ch)
        else:
            out.append("_0%04x" % ord(ch))
    return "".join(out)


def class_methods(javap, classes, name):
    """(method name, descriptor, is static, is native) of every method of `name`."""
    text = subprocess.run([javap, "-s", "-p", "-cp", classes, name], check=True,
                          capture_output=True, text=True).stdout
    methods = []
    lines = text.splitlines()
    for i, line in enumerate(lines):
        m = re.match(r"\s+(.*?)\b([A-Za-z_$][\w$]*)\(.*\)(?: throws [\w.$, ]+)?;$", line)
        if not m or i + 1 >= len(lines):
            continue
        d = re.match(r"\s+descriptor: (\S+)", lines[i + 1])
        if not d:
            continue
        modifiers = m.group(1).split()
        methods.append((m.group(2), d.group(1), "static" in modifiers, "native" in modifiers))
    return methods


def host_table(header):
    """(name, signature) of every entry of the host method table."""
    text = open(header, encoding="utf-8").read()
    entries = []
    for m in re.finditer(r"HostMethod\s+k\w+\s*\{\s*\"(\w+)\"\s*,((?:\s*\"[^\"]*\")+)\s*\}", text):
        signature = "".join(re.findall(r"\"([^\"]*)\"", m.group(2)))
        entries.append((m.group(1), signature))
    return entries


def exported_jni_symbols(nm, library):
    text = subprocess.run([nm, "-D", "--defined-only", library], check=True,
                          capture_output=True, text=True).stdout
    return {parts[-1] for parts in (l.split() for l in text.splitlines())
            if len(parts) >= 3 and parts[-2] == "T" and parts[-1].startswith("Java_")}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--classes", required=True)
    ap.add_argument("--library", required=True)
    ap.add_argument("--host-table", required=True)
    ap.add_argument("--host-class", required=True)
    ap.add_argument("--class", dest="classes_checked", action="append", required=True)
    ap.add_argument("--javap", default="javap")
    ap.add_argument("--nm", default="nm")
    args = ap.parse_args()

    failures = []
    expected_symbols = {}
    for cls in args.classes_checked:
        for name, descriptor, static, native in class_methods(args.javap, args.classes, cls):
            if native:
                expected_symbols["Java_%s_%s" % (jni_mangle(cls), jni_mangle(name))] = \
                    "%s.%s%s" % (cls, name, descriptor)
    if not expected_symbols:
        failures.append("the classes declare no native methods: wrong classes?")
    exported = exported_jni_symbols(args.nm, args.library)
    for symbol, method in sorted(expected_symbols.items()):
        if symbol not in exported:
            failures.append("the native method %s is not exported as %s" % (method, symbol))
    for symbol in sorted(exported - expected_symbols.keys()):
        failures.append("the library exports %s, which no native method of the classes is" % symbol)

    host = {(n, d): static for n, d, static, _ in
            class_methods(args.javap, args.classes, args.host_class)}
    table = host_table(args.host_table)
    if not table:
        failures.append("no host methods found in " + args.host_table)
    for name, signature in table:
        static = host.get((name, signature))
        if static is None:
            failures.append("the native side calls %s%s, which %s does not have"
                            % (name, signature, args.host_class))
        elif not static:
            failures.append("%s.%s%s is not static" % (args.host_class, name, signature))

    for f in failures:
        print("FAILED: " + f)
    if failures:
        return 1
    print("jni table check passed: %d native methods, %d host methods"
          % (len(expected_symbols), len(table)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
