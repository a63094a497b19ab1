#!/usr/bin/python3
"""Splits a TrueType font in two by the characters it maps, for the web: the part every page
needs at once, and the part a browser fetches only for text that has its characters, which are
those of the `unicode-range` of the style sheet's faces whose file is *-cyrillic-arabic.woff2
(the Cyrillic and Arabic letters). Hinting, metrics and layout rules stay as they are.

    tools/split-font.py font.ttf first.ttf apart.ttf style.css"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def ranges_apart(style):
    """The ranges of the faces kept apart, as the style sheet gives them to the browser."""
    found = set()
    for face in re.findall(r"@font-face\s*{([^}]*)}", style):
        if "-cyrillic-arabic.woff2" in face:
            found.add(re.search(r"unicode-range:\s*([^;]+);", face).group(1))
    if len(found) != 1:
        raise SystemExit("the style sheet's faces apart name %d different ranges" % len(found))
    ranges = []
    for item in found.pop().split(","):
        low, _, high = item.strip()[2:].partition("-")
        ranges.append((int(low, 16), int(high or low, 16)))
    return ranges


def part(source, characters, target):
    font = TTFont(source, recalcTimestamp=False)  # the source's date: the same file every build
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # the font editor's timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    font.save(target)


def main(source, first, apart, style):
    with open(style, encoding="utf-8") as f:
        ranges = ranges_apart(f.read())
    characters = TTFont(source).getBestCmap().keys()
    inside = {c for c in characters if any(low <= c <= high for low, high in ranges)}
    part(source, [c for c in characters if c not in inside], first)
    part(source, sorted(inside), apart)


if __name__ == "__main__":
    main(*sys.argv[1:])
