#!/usr/bin/env bash
# Renders every picture in this folder from its SVG source. The outputs are committed,
# so the build itself never needs rsvg-convert or ImageMagick; rerun this after editing an SVG.
# Needs: rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail

cd "$(dirname "$0")"

for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null || { echo "render.sh: $tool not found (apt-get install librsvg2-bin imagemagick)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Light grey matches the button face the pictures sit on; JPEG has no transparency.
face='#f0f0f0'

# jpeg NAME WIDTH HEIGHT BACKGROUND QUALITY
jpeg() {
    local name=$1 w=$2 h=$3 bg=$4 q=$5
    rsvg-convert -w "$w" -h "$h" "$name.svg" -o "$work/$name.png"
    # Baseline (non-progressive) 8-bit YCbCr without metadata, so any libjpeg reads it.
    convert "$work/$name.png" -background "$bg" -flatten -alpha off -colorspace sRGB -type TrueColor \
        -interlace none -sampling-factor 2x2 -strip -quality "$q" "$name.jpg"
    echo "$name.jpg"
}

jpeg banner      960 143 '#050a16' 88
jpeg cable       150  93 "$face"   90
jpeg breaker     403 800 "$face"   88
jpeg multicore   194 259 "$face"   90
jpeg instruments 135 198 "$face"   90

rsvg-convert -w 45 -h 43 glyph.svg -o glyph.png
echo glyph.png

# 16 px has its own pixel-aligned drawing; the big drawing blurs into mush at that size.
rsvg-convert -w 16 -h 16 icon-small.svg -o icon-16.png
for s in 32 48 256; do
    rsvg-convert -w "$s" -h "$s" icon.svg -o "icon-$s.png"
done
echo icon-16.png icon-32.png icon-48.png icon-256.png

# The browser program's icons for a phone's home screen. The maskable one keeps the drawing
# inside the middle 80 % that every mask shape leaves, on the banner's night blue.
for s in 192 512; do
    rsvg-convert -w "$s" -h "$s" icon.svg -o "icon-$s.png"
done
rsvg-convert -w 360 -h 360 icon.svg -o "$work/maskable.png"
convert -size 512x512 xc:'#050a16' "$work/maskable.png" -gravity center -composite -strip \
    icon-maskable-512.png
echo icon-192.png icon-512.png icon-maskable-512.png

# Palette frames for old displays and shells: alpha becomes the 1-bit mask, so cut it hard first
# instead of leaving half-transparent edge pixels to chance.
hard_alpha=(-channel A -threshold 50% +channel)

# 256 colours. The 16 px drawing has fewer than 16 colours, and ImageMagick picks the smallest bit
# depth that fits the palette, so pad the palette to 256 entries to really get an 8-bit frame.
{
    echo 'P3 256 1 255'
    convert icon-16.png -alpha off -unique-colors -depth 8 txt:- |
        sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p'
} >"$work/pal16.ppm"
used=$(($(wc -l <"$work/pal16.ppm") - 1))
# Filler entries have a green of 1 or 2, which no colour of the drawing uses, so nothing remaps onto them.
for ((i = used; i < 255; i++)); do
    echo "$((i * 4 % 256)) $((i % 2 + 1)) $((255 - i))"
done >>"$work/pal16.ppm"
echo '0 0 0' >>"$work/pal16.ppm"
# The last entry turns transparent; a palette without one would paint the background black.
convert "$work/pal16.ppm" -alpha set -fill none -draw 'color 255,0 point' "$work/pal16.png"

convert \
    icon-16.png icon-32.png icon-48.png icon-256.png \
    \( icon-16.png "${hard_alpha[@]}" -dither None -remap "$work/pal16.png" \) \
    \( icon-32.png "${hard_alpha[@]}" -dither None -colors 256 \) \
    \( icon-16.png "${hard_alpha[@]}" -dither None -colors 16 \) \
    \( icon-32.png "${hard_alpha[@]}" -dither None -colors 16 \) \
    icon.ico
echo icon.ico
