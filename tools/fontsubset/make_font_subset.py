#!/usr/bin/python3
"""Writes assets/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf: Debian's DejaVu Sans faces cut
down to the characters the game can show.

The game's own text is plain ASCII; Latin-1 and the common typographic marks stay so a name or a
save shown in the default font never turns into boxes. Any other character found in the game's
sources or text assets is added too, so a new line of text with one keeps working. Glyph shapes,
hinting and kerning are DejaVu's, untouched. The whole fonts are 1.4 MB; the cut is about a
tenth, which the browser build downloads before its first frame. Same input, same bytes. Needs
Debian's fonts-dejavu-core and python3-fonttools.

    /usr/bin/python3 tools/fontsubset/make_font_subset.py [OUT_DIR]
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SOURCE_DIR = '/usr/share/fonts/truetype/dejavu'
FACES = ['DejaVuSans', 'DejaVuSans-Bold']

# Printable ASCII, Latin-1's letters and signs, and the marks typed text picks up.
BASE = set(range(0x20, 0x7f)) | set(range(0xa0, 0x100)) | {
    0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2026, 0x20ac, 0x2122,
    0x2190, 0x2191, 0x2192, 0x2193, 0xfffd,
}
TEXT_FILES = ('.cpp', '.h', '.json', '.txt', '.tmx', '.tsx')


def used_characters():
    found = set()
    for top in ('src', 'assets'):
        for folder, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(TEXT_FILES):
                    continue
                with open(os.path.join(folder, name), encoding='utf-8', errors='ignore') as f:
                    found.update(ord(c) for c in f.read() if ord(c) > 0x7e)
    return found


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'assets', 'fonts')
    wanted = sorted(BASE | used_characters())
    options = subset.Options()
    options.layout_features = ['*']  # kerning and the rest, as DejaVu has them
    options.hinting = True
    options.name_IDs = ['*']         # the licence and the names stay with the font
    options.name_languages = ['*']
    options.notdef_outline = True
    options.recalc_timestamp = False  # the same bytes on every run
    options.drop_tables += ['FFTM']
    for face in FACES:
        font = TTFont(os.path.join(SOURCE_DIR, face + '.ttf'), recalcTimestamp=False)
        sub = subset.Subsetter(options)
        sub.populate(unicodes=wanted)
        sub.subset(font)
        path = os.path.join(out_dir, face + '.ttf')
        font.save(path)
        print(f'{path}: {len(font.getGlyphOrder())} glyphs, {os.path.getsize(path)} bytes')


if __name__ == '__main__':
    main()
