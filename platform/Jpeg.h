#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ohmira {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

// Decodes JPEG data; nothing, never an exit, for data that is not a readable JPEG.
std::optional<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size);

}  // namespace ohmira
