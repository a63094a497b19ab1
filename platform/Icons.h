#pragma once

// Which of the images of an icon, a glyph or a picture a backend draws, the same on every
// backend: the smallest that covers the device pixels it fills, scaled down, never up.

#include <optional>
#include <vector>

#include "platform/Layout.h"
#include "platform/Types.h"

namespace ohmira {

// The largest side an icon or glyph image may have: it bounds what one decoded image can take
// (64 MiB at 4 bytes a pixel), far above any icon a system asks for.
inline constexpr int kLargestIconSide = 4096;

// A PNG's width and height, read from its header; nothing for data that is no PNG, or whose
// sides are zero or larger than the bound above.
std::optional<Extent> PngSize(const TPngImage& png);

// Whether the data runs to a PNG's last chunk (IEND): a backend whose toolkit shows what it can
// of a cut picture draws none that is not whole.
bool PngWhole(const TPngImage& png);

// The image to draw at the wanted size: the smallest that covers it on both sides, else the
// largest; -1 when none is a readable PNG. Area decides between sizes.
//
//   16 x 16, 32 x 32, 48 x 48 for 32 x 32 -> the 32    for 24 x 24 -> the 32
//   for 64 x 64 -> the 48 (none covers)    a 64 x 16 and a 32 x 32 for 32 x 32 -> the 32
int ChooseIcon(const std::vector<TPngImage>& images, const Extent& wanted);

// The same rule over sizes alone (an empty size is none).
int ChooseCovering(const std::vector<Extent>& sizes, const Extent& wanted);

// The file of a picture to draw a box of that many device pixels from. The layout's size of a
// picture is its 96 dpi file's; a denser file only fills the box with more pixels.
//
//   the cable (150 x 93, 300 x 186, 450 x 279) drawn 150 x 93:  at 1 -> the first, at 1.5 and
//   2 -> the 300 x 186, at 3 -> the 450 x 279, at 4 -> the 450 x 279 (the densest there is)
//   the banner (960 x 143, 1920 x 286) drawn 546 x 81: at 1 -> the first, at 2 and 3 -> the second
const TImageFile& PictureFileFor(const TJPEGImage& picture, const Extent& device);

}  // namespace ohmira
