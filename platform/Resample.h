#pragma once

// Smooth scaling of decoded pixels, for a backend whose toolkit has none of its own: shrinking
// averages the source area each target pixel covers; growing interpolates between the nearest
// source pixels.
//
//   a 4 x 1 row 0 0 255 255 shrunk to 2 x 1     -> 0 255
//   a 2 x 1 row 0 255 grown to 4 x 1            -> 0 64 191 255

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ohmira {

// `channels` bytes a pixel, rows top to bottom without padding. An empty source or target gives
// an empty result.
std::vector<std::uint8_t> Resample(const std::uint8_t* pixels, int width, int height, int channels,
                                   int targetWidth, int targetHeight);

}  // namespace ohmira
