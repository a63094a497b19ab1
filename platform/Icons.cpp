#include "platform/Icons.h"

#include <cstdint>
#include <cstring>

namespace ohmira {

std::optional<Extent> PngSize(const TPngImage& png) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.data == nullptr || png.size < 24 ||
        std::memcmp(png.data, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(png.data + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const auto word = [&png](std::size_t at) {
        return std::uint32_t{png.data[at]} << 24 | std::uint32_t{png.data[at + 1]} << 16 |
               std::uint32_t{png.data[at + 2]} << 8 | std::uint32_t{png.data[at + 3]};
    };
    const std::uint32_t width = word(16);
    const std::uint32_t height = word(20);
    constexpr auto kLargest = static_cast<std::uint32_t>(kLargestIconSide);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return Extent{static_cast<int>(width), static_cast<int>(height)};
}

bool PngWhole(const TPngImage& png) {
    static constexpr unsigned char kEnd[] = {0,   0,   0,    0,    'I',  'E',
                                             'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return PngSize(png) && png.size >= 24 + sizeof kEnd &&
           std::memcmp(png.data + png.size - sizeof kEnd, kEnd, sizeof kEnd) == 0;
}

int ChooseIcon(const std::vector<TPngImage>& images, const Extent& wanted) {
    const auto area = [](const Extent& e) { return std::int64_t{e.width} * e.height; };
    int covering = -1;
    int largest = -1;
    Extent coveringSize;
    Extent largestSize;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::optional<Extent> size = PngSize(images[i]);
        if (!size) continue;
        if (largest == -1 || area(*size) > area(largestSize)) {
            largest = static_cast<int>(i);
            largestSize = *size;
        }
        const bool covers = size->width >= wanted.width && size->height >= wanted.height;
        if (covers && (covering == -1 || area(*size) < area(coveringSize))) {
            covering = static_cast<int>(i);
            coveringSize = *size;
        }
    }
    return covering != -1 ? covering : largest;
}

}  // namespace ohmira
