#include "platform/Controls.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/Dispatch.h"
#include "platform/Jpeg.h"
#include "platform/LabelFit.h"
#include "platform/Regional.h"
#include "platform/Resample.h"
#include "platform/win32/ControlImpl.h"

#include <commctrl.h>

namespace ohmira {

struct PictureCache {
    bool decoded = false;
    std::optional<DecodedImage> image;
    HBITMAP bitmap = nullptr;
    SIZE size{0, 0};

    ~PictureCache() {
        if (bitmap != nullptr) DeleteObject(bitmap);
    }
};

TControl::Impl::Impl() = default;

TControl::Impl::~Impl() {
    if (glyphIcon != nullptr) DestroyIcon(glyphIcon);
    if (bigIcon != nullptr) DestroyIcon(bigIcon);
    if (smallIcon != nullptr) DestroyIcon(smallIcon);
}

namespace {

using Impl = TControl::Impl;

const wchar_t kFormClass[] = L"OhmiraForm";
const wchar_t kPageClass[] = L"OhmiraPage";
const wchar_t kImageClass[] = L"OhmiraImage";
constexpr int kMaxVisibleItems = 16;
// Child identifiers start above the dialog commands (IDOK, IDCANCEL, ...) that the dialog
// manager sends to a form for Enter and Escape.
int nextChildId = 1000;

std::vector<Impl*> forms;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

Impl* ImplOf(HWND window) {
    return window != nullptr ? reinterpret_cast<Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                             : nullptr;
}

// A control's events reach its handlers only while its form stands.
bool Live(const Impl* control) {
    return control != nullptr && control->form != nullptr && !control->form->tearingDown;
}

std::u16string Utf16(const std::wstring& text) { return {text.begin(), text.end()}; }
std::wstring FromUtf16(const std::u16string& text) { return {text.begin(), text.end()}; }

std::wstring WideText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

COLORREF ToColorRef(TColor color) {
    if (color == clWindowText) return GetSysColor(COLOR_WINDOWTEXT);
    if (color == clBtnFace) return GetSysColor(COLOR_BTNFACE);
    return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

int Dpi(const Impl& control) { return control.form != nullptr ? control.form->dpi : 96; }

// ------------------------------------------------------------------------------------------
// Pictures and icons.

// The format of 32-bit pixels, rows top to bottom.
BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A 32-bit top-down DIB section holding the pixels (3 or 4 bytes each, RGB(A) order).
HBITMAP MakeBitmap(const std::vector<std::uint8_t>& pixels, int width, int height, int channels,
                   bool premultiply) {
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return bitmap;
    auto* out = static_cast<std::uint8_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* in = pixels.data() + i * static_cast<std::size_t>(channels);
        const unsigned alpha = channels == 4 ? in[3] : 255U;
        const auto scale = [alpha, premultiply](std::uint8_t v) {
            return static_cast<std::uint8_t>(premultiply ? (v * alpha + 127) / 255 : v);
        };
        out[i * 4 + 0] = scale(in[2]);
        out[i * 4 + 1] = scale(in[1]);
        out[i * 4 + 2] = scale(in[0]);
        out[i * 4 + 3] = static_cast<std::uint8_t>(alpha);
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

// An icon from PNG data at the given size, scaled smoothly when the PNG has another; nullptr
// for data that is no readable PNG.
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
    info.hbmColor = MakeBitmap(scaled, width, height, 4, false);
    info.hbmMask = CreateBitmap(width, height, 1, 1, nullptr);
    HICON result =
        info.hbmColor != nullptr && info.hbmMask != nullptr ? CreateIconIndirect(&info) : nullptr;
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return result;
}

// The width and height a PNG's header gives, or 0 x 0.
SIZE PngSize(const TPngImage& png) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.data == nullptr || png.size < 24 ||
        std::memcmp(png.data, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(png.data + 12, "IHDR", 4) != 0)
        return {0, 0};
    const auto word = [&png](std::size_t at) {
        return static_cast<LONG>(std::uint32_t{png.data[at]} << 24 |
                                 std::uint32_t{png.data[at + 1]} << 16 |
                                 std::uint32_t{png.data[at + 2]} << 8 | png.data[at + 3]);
    };
    const LONG width = word(16);
    const LONG height = word(20);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return {0, 0};
    return {width, height};
}

// The window icon of the given size, from the smallest image that covers it.
HICON WindowIcon(const std::vector<TPngImage>& images, int size) {
    const TPngImage* best = nullptr;
    SIZE bestSize{0, 0};
    for (const TPngImage& png : images) {
        const SIZE s = PngSize(png);
        if (s.cx == 0) continue;
        const bool covers = s.cx >= size;
        const bool bestCovers = best != nullptr && bestSize.cx >= size;
        if (best == nullptr || (covers && (!bestCovers || s.cx < bestSize.cx)) ||
            (!covers && !bestCovers && s.cx > bestSize.cx)) {
            best = &png;
            bestSize = s;
        }
    }
    return best != nullptr ? IconFromPng(*best, size, size) : nullptr;
}

void PaintPicture(Impl& image, HDC dc) {
    RECT client;
    GetClientRect(image.hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (!image.cache) image.cache = std::make_unique<PictureCache>();
    PictureCache& cache = *image.cache;
    // Decoding waits for the first paint: a page that is never shown costs nothing.
    if (!cache.decoded) {
        cache.decoded = true;
        cache.image = DecodeJpeg(image.picture.data, image.picture.size);
    }
    if (!cache.image || cache.image->width <= 0) return;
    const DecodedImage& picture = *cache.image;
    const int dpi = Dpi(image);
    const SIZE box{client.right, client.bottom};
    SIZE target{Scaled(picture.width, dpi), Scaled(picture.height, dpi)};
    if (image.pictureMode == TPictureMode::Stretch) {
        target = box;
    } else if (image.pictureMode == TPictureMode::Proportional &&
               (target.cx > box.cx || target.cy > box.cy)) {
        const LONG width =
            static_cast<LONG>(static_cast<long long>(box.cy) * target.cx / target.cy);
        target = width <= box.cx ? SIZE{width, box.cy}
                                 : SIZE{box.cx, static_cast<LONG>(static_cast<long long>(box.cx) *
                                                                  target.cy / target.cx)};
    }
    if (target.cx <= 0 || target.cy <= 0) return;
    if (cache.bitmap == nullptr || cache.size.cx != target.cx || cache.size.cy != target.cy) {
        if (cache.bitmap != nullptr) DeleteObject(cache.bitmap);
        const std::vector<std::uint8_t> pixels =
            target.cx == picture.width && target.cy == picture.height
                ? picture.rgb
                : Resample(picture.rgb.data(), picture.width, picture.height, 3, target.cx,
                           target.cy);
        cache.bitmap = MakeBitmap(pixels, target.cx, target.cy, 3, false);
        cache.size = target;
    }
    if (cache.bitmap == nullptr) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, cache.bitmap);
    BitBlt(dc, 0, 0, target.cx, target.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

// ------------------------------------------------------------------------------------------
// Placing.

SIZE TextSize(HWND window, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {r.right - r.left, r.bottom - r.top};
}

int WrappedHeight(HWND window, HFONT font, const std::wstring& text, int width) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return r.bottom - r.top;
}

// A paragraph keeps its place in the layout. Where the font draws wider than the one the layout
// was measured with (Wine's Tahoma at 8 pt is about a tenth wider than Windows' own), it takes a
// smaller size, a pixel at a time, rather than losing its last lines.
void FitWrappedText(Impl& label, int width, int height) {
    const std::wstring text = WideText(label.hwnd);
    const int design = FontHeight(label.font, Dpi(label));
    int size = design;
    HFONT font = FontOfHeight(label.font, size);
    while (size > design * 4 / 5 && WrappedHeight(label.hwnd, font, text, width) > height) {
        font = FontOfHeight(label.font, --size);
    }
    if (reinterpret_cast<HFONT>(SendMessageW(label.hwnd, WM_GETFONT, 0, 0)) != font)
        SendMessageW(label.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The height a list's closed field has in the layout, with room below for its drop-down.
int DroppedHeight(const Impl& list) {
    const int dpi = Dpi(list);
    const int rows = std::clamp(static_cast<int>(list.items.size()), 1, kMaxVisibleItems);
    const int item = std::max(Scaled(list.itemHeight > 0 ? list.itemHeight : 13, dpi),
                              static_cast<int>(SendMessageW(list.hwnd, CB_GETITEMHEIGHT, 0, 0)));
    return rows * item + 2 * Scaled(1, dpi) + 2;
}

LabelBox BoxOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

void Place(Impl& control) {
    if (!control.placed || control.kind == ControlKind::Form) return;
    // A form that was never shown is placed once, as it is shown: under Wine each move of a
    // control costs the better part of a millisecond, and building the layout moves most twice.
    if (control.form != nullptr && !control.form->shown) return;
    const int dpi = Dpi(control);
    RECT r{Scaled(control.designed.left, dpi), Scaled(control.designed.top, dpi),
           Scaled(control.designed.right, dpi), Scaled(control.designed.bottom, dpi)};
    if (control.align != TAlign::alNone && control.container != nullptr &&
        control.container->kind == ControlKind::Form) {
        return;  // the form's layout places it
    }
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    if (control.kind == ControlKind::Label) {
        SIZE text{0, 0};
        if (control.wordWrap) {
            FitWrappedText(control, width, height);
        } else {
            text = TextSize(control.hwnd, FontFor(control.font, dpi), WideText(control.hwnd));
        }
        const Impl* named = control.focusControl;
        const bool keepsRightEdge =
            control.alignment == TAlignment::taRightJustify ||
            (named != nullptr && named->container == control.container && named->placed &&
             NamesControlOnItsRight(BoxOf(control.designed), BoxOf(named->designed)));
        const LabelBox box = FitLabel({r.left, r.top, width, height}, text.cx, text.cy,
                                      control.wordWrap, keepsRightEdge);
        r.left = box.left;
        r.top = box.top;
        width = box.width;
        height = box.height;
    } else if (control.kind == ControlKind::ComboBox) {
        height += DroppedHeight(control);
    }
    SetWindowPos(control.hwnd, nullptr, r.left, r.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The pages fill the display area of their tab control.
void PlacePages(Impl& pageControl) {
    RECT area;
    GetClientRect(pageControl.hwnd, &area);
    TabCtrl_AdjustRect(pageControl.hwnd, FALSE, &area);
    for (Impl* page : pageControl.pages) {
        SetWindowPos(page->hwnd, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Top-aligned controls stack from the top edge across the whole width, bottom-aligned ones
// from the bottom edge.
void LayOut(Impl& form) {
    RECT client;
    GetClientRect(form.hwnd, &client);
    int top = 0;
    int bottom = client.bottom;
    for (Impl* control : form.controls) {
        if (control->container != &form || control->align == TAlign::alNone) continue;
        const int height = Scaled(control->designed.bottom - control->designed.top, form.dpi);
        int y = 0;
        if (control->align == TAlign::alTop) {
            y = top;
            top += height;
        } else {
            bottom -= height;
            y = bottom;
        }
        SetWindowPos(control->hwnd, nullptr, 0, y, client.right, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (control->kind == ControlKind::PageControl) PlacePages(*control);
        if (control->kind == ControlKind::Image) InvalidateRect(control->hwnd, nullptr, TRUE);
    }
}

void ApplyFont(Impl& control) {
    SendMessageW(control.hwnd, WM_SETFONT,
                 reinterpret_cast<WPARAM>(FontFor(control.font, Dpi(control))), TRUE);
}

// A list's closed field stands at the height of the layout, whatever its font makes of it.
void FitListHeight(Impl& list) {
    const int dpi = Dpi(list);
    // Edges are scaled, not lengths, so that neighbours stay neighbours.
    const int wanted = Scaled(list.designed.bottom, dpi) - Scaled(list.designed.top, dpi);
    if (wanted <= 0) return;
    // The field's height is its text area's plus a border of three pixels above and below.
    int area = std::max(1, wanted - 6);
    SendMessageW(list.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), area);
    RECT r;
    GetWindowRect(list.hwnd, &r);
    if (const int actual = r.bottom - r.top; actual != wanted) {
        // A toolkit that draws another border: correct once by what came out.
        area = std::max(1, area + wanted - actual);
        SendMessageW(list.hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), area);
    }
    HDC dc = GetDC(list.hwnd);
    HGDIOBJ previous = SelectObject(dc, FontFor(list.font, dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(list.hwnd, dc);
    // The entries keep the height they were given, but never cut their text.
    const int item = std::max(Scaled(list.itemHeight > 0 ? list.itemHeight : 13, dpi),
                              static_cast<int>(metrics.tmHeight));
    SendMessageW(list.hwnd, CB_SETITEMHEIGHT, 0, item);
}

void Rescale(Impl& control) {
    ApplyFont(control);
    if (control.kind == ControlKind::ComboBox) FitListHeight(control);
    if (control.kind == ControlKind::Button && control.glyph.data != nullptr) {
        const SIZE size = PngSize(control.glyph);
        if (control.glyphIcon != nullptr) DestroyIcon(control.glyphIcon);
        control.glyphIcon = IconFromPng(control.glyph, Scaled(size.cx, Dpi(control)),
                                        Scaled(size.cy, Dpi(control)));
        SendMessageW(control.hwnd, BM_SETIMAGE, IMAGE_ICON,
                     reinterpret_cast<LPARAM>(control.glyphIcon));
    }
    if (control.kind == ControlKind::Image) InvalidateRect(control.hwnd, nullptr, TRUE);
    Place(control);
}

void ApplyIcons(Impl& form) {
    if (form.icons.empty()) return;
    HICON big =
        WindowIcon(form.icons, GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(form.dpi)));
    HICON little =
        WindowIcon(form.icons, GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(form.dpi)));
    SendMessageW(form.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(form.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
    if (form.bigIcon != nullptr) DestroyIcon(form.bigIcon);
    if (form.smallIcon != nullptr) DestroyIcon(form.smallIcon);
    form.bigIcon = big;
    form.smallIcon = little;
}

DWORD FormStyle() { return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN; }

DWORD FormExStyle() { return WS_EX_CONTROLPARENT; }

// The window's frame is what it has now: a system that draws the frame at another DPI than the
// window's (Wine) would leave the client area off by its difference.
void ApplyClientSize(Impl& form, int dpi) {
    RECT window;
    RECT client;
    GetWindowRect(form.hwnd, &window);
    GetClientRect(form.hwnd, &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(form.hwnd, nullptr, 0, 0, Scaled(form.clientSize.cx, dpi) + frameWidth,
                 Scaled(form.clientSize.cy, dpi) + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Everything of the form at a new DPI: fonts, places, pictures, icons.
void ChangeDpi(Impl& form, int dpi, const RECT* suggested) {
    form.dpi = dpi;
    // Where the system suggests, at the size of the layout.
    if (suggested != nullptr) {
        SetWindowPos(form.hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ApplyClientSize(form, dpi);
    ApplyFont(form);
    for (Impl* control : form.controls) Rescale(*control);
    ApplyIcons(form);
    LayOut(form);
    InvalidateRect(form.hwnd, nullptr, TRUE);
}

// ------------------------------------------------------------------------------------------
// Lists.

HWND ListEdit(const Impl& list) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(list.hwnd, &info) ? info.hwndItem : nullptr;
}

HWND ListBox(const Impl& list) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(list.hwnd, &info) ? info.hwndList : nullptr;
}

int CurrentIndex(const Impl& list) {
    const LRESULT index = SendMessageW(list.hwnd, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

// Selects an entry in the drop-down alone: a typed text and its cursor stay as they are.
void SelectKeepingText(Impl& list, int index) {
    ++list.quiet;
    SendMessageW(ListBox(list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    --list.quiet;
    list.reported = index;
}

// Selects an entry and shows its text, as a pick does.
void SelectShowingText(Impl& list, int index) {
    ++list.quiet;
    SendMessageW(list.hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (list.style == TComboBoxStyle::csDropDown && index >= 0) {
        // The text is the entry's before the change is reported.
        HWND edit = ListEdit(list);
        const std::wstring text = FromUtf16(list.items[static_cast<std::size_t>(index)]);
        if (WideText(edit) != text) SetWindowTextW(edit, text.c_str());
    }
    --list.quiet;
    list.reported = index;
}

void ReportPick(Impl& list, int index) {
    SelectShowingText(list, index);
    if (list.style == TComboBoxStyle::csDropDown) list.rules.Picked(index);
    Dispatch(static_cast<TComboBox*>(list.control)->OnChange);
}

// An arrow key on a closed list moves one entry, and only a move is a change.
bool ArrowOnClosedList(Impl& list, WPARAM key) {
    if ((key != VK_UP && key != VK_DOWN) || GetKeyState(VK_MENU) < 0 ||
        SendMessageW(list.hwnd, CB_GETDROPPEDSTATE, 0, 0))
        return false;
    const int current = CurrentIndex(list);
    const int next = key == VK_DOWN ? current + 1 : current - 1;
    if (next >= 0 && next < static_cast<int>(list.items.size()) && next != current) {
        ReportPick(list, next);
    }
    return true;
}

void TypedTextEdited(Impl& list) {
    HWND edit = ListEdit(list);
    const std::wstring text = WideText(edit);
    SelectKeepingText(list, list.rules.Edited(list.items, Utf16(text)));
    const bool inserted = std::exchange(list.inserting, false);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Dispatch(static_cast<TComboBox*>(list.control)->OnChange);
    // A box the change opened may have let the user go on typing: complete only the text that
    // was reported.
    if (!inserted || !IsWindow(edit) || WideText(edit) != text) return;
    if (const auto completion = CompleteInline(list.items, Utf16(text), static_cast<int>(end))) {
        ++list.quiet;
        SetWindowTextW(edit, FromUtf16(completion->text).c_str());
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(completion->selectionStart),
                     static_cast<LPARAM>(completion->text.size()));
        --list.quiet;
    }
}

void TypingEnded(Impl& list) {
    const std::wstring text = WideText(ListEdit(list));
    const TypedListRules::Ending ending =
        list.rules.TypingEnded(list.items, Utf16(text), CurrentIndex(list));
    if (ending.select == -1) return;
    if (CurrentIndex(list) != ending.select ||
        text != FromUtf16(list.items[static_cast<std::size_t>(ending.select)])) {
        SelectShowingText(list, ending.select);
    }
    if (ending.change) Dispatch(static_cast<TComboBox*>(list.control)->OnChange);
}

void ListNotified(Impl& list, WORD code) {
    if (list.quiet > 0) return;
    const bool typed = list.style == TComboBoxStyle::csDropDown;
    switch (code) {
        case CBN_DROPDOWN:
            list.dropped = true;
            list.reported = CurrentIndex(list);
            if (typed) list.textBeforeDrop = WideText(ListEdit(list));
            break;
        case CBN_SELENDOK:
            // A pick from the open list, with the mouse or Enter; the entry already chosen counts.
            if (list.dropped) {
                list.dropped = false;
                const int index = CurrentIndex(list);
                if (index >= 0) ReportPick(list, index);
            }
            break;
        case CBN_SELENDCANCEL:
            // The arrows moved the highlight, and Escape puts the entry back.
            if (list.dropped) {
                list.dropped = false;
                ++list.quiet;
                SendMessageW(ListBox(list), LB_SETCURSEL, static_cast<WPARAM>(list.reported), 0);
                if (typed) SetWindowTextW(ListEdit(list), list.textBeforeDrop.c_str());
                if (!typed) InvalidateRect(list.hwnd, nullptr, TRUE);
                --list.quiet;
            }
            break;
        case CBN_CLOSEUP:
            list.dropped = false;
            break;
        case CBN_SELCHANGE:
            // In an open list this is the highlight moving; closed, a move by a key of the list's.
            if (!list.dropped && CurrentIndex(list) != list.reported && CurrentIndex(list) >= 0) {
                ReportPick(list, CurrentIndex(list));
            }
            break;
        case CBN_EDITCHANGE:
            if (typed) TypedTextEdited(list);
            break;
        case CBN_KILLFOCUS:
            // Another window (a box, another program) taking over is no leaving of the list:
            // the user comes back to it.
            if (typed && GetFocus() != nullptr && IsChild(list.form->hwnd, GetFocus()))
                TypingEnded(list);
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------------------------------------
// Window procedures. Nothing may unwind into the system: each one catches what its handlers let
// through (Dispatch already shows an Exception; this is the last net).

void ControlCommand(Impl& control, WORD code) {
    switch (control.kind) {
        case ControlKind::Edit:
            if (code == EN_CHANGE) Dispatch(static_cast<TEdit*>(control.control)->OnChange);
            break;
        case ControlKind::Label:
            if (code == STN_CLICKED) Dispatch(static_cast<TLabel*>(control.control)->OnClick);
            break;
        case ControlKind::Button:
            if (code == BN_CLICKED) Dispatch(static_cast<TBitBtn*>(control.control)->OnClick);
            break;
        case ControlKind::ComboBox:
            ListNotified(control, code);
            break;
        default:
            break;
    }
}

void ShowPageOf(Impl& pageControl, int index) {
    HWND focus = GetFocus();
    for (std::size_t i = 0; i < pageControl.pages.size(); ++i) {
        Impl* page = pageControl.pages[i];
        const bool show = static_cast<int>(i) == index;
        if (!show && focus != nullptr && IsChild(page->hwnd, focus)) SetFocus(pageControl.hwnd);
        ShowWindow(page->hwnd, show ? SW_SHOW : SW_HIDE);
    }
}

// Enter outside any control that takes it: it ends the typing in a list, and presses a button.
void EnterPressed() {
    HWND focus = GetFocus();
    if (Impl* control = ImplOf(focus); Live(control) && control->kind == ControlKind::Button) {
        Dispatch(static_cast<TBitBtn*>(control->control)->OnClick);
        return;
    }
    Impl* list = ImplOf(GetParent(focus));
    if (Live(list) && list->kind == ControlKind::ComboBox &&
        list->style == TComboBoxStyle::csDropDown) {
        TypingEnded(*list);
    }
}

bool ContainerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND: {
            auto* child = reinterpret_cast<HWND>(lParam);
            Impl* control = ImplOf(child);
            if (child != nullptr && Live(control) && control->hwnd == child) {
                ControlCommand(*control, HIWORD(wParam));
            } else if (LOWORD(wParam) == IDOK && HIWORD(wParam) == 0) {
                EnterPressed();
            }
            result = 0;
            return true;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            Impl* control = ImplOf(header->hwndFrom);
            if (Live(control) && control->kind == ControlKind::PageControl &&
                header->code == TCN_SELCHANGE) {
                ShowPageOf(*control, TabCtrl_GetCurSel(control->hwnd));
            }
            result = 0;
            return true;
        }
        case WM_CTLCOLORSTATIC: {
            auto* dc = reinterpret_cast<HDC>(wParam);
            Impl* control = ImplOf(reinterpret_cast<HWND>(lParam));
            if (control != nullptr && control->kind == ControlKind::Edit) {
                // A read-only field stays white, as a field to copy from.
                SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                return true;
            }
            SetBkMode(dc, TRANSPARENT);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            SetTextColor(dc, ToColorRef(control != nullptr ? control->font.color : clWindowText));
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        default:
            return false;
    }
}

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        LRESULT result = 0;
        if (ContainerMessage(message, wParam, lParam, result)) return result;
    } catch (...) {
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void SaveFocus(Impl& form) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(form.hwnd, focus)) form.savedFocus = focus;
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        Impl* form = ImplOf(window);
        if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
        LRESULT result = 0;
        if (ContainerMessage(message, wParam, lParam, result)) return result;
        switch (message) {
            case WM_ACTIVATE:
                // The form keeps its own focused control across a box or a switch of windows,
                // as the system only hands the focus back to the window itself.
                if (LOWORD(wParam) == WA_INACTIVE) {
                    SaveFocus(*form);
                } else if (HIWORD(wParam) == 0) {
                    RestoreFocus(*form);
                }
                return 0;
            case WM_SETFOCUS:
                RestoreFocus(*form);
                return 0;
            case WM_SIZE:
                LayOut(*form);
                return 0;
            case WM_CLOSE:
                ShowWindow(window, SW_HIDE);
                if (!forms.empty() && forms.front() == form) PostQuitMessage(0);
                return 0;
            case WM_SETTINGCHANGE:
                if (lParam != 0 &&
                    std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
                    UpdateLocaleDecimalMark();
                }
                break;
            case WM_DPICHANGED:
                ChangeDpi(*form, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
                return 0;
            default:
                break;
        }
    } catch (...) {
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        Impl* image = ImplOf(window);
        if (image != nullptr && message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintPicture(*image, dc);
            EndPaint(window, &paint);
            return 0;
        }
        if (message == WM_ERASEBKGND) return 1;
    } catch (...) {
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Controls are subclassed through their window procedure, with the chain kept here: comctl32's
// SetWindowSubclass looks its chain up with GetPropW on every message, and under Wine each of
// those is a round trip to the server, some thirty for one pick in a list.
using SubclassProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM, Impl*);

struct Subclassed {
    WNDPROC original;
    SubclassProc proc;
    Impl* data;
};

std::unordered_map<HWND, Subclassed>& SubclassedWindows() {
    static std::unordered_map<HWND, Subclassed> windows;
    return windows;
}

LRESULT CallOriginal(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = SubclassedWindows().find(window);
    if (found == SubclassedWindows().end()) return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(found->second.original, window, message, wParam, lParam);
}

void Unsubclass(HWND window) {
    const auto found = SubclassedWindows().find(window);
    if (found == SubclassedWindows().end()) return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
    SubclassedWindows().erase(found);
}

LRESULT CALLBACK SubclassedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = SubclassedWindows().find(window);
    if (found == SubclassedWindows().end()) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC original = found->second.original;
        Unsubclass(window);
        return CallWindowProcW(original, window, message, wParam, lParam);
    }
    return found->second.proc(window, message, wParam, lParam, found->second.data);
}

void SubclassWindow(HWND window, SubclassProc proc, Impl* data) {
    const auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassedProc)));
    SubclassedWindows()[window] = Subclassed{original, proc, data};
}

bool HandCursor(const Impl& control, UINT message, LPARAM lParam) {
    if (message != WM_SETCURSOR || control.cursor != TCursor::crHandPoint ||
        LOWORD(lParam) != HTCLIENT)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

LRESULT ControlSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Impl* control) {
    try {
        if (HandCursor(*control, message, lParam)) return TRUE;
        if (control->kind == ControlKind::Label && Live(control)) {
            auto* label = static_cast<TLabel*>(control->control);
            if (message == WM_MOUSEMOVE && !control->hovering) {
                control->hovering = true;
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
                TrackMouseEvent(&track);
                Dispatch(label->OnMouseEnter);
            } else if (message == WM_MOUSELEAVE) {
                control->hovering = false;
                Dispatch(label->OnMouseLeave);
            }
        } else if (control->kind == ControlKind::ComboBox && message == WM_KEYDOWN &&
                   Live(control) && ArrowOnClosedList(*control, wParam)) {
            return 0;
        }
    } catch (...) {
    }
    return CallOriginal(window, message, wParam, lParam);
}

// The line a typed list's text is typed into: arrows move through the entries, and what a key
// inserted is remembered for the inline completion.
LRESULT TypedEditSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Impl* list) {
    try {
        if (Live(list)) {
            if (message == WM_KEYDOWN && ArrowOnClosedList(*list, wParam)) return 0;
            if (message == WM_CHAR) {
                list->inserting = wParam >= 0x20 && wParam != 0x7F;
                const LRESULT result = CallOriginal(window, message, wParam, lParam);
                list->inserting = false;
                return result;
            }
        }
    } catch (...) {
    }
    return CallOriginal(window, message, wParam, lParam);
}

void RegisterClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterWindowClass(kFormClass, FormProc, true);
    RegisterWindowClass(kPageClass, PageProc, true);
    RegisterWindowClass(kImageClass, ImageProc, false);
}

// Makes a control's window inside its container, with the default font of the layout.
std::unique_ptr<Impl> Child(TWinControl& parent, TControl* self, ControlKind kind,
                            const wchar_t* windowClass, DWORD style, DWORD exStyle = 0) {
    RegisterClasses();
    auto impl = std::make_unique<Impl>();
    impl->kind = kind;
    impl->control = self;
    impl->container = &parent.impl();
    impl->form = parent.impl().form;
    const int id = nextChildId++;
    impl->hwnd =
        CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | style, 0, 0, 0, 0, parent.impl().hwnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
    SetWindowLongPtrW(impl->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl.get()));
    ApplyFont(*impl);
    return impl;
}

void Subclass(Impl& control) {
    SubclassWindow(control.hwnd, ControlSubclass, &control);
}

DWORD LabelStyle(const Impl& label) {
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX;
    if (label.alignment == TAlignment::taRightJustify) {
        style |= SS_RIGHT;
    } else {
        style |= label.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    }
    return style;
}

void RestyleLabel(Impl& label) {
    SetWindowLongPtrW(label.hwnd, GWL_STYLE, static_cast<LONG_PTR>(LabelStyle(label)));
    Place(label);
    InvalidateRect(label.hwnd, nullptr, TRUE);
}

// The label stands just before the control it names in the Z-order, which is where a screen
// reader looks for a control's name.
void PutLabelBefore(Impl& label, Impl& control) {
    HWND before = GetWindow(control.hwnd, GW_HWNDPREV);
    if (before == label.hwnd) return;
    SetWindowPos(label.hwnd, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, bool buttonFace) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = buttonFace ? reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1) : nullptr;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

TControl::Impl* FormOf(HWND window) {
    HWND root = GetAncestor(window, GA_ROOT);
    for (Impl* form : forms) {
        if (form->hwnd == root) return form;
    }
    return nullptr;
}

const std::vector<TControl::Impl*>& LiveForms() { return forms; }

void RememberFocus(HWND owner, HWND focus) {
    for (Impl* form : forms) {
        if (form->hwnd == owner && focus != nullptr && IsChild(owner, focus))
            form->savedFocus = focus;
    }
}

void RestoreFocus(TControl::Impl& form) {
    HWND focus = form.savedFocus;
    if (focus == nullptr || !IsWindow(focus) || !IsChild(form.hwnd, focus) ||
        !IsWindowVisible(focus) || !IsWindowEnabled(focus)) {
        focus = GetNextDlgTabItem(form.hwnd, nullptr, FALSE);
    }
    if (focus != nullptr) SetFocus(focus);
}

bool HandleLayerKeys(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0)
        return false;
    Impl* form = FormOf(message.hwnd);
    if (form == nullptr || !IsWindowEnabled(form->hwnd)) return false;
    for (Impl* control : form->controls) {
        if (control->kind != ControlKind::PageControl || control->pages.empty()) continue;
        const int count = static_cast<int>(control->pages.size());
        const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
        const int next = (TabCtrl_GetCurSel(control->hwnd) + step) % count;
        TabCtrl_SetCurSel(control->hwnd, next);
        ShowPageOf(*control, next);
        return true;
    }
    return false;
}

std::wstring Wide(std::string_view text) {
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

std::string Narrow(const wchar_t* text, int length) {
    if (length <= 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

std::string WindowText(HWND window) {
    const std::wstring text = WideText(window);
    return Narrow(text.data(), static_cast<int>(text.size()));
}

// The layout gives pixels at 96 DPI; Windows sizes its fonts in points, so the size goes through
// the nearest point size, as 11 px is Tahoma 8 pt.
int FontHeight(const TFont& font, int dpi) {
    const int points = (font.pixelHeight * 72 + 48) / 96;
    return MulDiv(points, dpi, 72);
}

HFONT FontOfHeight(const TFont& font, int height) {
    using Key = std::tuple<std::string, int, bool, bool>;
    static std::map<Key, HFONT> fonts;
    const Key key{font.name, height, font.bold, font.underline};
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    LOGFONTW logFont{};
    logFont.lfHeight = -height;
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfUnderline = font.underline ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring face = Wide(font.name);
    wcsncpy(logFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT handle = CreateFontIndirectW(&logFont);
    fonts.emplace(key, handle);
    return handle;
}

HFONT FontFor(const TFont& font, int dpi) { return FontOfHeight(font, FontHeight(font, dpi)); }

// ---------------------------------------------------------------------------------------------

TControl::TControl(std::string name, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->name = std::move(name);
    if (impl_->form != nullptr && impl_->form != impl_.get())
        impl_->form->controls.push_back(impl_.get());
}

TControl::~TControl() {
    Impl& impl = *impl_;
    if (impl.kind == ControlKind::Form) {
        impl.tearingDown = true;
        forms.erase(std::remove(forms.begin(), forms.end(), &impl), forms.end());
    } else if (impl.form != nullptr) {
        auto& controls = impl.form->controls;
        controls.erase(std::remove(controls.begin(), controls.end(), &impl), controls.end());
        for (Impl* other : controls) {
            if (other->focusControl == &impl) other->focusControl = nullptr;
            auto& named = other->namedBy;
            named.erase(std::remove(named.begin(), named.end(), &impl), named.end());
            auto& pages = other->pages;
            pages.erase(std::remove(pages.begin(), pages.end(), &impl), pages.end());
        }
        if (impl.form->savedFocus == impl.hwnd) impl.form->savedFocus = nullptr;
    }
    if (impl.hwnd != nullptr && IsWindow(impl.hwnd)) {
        // Whatever the window still reports while it goes reaches no handler.
        SetWindowLongPtrW(impl.hwnd, GWLP_USERDATA, 0);
        if (impl.kind == ControlKind::ComboBox && impl.style == TComboBoxStyle::csDropDown) {
            Unsubclass(ListEdit(impl));
        }
        Unsubclass(impl.hwnd);
        DestroyWindow(impl.hwnd);
    }
}

const std::string& TControl::Name() const { return impl_->name; }

void TControl::SetBounds(int left, int top, int width, int height) {
    impl_->designed = {left, top, left + width, top + height};
    impl_->placed = true;
    if (impl_->kind == ControlKind::ComboBox) FitListHeight(*impl_);
    if (impl_->align != TAlign::alNone && impl_->form != nullptr) {
        LayOut(*impl_->form);
    } else {
        Place(*impl_);
    }
}

void TControl::SetAlign(TAlign align) {
    impl_->align = align;
    if (impl_->form != nullptr) LayOut(*impl_->form);
}

TAlign TControl::Align() const { return impl_->align; }

void TControl::SetFont(const TFont& font) {
    impl_->font = font;
    ApplyFont(*impl_);
    if (impl_->kind == ControlKind::ComboBox) FitListHeight(*impl_);
    Place(*impl_);
    InvalidateRect(impl_->hwnd, nullptr, TRUE);
}

const TFont& TControl::Font() const { return impl_->font; }

void TControl::SetCursor(TCursor cursor) { impl_->cursor = cursor; }

void TControl::SetTabStop(bool tabStop) {
    const LONG_PTR style = GetWindowLongPtrW(impl_->hwnd, GWL_STYLE);
    SetWindowLongPtrW(impl_->hwnd, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

bool TControl::Focused() const {
    HWND focus = GetFocus();
    if (focus == nullptr) return false;
    if (focus == impl_->hwnd) return true;
    return impl_->kind == ControlKind::ComboBox && GetParent(focus) == impl_->hwnd;
}

void TControl::SetFocus() { ::SetFocus(impl_->hwnd); }

bool TControl::Visible() const { return IsWindowVisible(impl_->hwnd) != FALSE; }

void TWinControl::SetTabOrder(const std::vector<TControl*>& order) {
    // The dialog manager moves through the tab stops in Z-order.
    for (TControl* control : order) {
        Impl& impl = control->impl();
        for (Impl* label : impl.namedBy) {
            SetWindowPos(label->hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        SetWindowPos(impl.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// ---------------------------------------------------------------------------------------------

TLabel::TLabel(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child(parent, this, ControlKind::Label, L"STATIC",
                                      WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX | SS_LEFTNOWORDWRAP)) {
    Subclass(impl());
}

void TLabel::SetCaption(std::string_view caption) {
    SetWindowTextW(impl().hwnd, Wide(caption).c_str());
    Place(impl());
}

std::string TLabel::Caption() const { return WindowText(impl().hwnd); }

void TLabel::SetWordWrap(bool wordWrap) {
    impl().wordWrap = wordWrap;
    RestyleLabel(impl());
}

void TLabel::SetAlignment(TAlignment alignment) {
    impl().alignment = alignment;
    RestyleLabel(impl());
}

void TLabel::SetFocusControl(TControl& control) {
    if (impl().focusControl != nullptr) {
        auto& named = impl().focusControl->namedBy;
        named.erase(std::remove(named.begin(), named.end(), &impl()), named.end());
    }
    impl().focusControl = &control.impl();
    control.impl().namedBy.push_back(&impl());
    PutLabelBefore(impl(), control.impl());
    Place(impl());
}

// ---------------------------------------------------------------------------------------------

TEdit::TEdit(TWinControl& parent, std::string name)
    : TControl(std::move(name),
               Child(parent, this, ControlKind::Edit, L"EDIT",
                     WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE)) {
    SendMessageW(impl().hwnd, EM_SETLIMITTEXT, 32767, 0);
}

std::string TEdit::Text() const { return WindowText(impl().hwnd); }

void TEdit::SetText(std::string_view text) {
    const std::wstring wide = Wide(text);
    // Writing the text it already has is no change, and the system would report one.
    if (WideText(impl().hwnd) == wide) return;
    SetWindowTextW(impl().hwnd, wide.c_str());
}

void TEdit::SetReadOnly(bool readOnly) {
    SendMessageW(impl().hwnd, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

// ---------------------------------------------------------------------------------------------

TComboBox::TComboBox(TWinControl& parent, std::string name, TComboBoxStyle style)
    : TControl(std::move(name),
               Child(parent, this, ControlKind::ComboBox, L"COMBOBOX",
                     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
                         (style == TComboBoxStyle::csDropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST))) {
    impl().style = style;
    Subclass(impl());
    if (style == TComboBoxStyle::csDropDown) {
        SubclassWindow(ListEdit(impl()), TypedEditSubclass, &impl());
    }
}

void TComboBox::Clear() {
    ++impl().quiet;
    SendMessageW(impl().hwnd, CB_RESETCONTENT, 0, 0);
    if (impl().style == TComboBoxStyle::csDropDown) SetWindowTextW(ListEdit(impl()), L"");
    --impl().quiet;
    impl().items.clear();
    impl().reported = -1;
    Place(impl());
}

void TComboBox::AddItems(const std::vector<std::string_view>& items) {
    ++impl().quiet;
    for (std::string_view item : items) {
        const std::wstring wide = Wide(item);
        SendMessageW(impl().hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        impl().items.push_back(Utf16(wide));
    }
    --impl().quiet;
    Place(impl());
}

int TComboBox::ItemCount() const {
    return static_cast<int>(SendMessageW(impl().hwnd, CB_GETCOUNT, 0, 0));
}

std::string TComboBox::Item(int index) const {
    const LRESULT length =
        SendMessageW(impl().hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(impl().hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    return Narrow(text.data(), static_cast<int>(length));
}

int TComboBox::ItemIndex() const { return CurrentIndex(impl()); }

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(impl().items.size())) index = -1;
    if (CurrentIndex(impl()) == index) return;
    SelectShowingText(impl(), index);
    if (impl().style == TComboBoxStyle::csDropDownList) InvalidateRect(impl().hwnd, nullptr, TRUE);
}

std::string TComboBox::Text() const { return WindowText(impl().hwnd); }

void TComboBox::SetText(std::string_view text) {
    if (impl().style == TComboBoxStyle::csDropDown) {
        ++impl().quiet;
        SetWindowTextW(ListEdit(impl()), Wide(text).c_str());
        --impl().quiet;
        return;
    }
    const std::u16string wanted = Utf16(Wide(text));
    const auto found = std::find(impl().items.begin(), impl().items.end(), wanted);
    SetItemIndex(found == impl().items.end() ? -1 : static_cast<int>(found - impl().items.begin()));
}

void TComboBox::SetItemHeight(int height) {
    impl().itemHeight = height;
    FitListHeight(impl());
    Place(impl());
}

// ---------------------------------------------------------------------------------------------

TBitBtn::TBitBtn(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child(parent, this, ControlKind::Button, L"BUTTON",
                                      WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON)) {
    Subclass(impl());
}

void TBitBtn::SetCaption(std::string_view caption) {
    SetWindowTextW(impl().hwnd, Wide(caption).c_str());
}

void TBitBtn::SetGlyph(const TPngImage& glyph) {
    impl().glyph = glyph;
    if (impl().glyphIcon != nullptr) DestroyIcon(impl().glyphIcon);
    impl().glyphIcon = nullptr;
    const SIZE size = PngSize(glyph);
    if (size.cx > 0) {
        const int dpi = Dpi(impl());
        impl().glyphIcon = IconFromPng(glyph, Scaled(size.cx, dpi), Scaled(size.cy, dpi));
    }
    SendMessageW(impl().hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(impl().glyphIcon));
    InvalidateRect(impl().hwnd, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------

TImage::TImage(TWinControl& parent, std::string name)
    : TControl(std::move(name), Child(parent, this, ControlKind::Image, kImageClass, WS_VISIBLE)) {}

void TImage::SetPicture(const TJPEGImage& picture, TPictureMode mode) {
    impl().picture = picture;
    impl().pictureMode = mode;
    impl().cache.reset();
    InvalidateRect(impl().hwnd, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TPageControl& pageControl, std::string name, std::string_view caption)
    : TWinControl(std::move(name), Child(pageControl, this, ControlKind::TabSheet, kPageClass,
                                         WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT)) {
    Impl& tabs = pageControl.impl();
    const int index = static_cast<int>(tabs.pages.size());
    tabs.pages.push_back(&impl());
    std::wstring text = Wide(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(tabs.hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    PlacePages(tabs);
    ShowPageOf(tabs, TabCtrl_GetCurSel(tabs.hwnd));
}

TPageControl::TPageControl(TWinControl& parent, std::string name)
    : TWinControl(std::move(name),
                  Child(parent, this, ControlKind::PageControl, WC_TABCONTROLW,
                        WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        WS_EX_CONTROLPARENT)) {}

int TPageControl::ActivePageIndex() const { return TabCtrl_GetCurSel(impl().hwnd); }

void TPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= static_cast<int>(impl().pages.size())) return;
    TabCtrl_SetCurSel(impl().hwnd, index);
    ShowPageOf(impl(), index);
}

int TPageControl::PageCount() const { return TabCtrl_GetItemCount(impl().hwnd); }

// ---------------------------------------------------------------------------------------------

namespace {

std::unique_ptr<Impl> FormImpl(TControl* self) {
    RegisterClasses();
    auto impl = std::make_unique<Impl>();
    impl->kind = ControlKind::Form;
    impl->control = self;
    impl->form = impl.get();
    impl->hwnd = CreateWindowExW(FormExStyle(), kFormClass, L"", FormStyle(), CW_USEDEFAULT,
                                 CW_USEDEFAULT, 200, 100, nullptr, nullptr, Instance(), nullptr);
    SetWindowLongPtrW(impl->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl.get()));
    impl->dpi = static_cast<int>(GetDpiForWindow(impl->hwnd));
    if (impl->dpi <= 0) impl->dpi = 96;
    forms.push_back(impl.get());
    ApplyFont(*impl);
    return impl;
}

}  // namespace

TForm::TForm(std::string name) : TWinControl(std::move(name), FormImpl(this)) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) {
    SetWindowTextW(impl().hwnd, Wide(caption).c_str());
}

void TForm::SetClientSize(int width, int height) {
    impl().clientSize = {width, height};
    ApplyClientSize(impl(), impl().dpi);
}

void TForm::SetPosition(TPosition position) {
    impl().centred = position == TPosition::poDesktopCenter;
}

void TForm::SetIcon(const std::vector<TPngImage>& sizes) {
    impl().icons = sizes;
    ApplyIcons(impl());
}

void TForm::Show() {
    HWND window = impl().hwnd;
    const bool first = !impl().shown;
    if (first) {
        impl().shown = true;
        for (Impl* control : impl().controls) Place(*control);
    }
    if (impl().centred && first) {
        RECT frame;
        GetWindowRect(window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT& work = monitor.rcWork;
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    UpdateWindow(window);
}

void TForm::Close() { SendMessageW(impl().hwnd, WM_CLOSE, 0, 0); }

}  // namespace ohmira
