#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can show, for the browser build.

The characters come from the texts the game draws plus whole blocks that names and messages
may use (ASCII, kana, full-width forms). The program's own texts (its sources) go into every
font; the question sets and the help file only into the faces that draw them (the Gothic ones),
which keeps the Mincho faces, used for titles, names and the kana keyboard, small. The
characters FreeType's autohinter measures a font by are kept too, so every kept glyph is hinted
exactly as with the whole font.

    subset-fonts.py --out DIR --freetype-src DIR --program-text FILE... --content-text FILE...
                    --font OUT=FILE[:program]...
"""
import argparse
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Blocks a name, a number or a message can be made of.
BLOCKS = [
    (0x20, 0x7E),      # ASCII
    (0xA0, 0xFF),      # Latin-1 (the copyright sign, the multiplication sign)
    (0x2010, 0x2027),  # dashes, quotes, ellipsis
    (0x2190, 0x21FF),  # arrows
    (0x2460, 0x2473),  # circled numbers
    (0x25A0, 0x25FF),  # squares, triangles, circles
    (0x2605, 0x2606),  # stars
    (0x3000, 0x303F),  # CJK punctuation
    (0x3041, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0xFF01, 0xFF9F),  # full-width ASCII and half-width katakana
    (0xFFE0, 0xFFE6),  # full-width signs
]


def text_characters(paths):
    chars = set()
    for path in paths:
        with open(path, "rb") as f:
            chars.update(f.read().decode("utf-8", errors="ignore"))
    return {ord(c) for c in chars if ord(c) >= 0x20}


def autohinter_characters(freetype_src):
    """Every character in the autohinter's blue-zone and standard-character strings."""
    chars = set()
    autofit = os.path.join(freetype_src, "src", "autofit")
    for name in ("afblue.dat", "afscript.h"):
        with open(os.path.join(autofit, name), encoding="utf-8") as f:
            text = f.read()
        for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', text):
            if "\\x" in literal:
                literal = (literal.encode("latin-1", errors="ignore")
                           .decode("unicode_escape").encode("latin-1").decode("utf-8", "ignore"))
            chars.update(ord(c) for c in literal if ord(c) > 0x20)
    return chars


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--freetype-src", required=True)
    parser.add_argument("--program-text", nargs="+", default=[])
    parser.add_argument("--content-text", nargs="+", default=[])
    parser.add_argument("--font", nargs="+", required=True,
                        help="OUT=FILE, or OUT=FILE:program for a face that draws no content")
    args = parser.parse_args()

    program = text_characters(args.program_text)
    for lo, hi in BLOCKS:
        program.update(range(lo, hi + 1))
    everything = program | text_characters(args.content_text)
    measured = autohinter_characters(args.freetype_src)

    os.makedirs(args.out, exist_ok=True)
    for entry in args.font:
        out_name, path = entry.split("=", 1)
        wanted = everything
        if path.endswith(":program"):
            path, wanted = path[: -len(":program")], program
        options = subset.Options()
        options.hinting = True          # the bytecode the light hinting runs
        options.layout_features = ["*"]  # the shaper sees what it sees in the whole font
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.glyph_names = False
        options.drop_tables = []
        font = TTFont(path, lazy=False)
        cmap = font.getBestCmap()
        # The autohinter gives a glyph the style of the first script that claims one of its
        # characters: a glyph shared by a kept and a dropped character (a full-width macron that
        # is also the overline) keeps all of them, so it is claimed as in the whole font.
        kept_glyphs = {cmap[c] for c in wanted | measured if c in cmap}
        kept = sorted(c for c, glyph in cmap.items() if glyph in kept_glyphs)
        drawn = "".join(chr(c) for c in sorted(wanted) if c in cmap)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=kept)
        subsetter.subset(font)
        target = os.path.join(args.out, out_name)
        font.save(target)
        # What the game may draw with this face, for check-subset.
        with open(target + ".chars", "w", encoding="utf-8") as f:
            f.write(drawn)
        print(f"{out_name}: {len(kept)} characters, {os.path.getsize(target)} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
