#!/usr/bin/python3
"""The fonts' first part, the one a page fetches at once, holds every character the program
writes itself, as the style sheet's ranges give it (tools/split_font.py cuts the fonts by them):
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


def split_font(root):
    """tools/split_font.py, whose reading of the style sheet's ranges this checks against."""
    sys.path.insert(0, os.path.join(root, "tools"))
    import split_font as module
    return module


def main(root):
    fonts = split_font(root)
    with open(os.path.join(root, "platform/web/site/ohmira.css"), encoding="utf-8") as f:
        ranges = fonts.ranges_of(f.read(), apart=False)
    # Line breaks too: a browser may look for them in the font (Firefox does).
    needed = {chr(c): "numbers and the printable ASCII" for c in range(0x20, 0x7F)}
    needed.update({c: "line breaks in texts" for c in "\t\n\r"})
    sources = [path for folder in ("ui", "core", "platform", "platform/web")
               for pattern in ("*.cpp", "*.h")
               for path in glob.glob(os.path.join(root, folder, pattern))]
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
    missing = {c: where for c, where in needed.items() if not fonts.within(ord(c), ranges)}
    for character, where in sorted(missing.items()):
        print("FAIL: U+%04X %r (%s) is not in the fonts' first part"
              % (ord(character), character, where))
    if missing:
        sys.exit(1)
    print("ok:   %d characters of the program's texts, all in the fonts' first part (%d sources)"
          % (len(needed), len(sources)))


if __name__ == "__main__":
    main(sys.argv[1])
