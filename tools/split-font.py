#!/usr/bin/python3
"""Splits a TrueType font in two by the characters it maps, for the web: the Latin part every
page needs at once (everything but the scripts below), and the Cyrillic and Arabic part, which a
browser fetches only for text that has such characters (the style sheet names both with the same
ranges as SCRIPTS_APART, in unicode-range). Hinting, metrics and layout rules stay as they are.

    tools/split-font.py font.ttf latin.ttf apart.ttf"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SCRIPTS_APART = ((0x0400, 0x04FF), (0x0600, 0x06FF), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF))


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


def main(source, latin, apart):
    characters = TTFont(source).getBestCmap().keys()
    inside = [c for c in characters if any(low <= c <= high for low, high in SCRIPTS_APART)]
    part(source, [c for c in characters if c not in set(inside)], latin)
    part(source, inside, apart)


if __name__ == "__main__":
    main(*sys.argv[1:])
