#!/bin/sh
# Runs every asset generator into a fresh folder and compares what it wrote with the committed
# assets, byte for byte: art and sound are made by our tools, so the files in assets/ must be
# exactly what the tools write today.
#   regenerate_assets.sh BUILD_DIR SOURCE_DIR
build=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0

# same GENERATED COMMITTED: one file
same() {
  if ! cmp -s "$1" "$2"; then
    echo "differs: $2 (the generator wrote $1)"
    fail=1
  fi
}
# folder TOOL COMMITTED_DIR: a generator that writes a folder; every file it writes is compared
folder() {
  mkdir -p "$out/$1"
  if ! "$build/tools/$1/$1" "$out/$1" > /dev/null; then echo "$1 failed"; fail=1; return; fi
  for f in "$out/$1"/*; do same "$f" "$2/$(basename "$f")"; done
}
# single TOOL COMMITTED_FILE [ARGS...]: a generator that writes one file
single() {
  tool=$1; committed=$2; shift 2
  if ! "$build/tools/$tool/$tool" "$out/$tool.out" "$@" > /dev/null; then echo "$tool failed"; fail=1; return; fi
  same "$out/$tool.out" "$committed"
}

a=$src/assets
folder creaturegen "$a/images/creatures"
folder hudgen "$a/images/hud"
folder mapart "$a/images/map"
folder introart "$a/images/intro"
folder mechgen "$a/images"
folder mechsound "$a/sounds"
folder menuart "$a/images/menu"
folder playergen "$a/images/player"
folder storyart "$a/images/story"
folder tilegen "$a/tilesets"
folder viewgen "$a/images"
folder soundgen "$a/sounds"
single icongen "$a/icons/spire.png"
single itemgen "$a/images/items.png"
single logogen "$a/images/logo.png"
single papergen "$a/images/paper.png" 256
single treasuregen "$a/images/treasure.png"
# fieldart writes into an asset folder's images/ and tilesets/.
mkdir -p "$out/fieldart/images" "$out/fieldart/tilesets"
if "$build/tools/fieldart/fieldart" "$out/fieldart" > /dev/null; then
  for f in images/portal.png images/decorations.png images/cloud.png tilesets/side.png; do same "$out/fieldart/$f" "$a/$f"; done
else
  echo "fieldart failed"; fail=1
fi
# The font generators are Python with fontTools (python3-fonttools).
if /usr/bin/python3 -c "import fontTools" 2> /dev/null; then
  mkdir -p "$out/fonts"
  /usr/bin/python3 "$src/tools/pixelfont/make_pixel_font.py" "$out/fonts" > /dev/null || fail=1
  /usr/bin/python3 "$src/tools/glyphfont/make_glyph_font.py" "$out/fonts/SpireGlyphs.ttf" > /dev/null || fail=1
  # The DejaVu cut is made from Debian's fonts-dejavu-core (scripts/setup installs it).
  /usr/bin/python3 "$src/tools/fontsubset/make_font_subset.py" "$out/fonts" > /dev/null || fail=1
  for f in "$out/fonts"/*; do same "$f" "$a/fonts/$(basename "$f")"; done
else
  echo "fontTools missing: the font generators were not checked"
fi
[ $fail = 0 ] && echo "every generator reproduces its committed files"
exit $fail
