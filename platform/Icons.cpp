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
    std::vector<Extent> sizes;
    sizes.reserve(images.size());
    for (const TPngImage& image : images) sizes.push_back(PngSize(image).value_or(Extent{}));
    return ChooseCovering(sizes, wanted);
}

int ChooseCovering(const std::vector<Extent>& sizes, const Extent& wanted) {
    const auto area = [](const Extent& e) { return std::int64_t{e.width} * e.height; };
    int covering = -1;
    int largest = -1;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Extent& size = sizes[i];
        if (size.width <= 0 || size.height <= 0) continue;
        const int at = static_cast<int>(i);
        if (largest == -1 || area(size) > area(sizes[static_cast<std::size_t>(largest)]))
            largest = at;
        const bool covers = size.width >= wanted.width && size.height >= wanted.height;
        if (covers &&
            (covering == -1 || area(size) < area(sizes[static_cast<std::size_t>(covering)])))
            covering = at;
    }
    return covering != -1 ? covering : largest;
}

const TImageFile& PictureFileFor(const TJPEGImage& picture, const Extent& device) {
    std::vector<Extent> sizes{{picture.width, picture.height}};
    for (const TImageFile& file : picture.denser) sizes.push_back({file.width, file.height});
    const int chosen = ChooseCovering(sizes, device);
    return chosen <= 0 ? picture : picture.denser[static_cast<std::size_t>(chosen - 1)];
}

}  // namespace ohmira
