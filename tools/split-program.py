#!/usr/bin/env python3
"""Splits the browser program in two: what it runs up to its first paint (the disclaimer), and
the rest, which the page fetches once that paint is out (platform/web/layer.js).

    split-program.py program.wasm first-paint.txt whole.wasm

program.wasm is the linked program with its function names (--profiling-funcs); it is replaced
by the first part, and the rest is written beside it as <program>.rest.wasm, both without
names. whole.wasm keeps a copy of the program as linked, with its names, for
tools/first-paint-functions.py, which writes first-paint.txt: the functions the first paint
runs, a name a line. A function missing from that list is only fetched later, never lost: the
page then loads the rest at once, which the end-to-end check reports.
"""
import os
import shutil
import subprocess
import sys
import tempfile

# The features emscripten's programs use, for binaryen to read and write them as they are.
FEATURES = ["--enable-mutable-globals", "--enable-bulk-memory", "--enable-sign-ext"]
# What binaryen's names keep as they are; it writes every other byte as \xx.
NAME_CHARACTERS = set("!#$%&'*+-./:<=>?@\\^_`|~")


def binaryen_name(name):
    out = []
    for character in name:
        if character.isascii() and (character.isalnum() or character in NAME_CHARACTERS):
            out.append(character)
        else:
            out.extend("\\%02x" % byte for byte in character.encode())
    return "".join(out)


def main(program, listing, whole):
    rest = os.path.splitext(program)[0] + ".rest.wasm"
    shutil.copyfile(program, whole)
    with open(listing, encoding="utf-8") as f:
        names = [line for line in f.read().splitlines() if line and not line.startswith("#")]
    scratch = tempfile.mkdtemp(prefix="split-", dir=os.path.dirname(os.path.abspath(program)))
    try:
        keep = os.path.join(scratch, "keep.txt")
        with open(keep, "w", encoding="utf-8") as f:
            f.write("".join(binaryen_name(name) + "\n" for name in names))
        first, second = os.path.join(scratch, "first.wasm"), os.path.join(scratch, "rest.wasm")
        # A name the program no longer has (a function renamed or gone since the list was made)
        # only leaves one function less in the first part: binaryen's warnings about it are kept
        # out of the build's output.
        split = subprocess.run(["wasm-split", whole, "--keep-funcs=@" + keep, "-o1", first,
                                "-o2", second, "--export-prefix=%",
                                "--placeholder-namespace=placeholder",
                                "--import-namespace=primary"] + FEATURES,
                               capture_output=True, text=True)
        for line in (split.stdout + split.stderr).splitlines():
            if not (line.startswith("warning: function ") and line.endswith(" does not exist")):
                print(line, file=sys.stderr)
        if split.returncode:
            sys.exit("split-program: wasm-split failed")
        for source, target in ((first, program), (second, rest)):
            subprocess.run(["wasm-opt", source, "--strip-debug", "-o", target] + FEATURES,
                           check=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
