#!/usr/bin/python3
"""Writes assets/fonts/SpirePixel.ttf and SpirePixel-Bold.ttf: the game's Latin pixel font for the
HUD, the menus and the popups.

Every glyph is drawn on a grid of pixels, 7 above the baseline and 2 below, each pixel a square of
100 font units, so a text at a size that is a multiple of 10 draws each font pixel as a whole
number of screen pixels. The bold face widens every stem by one pixel to the right, as pixel
fonts do, without closing a counter. The output depends on nothing but this file. Needs Debian's python3-fonttools.

    /usr/bin/python3 tools/pixelfont/make_pixel_font.py [OUT_DIR]
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

PIXEL = 100
EM = 1000      # ten pixels: seven above the baseline, two below, one of line gap
ASCENT = 800   # one pixel over the capitals, for accents and the line's air
DESCENT = 200

# Rows from the top of the capitals (row 0) down; rows 7 and 8 hang below the baseline.
G = {
    'A': [".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    'B': ["###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."],
    'C': [".###", "#...", "#...", "#...", "#...", "#...", ".###"],
    'D': ["###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."],
    'E': ["####", "#...", "#...", "###.", "#...", "#...", "####"],
    'F': ["####", "#...", "#...", "###.", "#...", "#...", "#..."],
    'G': [".###", "#...", "#...", "#.##", "#..#", "#..#", ".###"],
    'H': ["#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    'I': ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    'J': ["..##", "...#", "...#", "...#", "...#", "#..#", ".##."],
    'K': ["#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"],
    'L': ["#...", "#...", "#...", "#...", "#...", "#...", "####"],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'N': ["#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"],
    'O': [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    'P': ["###.", "#..#", "#..#", "###.", "#...", "#...", "#..."],
    'Q': [".##.", "#..#", "#..#", "#..#", "#..#", "#.#.", ".#.#"],
    'R': ["###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"],
    'S': [".###", "#...", "#...", ".##.", "...#", "...#", "###."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    'V': ["#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."],
    'W': ["#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    'X': ["#..#", "#..#", ".##.", ".##.", "#..#", "#..#", "#..#"],
    'Y': ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    'Z': ["####", "...#", "..#.", ".#..", "#...", "#...", "####"],
    'a': ["....", "....", ".###", "#..#", "#..#", "#..#", ".###"],
    'b': ["#...", "#...", "###.", "#..#", "#..#", "#..#", "###."],
    'c': ["...", "...", ".##", "#..", "#..", "#..", ".##"],
    'd': ["...#", "...#", ".###", "#..#", "#..#", "#..#", ".###"],
    'e': ["....", "....", ".##.", "#..#", "####", "#...", ".###"],
    'f': [".##", "#..", "###", "#..", "#..", "#..", "#.."],
    'g': ["....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", ".##."],
    'h': ["#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#"],
    'i': ["#", ".", "#", "#", "#", "#", "#"],
    'j': ["..#", "...", "..#", "..#", "..#", "..#", "..#", "..#", "##."],
    'k': ["#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"],
    'l': ["#.", "#.", "#.", "#.", "#.", "#.", ".#"],
    'm': [".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    'n': ["....", "....", "###.", "#..#", "#..#", "#..#", "#..#"],
    'o': ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##."],
    'p': ["....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."],
    'q': ["....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "...#"],
    'r': ["...", "...", "#.#", "##.", "#..", "#..", "#.."],
    's': ["...", "...", ".##", "#..", ".#.", "..#", "##."],
    't': ["#..", "#..", "###", "#..", "#..", "#..", ".##"],
    'u': ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###"],
    'v': ["...", "...", "#.#", "#.#", "#.#", "#.#", ".#."],
    'w': [".....", ".....", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    'x': ["...", "...", "#.#", "#.#", ".#.", "#.#", "#.#"],
    'y': ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", ".##."],
    'z': ["...", "...", "###", "..#", ".#.", "#..", "###"],
    '0': [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    '1': [".#", "##", ".#", ".#", ".#", ".#", ".#"],
    '2': [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],
    '3': ["###.", "...#", "...#", ".##.", "...#", "...#", "###."],
    '4': ["..##", ".#.#", "#..#", "####", "...#", "...#", "...#"],
    '5': ["####", "#...", "###.", "...#", "...#", "#..#", ".##."],
    '6': [".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."],
    '7': ["####", "...#", "...#", "..#.", ".#..", ".#..", ".#.."],
    '8': [".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."],
    '9': [".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."],
    '.': [".", ".", ".", ".", ".", ".", "#"],
    ',': [".", ".", ".", ".", ".", ".", "#", "#"],
    ':': [".", ".", "#", ".", ".", ".", "#"],
    ';': [".", ".", "#", ".", ".", ".", "#", "#"],
    '!': ["#", "#", "#", "#", "#", ".", "#"],
    '?': [".##.", "#..#", "...#", "..#.", ".#..", "....", ".#.."],
    "'": ["#", "#", ".", ".", ".", ".", "."],
    '"': ["#.#", "#.#", "...", "...", "...", "...", "..."],
    '-': ["...", "...", "...", "###", "...", "...", "..."],
    '+': ["...", "...", ".#.", "###", ".#.", "...", "..."],
    '=': ["...", "...", "###", "...", "###", "...", "..."],
    '/': ["...#", "...#", "..#.", ".#..", ".#..", "#...", "#..."],
    '(': [".#", "#.", "#.", "#.", "#.", "#.", ".#"],
    ')': ["#.", ".#", ".#", ".#", ".#", ".#", "#."],
    '%': ["#..#", "...#", "..#.", ".#..", ".#..", "#...", "#..#"],
    '&': [".#..", "#.#.", "#.#.", ".#..", "#.##", "#..#", ".##."],
    '#': [".#.#.", "#####", ".#.#.", ".#.#.", ".#.#.", "#####", ".#.#."],
    '*': ["...", "#.#", ".#.", "#.#", "...", "...", "..."],
    '<': ["...", "..#", ".#.", "#..", ".#.", "..#", "..."],
    '>': ["...", "#..", ".#.", "..#", ".#.", "#..", "..."],
    '_': ["....", "....", "....", "....", "....", "....", "....", "####"],
    'x2': [],
}
del G['x2']
# A heart and a crossed x for counters ("♥ 3", "× 2").
G['\u2665'] = [".....", "##.##", "#####", "#####", ".###.", "..#..", "....."]
G['\u00d7'] = ["...", "...", "#.#", ".#.", "#.#", "...", "..."]


def bolden(rows):
    """Every pixel doubled to the right, except into a one-pixel gap before another stem: an N or
    a 0 keeps its counters."""
    width = max(len(r) for r in rows) + 1
    out = []
    for r in rows:
        r = r.ljust(width, '.')
        on = lambda x: 0 <= x < len(r) and r[x] == '#'
        out.append("".join('#' if on(x) or (on(x - 1) and not on(x + 1)) else '.' for x in range(width)))
    return out


def glyph_of(rows):
    pen = TTGlyphPen(None)
    for y, row in enumerate(rows):
        top = (7 - y) * PIXEL  # row 0's top edge is the capitals' height
        x = 0
        while x < len(row):
            if row[x] != '#':
                x += 1
                continue
            start = x
            while x < len(row) and row[x] == '#':
                x += 1
            # One rectangle per run of pixels, drawn clockwise as TrueType wants outer contours.
            pen.moveTo((start * PIXEL, top - PIXEL))
            pen.lineTo((start * PIXEL, top))
            pen.lineTo((x * PIXEL, top))
            pen.lineTo((x * PIXEL, top - PIXEL))
            pen.closePath()
    return pen.glyph()


def build(path, bold):
    names = ['.notdef', 'space'] + ['g%04x' % ord(c) for c in G]
    glyphs = {'.notdef': glyph_of(["###", "#.#", "#.#", "#.#", "#.#", "#.#", "###"]), 'space': TTGlyphPen(None).glyph()}
    metrics = {'.notdef': (4 * PIXEL, 0), 'space': ((4 if bold else 3) * PIXEL, 0)}
    cmap = {32: 'space', 0xA0: 'space'}
    for c, rows in G.items():
        rows = bolden(rows) if bold else rows
        name = 'g%04x' % ord(c)
        glyphs[name] = glyph_of(rows)
        width = max(len(r) for r in rows)
        metrics[name] = ((width + 1) * PIXEL, 0)  # one pixel between letters
        cmap[ord(c)] = name
    family = "Spire Pixel"
    style = "Bold" if bold else "Regular"
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({"familyName": family, "styleName": style})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0, usWinAscent=ASCENT,
                usWinDescent=DESCENT, fsSelection=0x20 if bold else 0x40, usWeightClass=700 if bold else 400)
    fb.setupPost()
    fb.setupHead(unitsPerEm=EM, created=0, modified=0, macStyle=1 if bold else 0)  # fixed dates: the same bytes on every run
    fb.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "fonts")
    build(os.path.join(out, "SpirePixel.ttf"), False)
    build(os.path.join(out, "SpirePixel-Bold.ttf"), True)


if __name__ == "__main__":
    main()
