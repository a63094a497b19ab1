#pragma once

// Which of the PNG images of an icon or glyph a backend draws, the same on every backend.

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

}  // namespace ohmira
