// Every picture drawn from a file as dense as the screen, scaled down to it: what a control
// shows is close to the densest file there is, shrunk to the drawn size, where the 96 dpi file
// blown up to it is not. At 96 dpi the pictures are drawn from their 96 dpi files as before.

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "UiFixture.h"
#include "assets/Assets.h"
#include "platform/Icons.h"
#include "platform/Jpeg.h"
#include "platform/Layout.h"
#include "platform/Resample.h"

using namespace ohmira;

namespace {

class Pictures : public UiTest {};

// The mean difference of two RGB pictures of one size, in levels of 255, over every channel.
double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 255;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int{a[i]} - int{b[i]});
    return sum / static_cast<double>(a.size());
}

// The top-left width x height of RGB pixels rows of `stride` wide.
std::vector<std::uint8_t> Crop(const std::vector<std::uint8_t>& rgb, int stride, int width,
                               int height) {
    std::vector<std::uint8_t> part;
    for (int y = 0; y < height; ++y) {
        const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(y) * stride * 3;
        part.insert(part.end(), row, row + width * 3);
    }
    return part;
}

// A file scaled to the whole picture's size, cut as the control cuts it.
std::vector<std::uint8_t> Shrunk(const assets::Blob& file, const Extent& whole, int width,
                                 int height) {
    const std::optional<DecodedImage> image = DecodeJpeg(file.data, file.size);
    if (!image) return {};
    return Crop(Resample(image->rgb.data(), image->width, image->height, 3, whole.width,
                         whole.height),
                whole.width, width, height);
}

// A picture drawn from a file as dense as the screen differs from the densest file by at most
// this part of what the 96 dpi file blown up differs (the figures it prints: a half to a tenth at
// 1.5 to 3, where the renderings' own differences are a level or two).
constexpr double kSharper = 2.0 / 3;
// Drawn from one file, the toolkit's scaling and the layer's differ by this many levels at most
// (the banner's lettering, shrunk by 0.57, by 1.8).
constexpr double kScalers = 2.5;

}  // namespace

TEST_F(Pictures, EachDrawnFromAFileAsDenseAsTheScreen) {
    const struct {
        TImage TForm5::*image;
        int page;
        TPictureMode mode;
        std::vector<const assets::Blob*> files;  // the 96 dpi one first, the densest last
    } pictures[] = {
        {&TForm5::Image1, 0, TPictureMode::Proportional, {&assets::kBanner, &assets::kBanner2x}},
        {&TForm5::Image5, 0, TPictureMode::Plain,
         {&assets::kInstruments, &assets::kInstruments2x, &assets::kInstruments3x}},
        {&TForm5::Image2, 1, TPictureMode::Proportional,
         {&assets::kCable, &assets::kCable2x, &assets::kCable3x}},
        {&TForm5::Image3, 2, TPictureMode::Stretch, {&assets::kBreaker}},
        {&TForm5::Image4, 3, TPictureMode::Proportional,
         {&assets::kMulticore, &assets::kMulticore2x}},
    };
    for (const auto& picture : pictures) {
        ShowPage(picture.page);
        const TImage& image = Form().*picture.image;
        const double scale = test::DeviceScale(image);
        const assets::Blob& natural = *picture.files.front();
        const assets::Blob& densest = *picture.files.back();
        test::Pixels drawn;
        ASSERT_TRUE(test::WaitFor([&] {
            drawn = test::DrawnPixels(image);
            return drawn.width > 0;
        })) << image.Name();
        // The picture's place in the screen's pixels, from its top-left corner.
        const Extent fit = FitPictureOnScreen(picture.mode, {natural.width, natural.height},
                                              {drawn.width, drawn.height}, scale);
        const int width = std::min(fit.width, drawn.width);
        const int height = std::min(fit.height, drawn.height);
        const std::vector<std::uint8_t> shown = Crop(drawn.rgb, drawn.width, width, height);
        const std::vector<std::uint8_t> thin = Shrunk(natural, fit, width, height);
        if (natural.width >= width && natural.height >= height) {
            // The 96 dpi file is dense enough: drawn from it, as at 96 dpi.
            const double difference = MeanDifference(shown, thin);
            std::cout << image.Name() << " at " << scale << ": " << width << " x " << height
                      << " from the 96 dpi file, " << difference << " from it\n";
            EXPECT_LT(difference, kScalers) << image.Name() << " at " << scale;
            continue;
        }
        const std::vector<std::uint8_t> reference = Shrunk(densest, fit, width, height);
        const double difference = MeanDifference(shown, reference);
        const double blownUp = MeanDifference(thin, reference);
        std::cout << image.Name() << " at " << scale << ": " << width << " x " << height
                  << ", " << difference << " from the densest file, the 96 dpi file blown up "
                  << blownUp << "\n";
        EXPECT_LT(difference, kSharper * blownUp) << image.Name() << " at " << scale;
    }
}

TEST_F(Pictures, TheGlyphFromTheRenderingAsDenseAsTheScreen) {
    const double scale = test::DeviceScale(Form().BitBtn1);
    const Extent device = DevicePixels({45, 43}, scale);
    const test::Pixels glyph = test::GlyphPixels(Form().BitBtn1);
    // The screen's pixels, or past the densest rendering that rendering's, which a toolkit that
    // never enlarges an image hands over as it is.
    const bool whole = glyph.width == device.width && glyph.height == device.height;
    EXPECT_TRUE(whole || (glyph.width == 90 && glyph.height == 86 && device.width > 90))
        << glyph.width << " x " << glyph.height;
    const Extent size{glyph.width, glyph.height};
    const auto rgba = [](const assets::Blob& png, const Extent& size) {
        const test::Pixels decoded = test::PngPixels({png.data, png.size});
        return Resample(decoded.rgb.data(), decoded.width, decoded.height, 4, size.width,
                        size.height);
    };
    const double difference = MeanDifference(glyph.rgb, rgba(assets::kGlyph2x, size));
    const double blownUp =
        MeanDifference(rgba(assets::kGlyph, size), rgba(assets::kGlyph2x, size));
    std::cout << "the glyph at " << scale << ": " << difference
              << " from the densest rendering, the 96 dpi one blown up " << blownUp << "\n";
    if (scale > 1)
        EXPECT_LT(difference, kSharper * blownUp);
    else
        EXPECT_LT(MeanDifference(glyph.rgb, rgba(assets::kGlyph, size)), kScalers);
}
