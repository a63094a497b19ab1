#include "platform/Resample.h"

#include <algorithm>
#include <cmath>

namespace ohmira {

namespace {

// The source pixels one target pixel takes along an axis, with their weights (summing to 1).
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> Spans(int source, int target) {
    std::vector<Span> spans(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int t = 0; t < target; ++t) {
        Span& span = spans[static_cast<std::size_t>(t)];
        if (scale >= 1.0) {
            // Shrinking: the area [t * scale, (t + 1) * scale) of the source.
            const double begin = t * scale;
            const double end = begin + scale;
            span.first = static_cast<int>(std::floor(begin));
            const int last = std::min(source - 1, static_cast<int>(std::ceil(end)) - 1);
            for (int s = span.first; s <= last; ++s) {
                const double covered = std::min(end, s + 1.0) - std::max(begin, double(s));
                span.weights.push_back(static_cast<float>(covered / scale));
            }
        } else {
            // Growing: between the two source pixels whose centres surround the target's.
            const double centre = (t + 0.5) * scale - 0.5;
            const int left = static_cast<int>(std::floor(centre));
            const auto fraction = static_cast<float>(centre - left);
            if (left < 0) {
                span.first = 0;
                span.weights = {1.0F};
            } else if (left >= source - 1) {
                span.first = source - 1;
                span.weights = {1.0F};
            } else {
                span.first = left;
                span.weights = {1.0F - fraction, fraction};
            }
        }
    }
    return spans;
}

}  // namespace

std::vector<std::uint8_t> Resample(const std::uint8_t* pixels, int width, int height, int channels,
                                   int targetWidth, int targetHeight) {
    if (pixels == nullptr || width <= 0 || height <= 0 || channels <= 0 || targetWidth <= 0 ||
        targetHeight <= 0)
        return {};
    const auto channelCount = static_cast<std::size_t>(channels);
    const auto rowOf = [channelCount](int w) { return static_cast<std::size_t>(w) * channelCount; };
    // Across first, into floats, then down.
    const std::vector<Span> across = Spans(width, targetWidth);
    std::vector<float> middle(rowOf(targetWidth) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + rowOf(width) * static_cast<std::size_t>(y);
        float* out = middle.data() + rowOf(targetWidth) * static_cast<std::size_t>(y);
        for (int x = 0; x < targetWidth; ++x) {
            const Span& span = across[static_cast<std::size_t>(x)];
            for (std::size_t c = 0; c < channelCount; ++c) {
                float sum = 0;
                for (std::size_t k = 0; k < span.weights.size(); ++k)
                    sum += span.weights[k] * in[rowOf(span.first + static_cast<int>(k)) + c];
                out[rowOf(x) + c] = sum;
            }
        }
    }
    const std::vector<Span> down = Spans(height, targetHeight);
    std::vector<std::uint8_t> result(rowOf(targetWidth) * static_cast<std::size_t>(targetHeight));
    for (int y = 0; y < targetHeight; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        std::uint8_t* out = result.data() + rowOf(targetWidth) * static_cast<std::size_t>(y);
        for (std::size_t i = 0; i < rowOf(targetWidth); ++i) {
            float sum = 0;
            for (std::size_t k = 0; k < span.weights.size(); ++k) {
                sum += span.weights[k] *
                       middle[rowOf(targetWidth) *
                                  static_cast<std::size_t>(span.first + static_cast<int>(k)) +
                              i];
            }
            out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
    return result;
}

}  // namespace ohmira
