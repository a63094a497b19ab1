#!/usr/bin/python3
"""The fonts' first part, the one a page fetches at once, holds every character the program
writes itself, as the style sheet's ranges give it (tools/split-font.py cuts the fonts by them):
the texts of ui/, of the core and of the window layer (the string literals of their sources, the
list entries and the messages among them), the page's own text, and every number FormatReal and
FormatInteger can write with either decimal mark, which are printable ASCII, and the line breaks
of the texts. Anything else (what
the user types, which a box may echo) is the second part's.

    font_ranges.py SOURCE-TREE"""
import glob
import os
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r"//[^\n]*")


def first_ranges(style):
    found = {re.search(r"unicode-range:\s*([^;]+);", face).group(1)
             for face in re.findall(r"@font-face\s*{([^}]*)}", style) if "-more.woff2" not in face}
    if len(found) != 1:
        sys.exit("FAIL: the first faces name %d different ranges" % len(found))
    ranges = []
    for item in found.pop().split(","):
        low, _, high = item.strip()[2:].partition("-")
        ranges.append((int(low, 16), int(high or low, 16)))
    return ranges


def main(root):
    with open(os.path.join(root, "platform/web/site/ohmira.css"), encoding="utf-8") as f:
        ranges = first_ranges(f.read())
    # Line breaks too: a browser may look for them in the font (Firefox does).
    needed = {chr(c): "numbers and the printable ASCII" for c in range(0x20, 0x7F)}
    needed.update({c: "line breaks in texts" for c in "\t\n\r"})
    sources = [path for folder in ("ui", "core", "platform", "platform/web")
               for pattern in ("*.cpp", "*.h") for path in glob.glob(os.path.join(root, folder, pattern))]
    for path in sorted(sources):
        with open(path, encoding="utf-8") as f:
            text = COMMENT.sub("", f.read())
        for literal in LITERAL.findall(text):
            for character in literal:
                needed.setdefault(character, os.path.relpath(path, root))
    with open(os.path.join(root, "platform/web/site/index.html"), encoding="utf-8") as f:
        for character in re.sub(r"<[^>]*>", "", f.read()):
            if character not in "\n\t":
                needed.setdefault(character, "index.html")
    missing = {c: where for c, where in needed.items()
               if not any(low <= ord(c) <= high for low, high in ranges)}
    for character, where in sorted(missing.items()):
        print("FAIL: U+%04X %r (%s) is not in the fonts' first part" % (ord(character), character, where))
    if missing:
        sys.exit(1)
    print("ok:   %d characters of the program's texts, all in the fonts' first part (%d sources)"
          % (len(needed), len(sources)))


if __name__ == "__main__":
    main(sys.argv[1])
