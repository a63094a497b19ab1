// Pictures, glyphs and window icons: decoded pixels into bitmaps and icons of the DPI's size.

#include <algorithm>
#include <optional>

#include "platform/Icons.h"
#include "platform/Jpeg.h"
#include "platform/Resample.h"
#include "platform/win32/Bitmap.h"
#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

// The picture as it is drawn, at the size it is drawn. The decoded pixels are not kept once the
// bitmap is made: a picture changes its size only with the DPI (or the window, for the banner),
// and decoding it again then costs a few milliseconds, where keeping every page's pixels at full
// size would cost the better part of a megabyte.
struct PictureCache {
    bool read = false;  // the picture's size is known
    Extent natural;     // the layout's (the 96 dpi file's); 0 x 0 for data that is no JPEG
    const TImageFile* source = nullptr;  // the file drawn into the bitmap (none if unreadable)
    HBITMAP bitmap = nullptr;
    SIZE size{0, 0};

    ~PictureCache() { Reset(); }
    void Reset() {
        if (bitmap != nullptr) DeleteObject(bitmap);
        bitmap = nullptr;
        size = {0, 0};
        source = nullptr;
        natural = {};
        read = false;
    }
};

namespace {

// A 32-bit top-down DIB section holding the pixels (3 or 4 bytes each, RGB(A) order).
HBITMAP MakeBitmap(const std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return bitmap;
    auto* out = static_cast<std::uint8_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* in = pixels.data() + i * static_cast<std::size_t>(channels);
        out[i * 4 + 0] = in[2];
        out[i * 4 + 1] = in[1];
        out[i * 4 + 2] = in[0];
        out[i * 4 + 3] = channels == 4 ? in[3] : 255;
    }
    return bitmap;
}

// The RGBA pixels of an icon, or nothing.
std::optional<std::vector<std::uint8_t>> IconPixels(HICON icon, int& width, int& height) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return std::nullopt;
    BITMAP bitmap{};
    std::optional<std::vector<std::uint8_t>> result;
    if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0) {
        width = bitmap.bmWidth;
        height = bitmap.bmHeight;
        BITMAPINFO format = TopDown32(width, height);
        std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4);
        HDC dc = GetDC(nullptr);
        if (GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(height), bgra.data(), &format,
                      DIB_RGB_COLORS) == height) {
            std::vector<std::uint8_t> rgba(bgra.size());
            for (std::size_t i = 0; i < bgra.size(); i += 4) {
                rgba[i] = bgra[i + 2];
                rgba[i + 1] = bgra[i + 1];
                rgba[i + 2] = bgra[i];
                rgba[i + 3] = bgra[i + 3];
            }
            result = std::move(rgba);
        }
        ReleaseDC(nullptr, dc);
    }
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return result;
}

}  // namespace

