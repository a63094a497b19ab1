#!/usr/bin/env bash
# Renders every picture in this folder from its SVG source. The outputs are committed, so the
# build itself never needs these tools.
#
# Only files that are missing are written: a committed file stays byte for byte as it is, because
# another version of these tools encodes the same drawing to other bytes, and the program, its site
# and its installers would all change with it. After editing an SVG, name the files to render again:
#     bash render.sh banner.jpg banner@2x.jpg
# A file made of others (icon.ico) is only made again when it is named too.
#
# Needs: rsvg-convert (librsvg2-bin), ImageMagick's convert, optipng, icotool (icoutils), and
# fonts-dejavu-core for the texts in the drawings.
set -euo pipefail

cd "$(dirname "$0")"

for tool in rsvg-convert convert optipng icotool; do
    command -v "$tool" >/dev/null || {
        echo "render.sh: $tool not found (apt-get install librsvg2-bin imagemagick optipng icoutils fonts-dejavu-core)" >&2
        exit 1
    }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

again=("$@")
known=()

# due FILE: whether to write FILE, that is, it is missing or was named on the command line.
due() {
    known+=("$1")
    [[ -e $1 ]] || return 0
    local name
    for name in "${again[@]}"; do
        [[ $name == "$1" ]] && return 0
    done
    return 1
}

# The name of a picture at a screen's scale: banner.jpg, banner@2x.jpg, banner@3x.jpg.
scaled() {
    local name=$1 scale=$2 ext=$3
    if ((scale == 1)); then echo "$name.$ext"; else echo "$name@${scale}x.$ext"; fi
}

# Recompresses a PNG without touching its pixels or its 8-bit RGBA layout, which every decoder
# of the three backends reads.
squeeze() {
    optipng -quiet -nx "$1"
}

# Light grey matches the button face the pictures sit on; JPEG has no transparency.
face='#f0f0f0'

# jpeg NAME WIDTH HEIGHT BACKGROUND QUALITY-1x [QUALITY-2x [QUALITY-3x]], the sizes those of 1x,
# one file for each quality given. A 2x or 3x quality is the lowest at which the luma SSIM against
# the lossless render is still at least what the 1x file keeps at its quality: the same look, from
# fewer bytes, because the same drawing spread over more pixels has less detail in each 8 x 8 block.
jpeg() {
    local name=$1 w=$2 h=$3 bg=$4 scale=1 out
    shift 4
    for quality in "$@"; do
        out=$(scaled "$name" "$scale" jpg)
        if due "$out"; then
            rsvg-convert -w $((w * scale)) -h $((h * scale)) "$name.svg" -o "$work/$out.png"
            # Baseline (non-progressive) 8-bit YCbCr without metadata, so any libjpeg reads it.
            convert "$work/$out.png" -background "$bg" -flatten -alpha off -colorspace sRGB -type TrueColor \
                -interlace none -sampling-factor 2x2 -strip -quality "$quality" "$out"
            echo "$out"
        fi
        scale=$((scale + 1))
    done
}

# A denser file only where a screen would show it: the banner is drawn at 546 x 81 (at most
# 960 x 143), so its 2x serves screens up to 3.5 times as dense; the breaker is drawn at 102 x 213
# from 403 x 800, which its 1x file covers up to 3.75; the multicore's 2x, drawn at 3x, differs
# from a 3x file by 1.7 levels, what the 2x differs by at 2x (a 3x of 40 KB would show nothing).
jpeg banner      960 143 '#050a16' 88 82
jpeg cable       150  93 "$face"   90 86 83
jpeg breaker     403 800 "$face"   88
jpeg multicore   194 259 "$face"   90 86
jpeg instruments 135 198 "$face"   90 89 86

# The glyph is in the program, which every first visit fetches before its first paint: a 3x one
# (4.6 KB) would sharpen it on 3x phones only (3.4 levels from a 3x rendering drawn from the 2x,
# 1.3 for the 2x at 2x), so it stops at 2x.
for scale in 1 2; do
    out=$(scaled glyph "$scale" png)
    if due "$out"; then
        rsvg-convert -w $((45 * scale)) -h $((43 * scale)) glyph.svg -o "$out"
        squeeze "$out"
        echo "$out"
    fi
done

# icon SIZE DRAWING
icon() {
    local out=icon-$1.png
    if due "$out"; then
        rsvg-convert -w "$1" -h "$1" "$2" -o "$out"
        squeeze "$out"
        echo "$out"
    fi
}

# Windows asks for 16, 20, 24, 32, 40, 48, 64 and 256, Debian's hicolor theme for 16, 22, 24, 32,
# 48, 64, 128, 256 and 512, the browser for 16, 32, 192 and 512.
# Up to 24 px the pixel-aligned drawing: the big one's keys, outlines and ohm sign fall between
# pixels there and go grey, while the small one stays hard-edged when scaled by 1.25 to 1.5.
for s in 16 20 22 24; do
    icon "$s" icon-small.svg
done
for s in 32 40 48 64 128 192 256 512; do
    icon "$s" icon.svg
done

# The maskable one keeps the drawing inside the middle 80 % that every mask shape leaves, on the
# banner's night blue.
if due icon-maskable-512.png; then
    rsvg-convert -w 360 -h 360 icon.svg -o "$work/maskable.png"
    convert -size 512x512 xc:'#050a16' "$work/maskable.png" -gravity center -composite -strip \
        icon-maskable-512.png
    squeeze icon-maskable-512.png
    echo icon-maskable-512.png
fi

# ico NAME SIZE...: a full-colour frame at each size, the 256 px one as PNG (what Windows reads at
# that size since Vista, a twelfth of the bitmap), and 256- and 16-colour frames at 16 and 32 for
# old displays and shells. The palette frames' alpha becomes the 1-bit mask, so cut it hard first
# instead of leaving half-transparent edge pixels to chance; icotool's -b sets the least depth, so
# the 16 px drawing's few colours still get an 8-bit frame.
ico() {
    local out=$1 s full=() large=()
    shift
    due "$out" || return 0
    for s in "$@"; do
        if ((s == 256)); then large=(-r icon-256.png); else full+=("icon-$s.png"); fi
    done
    for s in 16 32; do
        convert "icon-$s.png" -channel A -threshold 50% +channel -dither None -colors 256 "$work/$s-256.png"
        convert "icon-$s.png" -channel A -threshold 50% +channel -dither None -colors 16 "$work/$s-16.png"
    done
    icotool -c -o "$out" -b 32 "${full[@]}" "${large[@]}" \
        -b 8 "$work/16-256.png" "$work/32-256.png" -b 4 "$work/16-16.png" "$work/32-16.png"
    echo "$out"
}

# Every size Windows asks for.
ico icon.ico 16 20 24 32 40 48 64 256

for name in "${again[@]}"; do
    for file in "${known[@]}"; do
        [[ $name == "$file" ]] && continue 2
    done
    echo "render.sh: $name is not one of the files this renders" >&2
    exit 1
done
