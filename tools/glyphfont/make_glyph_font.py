#!/usr/bin/python3
"""Writes assets/fonts/SpireGlyphs.ttf: the speech bubbles' pixel font.

Upper case, digits and punctuation are plain 5 x 7 pixel Latin; lower case a-z are the tower's
own glyphs, so a bubble shows the letters the player knows as capitals and the others as glyphs.
The glyphs are built from strokes on the same 5 x 7 grid by a fixed-seed generator; the output
is the same on every run. Needs Debian's python3-fonttools.

    /usr/bin/python3 tools/glyphfont/make_glyph_font.py [OUT.ttf]
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

PIXEL = 100          # font units per pixel
EM = 1000            # ten pixels: seven for a capital, a gap above and two below
ADVANCE = 6 * PIXEL  # five pixels and one of spacing

LATIN = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    'D': ["###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'G': [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    'H': ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'I': [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    'J': ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    'K': ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'N': ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'Q': [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'S': [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'V': ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    'W': ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    'X': ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    'Y': ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    'Z': ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    '0': [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    '1': ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    '2': [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    '3': ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    '4': ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    '5': ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    '6': [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    '7': ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    '8': [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    '9': [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    '.': [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
    ',': [".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."],
    '!': ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    '?': [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "'": ["..#..", "..#..", ".#...", ".....", ".....", ".....", "....."],
    '"': [".#.#.", ".#.#.", ".....", ".....", ".....", ".....", "....."],
    '-': [".....", ".....", ".....", ".###.", ".....", ".....", "....."],
    ':': [".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."],
    ';': [".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."],
    '(': ["...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."],
    ')': [".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."],
    '/': ["....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."],
    '+': [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    '=': [".....", ".....", "#####", ".....", "#####", ".....", "....."],
    '&': [".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"],
    '*': [".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."],
    '#': [".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."],
    '%': ["##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"],
    '<': ["...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."],
    '>': [".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."],
    '_': [".....", ".....", ".....", ".....", ".....", ".....", "#####"],
}


class Lcg:
    """A fixed 32-bit linear congruential generator, so every machine draws the same glyphs."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self, n):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 16) % n


# Strokes the glyphs are made of, on the 5 x 7 grid: stems, bars, hooks, rings and dots.
def stroke_cells(kind):
    s = set()
    if kind == 'stem_left':
        s |= {(0, y) for y in range(7)}
    elif kind == 'stem_mid':
        s |= {(2, y) for y in range(7)}
    elif kind == 'stem_right':
        s |= {(4, y) for y in range(7)}
    elif kind == 'bar_top':
        s |= {(x, 0) for x in range(5)}
    elif kind == 'bar_mid':
        s |= {(x, 3) for x in range(5)}
    elif kind == 'bar_low':
        s |= {(x, 6) for x in range(5)}
    elif kind == 'diag_down':
        s |= {(0, 0), (1, 1), (1, 2), (2, 3), (3, 4), (3, 5), (4, 6)}
    elif kind == 'diag_up':
        s |= {(4, 0), (3, 1), (3, 2), (2, 3), (1, 4), (1, 5), (0, 6)}
    elif kind == 'ring_top':
        s |= {(1, 0), (2, 0), (3, 0), (0, 1), (4, 1), (0, 2), (4, 2), (1, 3), (2, 3), (3, 3)}
    elif kind == 'ring_low':
        s |= {(1, 3), (2, 3), (3, 3), (0, 4), (4, 4), (0, 5), (4, 5), (1, 6), (2, 6), (3, 6)}
    elif kind == 'hook_left':
        s |= {(0, 0), (1, 0), (2, 0), (0, 1), (0, 2)}
    elif kind == 'hook_right':
        s |= {(2, 6), (3, 6), (4, 6), (4, 5), (4, 4)}
    elif kind == 'chevron':
        s |= {(0, 1), (1, 2), (2, 3), (3, 2), (4, 1)}
    elif kind == 'dot_top':
        s |= {(2, 0)}
    elif kind == 'dots_low':
        s |= {(1, 6), (3, 6)}
    elif kind == 'tick_mid':
        s |= {(3, 2), (4, 3), (3, 4)}
    return s


FRAMES = ['stem_left', 'stem_mid', 'stem_right', 'ring_top', 'ring_low', 'diag_down', 'diag_up']
MARKS = ['bar_top', 'bar_mid', 'bar_low', 'hook_left', 'hook_right', 'chevron', 'dot_top',
         'dots_low', 'tick_mid', 'ring_top', 'ring_low']


def make_glyphs():
    rng = Lcg(0x5313)
    seen = set()
    glyphs = {}
    for letter in "abcdefghijklmnopqrstuvwxyz":
        while True:
            cells = set(stroke_cells(FRAMES[rng.next(len(FRAMES))]))
            for _ in range(1 + rng.next(2)):
                cells |= stroke_cells(MARKS[rng.next(len(MARKS))])
            key = frozenset(cells)
            # A glyph should read as one sign, not a block, and differ from every other.
            if 9 <= len(cells) <= 20 and key not in seen:
                break
        seen.add(key)
        glyphs[letter] = ["".join('#' if (x, y) in cells else '.' for x in range(5))
                          for y in range(7)]
    return glyphs


def draw(rows):
    pen = TTGlyphPen(None)
    for row_index, row in enumerate(rows):
        y0 = (6 - row_index) * PIXEL
        x = 0
        while x < len(row):
            if row[x] != '#':
                x += 1
                continue
            start = x
            while x < len(row) and row[x] == '#':
                x += 1
            # Clockwise, as TrueType wants outer contours; one contour per horizontal run.
            x0, x1 = start * PIXEL, x * PIXEL
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y0 + PIXEL))
            pen.lineTo((x1, y0 + PIXEL))
            pen.lineTo((x1, y0))
            pen.closePath()
    return pen.glyph()


def build(out_path):
    bitmaps = dict(LATIN)
    bitmaps.update(make_glyphs())
    names = {c: ("uni%04X" % ord(c)) for c in bitmaps}
    order = [".notdef", "space"] + [names[c] for c in sorted(bitmaps)]

    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    cmap = {ord(' '): "space"}
    cmap.update({ord(c): names[c] for c in bitmaps})
    fb.setupCharacterMap(cmap)
    glyf = {".notdef": draw(["#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"]),
            "space": TTGlyphPen(None).glyph()}
    for c, rows in bitmaps.items():
        glyf[names[c]] = draw(rows)
    fb.setupGlyf(glyf)
    fb.setupHorizontalMetrics({n: (ADVANCE, 0) for n in order})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Spire Glyphs", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=0,
                usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.font["head"].created = fb.font["head"].modified = 0  # the same bytes on every run
    fb.save(out_path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "assets", "fonts", "SpireGlyphs.ttf")
    build(sys.argv[1] if len(sys.argv) > 1 else default)