HICON IconFromPng(const TPngImage& png, int width, int height) {
    if (png.data == nullptr || png.size < 24 || png.size > 0x7FFFFFFF) return nullptr;
    HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(png.data), static_cast<DWORD>(png.size),
                                          TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    if (icon == nullptr) return nullptr;
    int w = 0;
    int h = 0;
    const auto pixels = IconPixels(icon, w, h);
    if (!pixels || (w == width && h == height)) return icon;
    DestroyIcon(icon);
    // Scaled with the colours weighted by their opacity, so that no dark fringe appears.
    std::vector<std::uint8_t> weighted(*pixels);
    for (std::size_t i = 0; i < weighted.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            weighted[i + c] =
                static_cast<std::uint8_t>((weighted[i + c] * weighted[i + 3] + 127) / 255);
    }
    std::vector<std::uint8_t> scaled = Resample(weighted.data(), w, h, 4, width, height);
    for (std::size_t i = 0; i < scaled.size(); i += 4) {
        const unsigned alpha = scaled[i + 3];
        for (int c = 0; c < 3; ++c) {
            scaled[i + c] = alpha == 0 ? 0
                                       : static_cast<std::uint8_t>(std::min(
                                             255U, (scaled[i + c] * 255U + alpha / 2) / alpha));
        }
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = MakeBitmap(scaled, width, height, 4);
    info.hbmMask = CreateBitmap(width, height, 1, 1, nullptr);
    HICON result =
        info.hbmColor != nullptr && info.hbmMask != nullptr ? CreateIconIndirect(&info) : nullptr;
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return result;
}

HICON WindowIcon(const std::vector<TPngImage>& images, int size) {
    const int chosen = ChooseIcon(images, {size, size});
    return chosen >= 0 ? IconFromPng(images[static_cast<std::size_t>(chosen)], size, size)
                       : nullptr;
}

namespace {

class ButtonView final : public Win32View {
public:
    explicit ButtonView(ButtonModel& model) : Win32View(model), button_(model) {
        Create(L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, true);
    }
    ~ButtonView() override {
        if (glyph_ != nullptr) DestroyIcon(glyph_);
    }

private:
    void ShowOwn(Property property) override {
        if (property == Property::Caption) {
            SetWindowTextW(hwnd_, Wide(button_.Caption()).c_str());
        } else if (property == Property::Glyph) {
            ShowGlyph();
            InvalidateRect(hwnd_, nullptr, TRUE);
        }
    }

    void Command(WORD code) override {
        if (code == BN_CLICKED) button_.UserPressed();
    }

    void Rescale() override {
        ShowGlyph();
        Win32View::Rescale();
    }

    // The glyph at the DPI's size, from the rendering as dense as the DPI; data that is no PNG
    // shows none.
    void ShowGlyph() {
        if (glyph_ != nullptr) DestroyIcon(glyph_);
        glyph_ = nullptr;
        if (const std::optional<Extent> size = PngSize(button_.Glyph())) {
            const Extent device = DevicePixels(*size, Dpi() / 96.0);
            const int chosen = ChooseIcon(button_.Glyphs(), device);
            glyph_ = IconFromPng(button_.Glyphs()[static_cast<std::size_t>(chosen)], device.width,
                                 device.height);
        }
        SendMessageW(hwnd_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(glyph_));
    }

    ButtonModel& button_;
    HICON glyph_ = nullptr;
};

class ImageView final : public Win32View {
public:
    explicit ImageView(ImageModel& model) : Win32View(model), image_(model) {
        Create(kImageClass, WS_VISIBLE);
    }

    void Paint(HDC dc) {
        RECT client;
        GetClientRect(hwnd_, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        PictureCache& cache = cache_;
        const TJPEGImage& picture = image_.Picture();
        if (!cache.read) {
            cache.read = true;
            cache.natural = {picture.width, picture.height};
            if (cache.natural.width <= 0 || cache.natural.height <= 0)
                cache.natural = JpegSize(picture.data, picture.size).value_or(Extent{});
        }
        if (cache.natural.width <= 0 || cache.natural.height <= 0) return;
        const int dpi = Dpi();
        const Extent target = FitPictureOnScreen(image_.Mode(), cache.natural,
                                                 {client.right, client.bottom}, dpi / 96.0);
        if (target.width <= 0 || target.height <= 0) return;
        // Drawn from the file dense enough for the DPI, scaled down to it.
        const TImageFile& file = PictureFileFor(picture, target);
        if (cache.source != &file || cache.size.cx != target.width ||
            cache.size.cy != target.height) {
            if (cache.bitmap != nullptr) DeleteObject(cache.bitmap);
            cache.bitmap = nullptr;
            cache.source = &file;
            cache.size = {target.width, target.height};
            // Decoding waits for the first paint: a page that is never shown costs nothing.
            if (const std::optional<DecodedImage> image = DecodeJpeg(file.data, file.size)) {
                const std::vector<std::uint8_t> pixels =
                    target.width == image->width && target.height == image->height
                        ? image->rgb
                        : Resample(image->rgb.data(), image->width, image->height, 3,
                                   target.width, target.height);
                cache.bitmap = MakeBitmap(pixels, target.width, target.height, 3);
            }
        }
        if (cache.bitmap == nullptr) return;
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(memory, cache.bitmap);
        BitBlt(dc, 0, 0, target.width, target.height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }

private:
    void ShowOwn(Property property) override {
        if (property != Property::Picture) return;
        cache_.Reset();
        InvalidateRect(hwnd_, nullptr, TRUE);
    }

    void Rescale() override {
        InvalidateRect(hwnd_, nullptr, TRUE);
        Win32View::Rescale();
    }

    ImageModel& image_;
    PictureCache cache_;
};

}  // namespace

std::unique_ptr<ControlView> MakeButtonView(ButtonModel& button) {
    return std::make_unique<ButtonView>(button);
}

std::unique_ptr<ControlView> MakeImageView(ImageModel& image) {
    return std::make_unique<ImageView>(image);
}

void PaintImage(Win32View& image, HDC dc) { static_cast<ImageView&>(image).Paint(dc); }

}  // namespace ohmira
