#!/usr/bin/python3
"""Splits a TrueType font in two by the characters it maps, for the web, as the `unicode-range`s
of the style sheet's faces say: the part every page needs at once (the characters of the
program's own texts), and the part a browser fetches only for text that has its characters, the
faces whose file is *-more.woff2 (every other character). The two ranges must not overlap and
must take in every character together. Hinting, metrics and layout rules stay as they are.

    tools/split_font.py font.ttf first.ttf apart.ttf style.css"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def ranges_of(style, apart):
    """The ranges of the faces kept apart (or of the others), as the style sheet gives them."""
    found = set()
    for face in re.findall(r"@font-face\s*{([^}]*)}", style):
        if ("-more.woff2" in face) == apart:
            found.add(re.search(r"unicode-range:\s*([^;]+);", face).group(1))
    if len(found) != 1:
        raise SystemExit("the style sheet's faces %s name %d different ranges"
                         % ("apart" if apart else "first", len(found)))
    ranges = []
    for item in found.pop().split(","):
        low, _, high = item.strip()[2:].partition("-")
        ranges.append((int(low, 16), int(high or low, 16)))
    return ranges


def within(c, ranges):
    return any(low <= c <= high for low, high in ranges)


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
        text = f.read()
    ranges_first, ranges_apart = ranges_of(text, False), ranges_of(text, True)
    characters = TTFont(source).getBestCmap().keys()
    both = [c for c in characters if within(c, ranges_first) and within(c, ranges_apart)]
    neither = [c for c in characters if not within(c, ranges_first) and not within(c, ranges_apart)]
    if both or neither:
        raise SystemExit("the style sheet's ranges overlap at %s and leave out %s"
                         % (["U+%X" % c for c in both[:5]], ["U+%X" % c for c in neither[:5]]))
    part(source, sorted(c for c in characters if within(c, ranges_first)), first)
    part(source, sorted(c for c in characters if within(c, ranges_apart)), apart)


if __name__ == "__main__":
    main(*sys.argv[1:])
