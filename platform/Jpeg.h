#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Layout.h"

namespace ohmira {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

// Decodes JPEG data; nothing, never an exit, for data that is not a readable JPEG.
std::optional<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size);

// A JPEG's width and height, from its frame header, without decoding it (for a backend whose
// toolkit decodes); nothing for data that has no frame header before its end.
//
//   the banner -> 960 x 143      "\xFF\xD8" alone -> nothing      PNG data -> nothing
std::optional<Extent> JpegSize(const std::uint8_t* data, std::size_t size);

}  // namespace ohmira
