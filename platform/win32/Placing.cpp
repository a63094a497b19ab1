// Where controls stand and how large their fonts are, at the DPI of their form.

#include <algorithm>
#include <cwchar>
#include <map>
#include <tuple>

#include "platform/win32/ControlImpl.h"

#include <commctrl.h>

namespace ohmira {

namespace {

using Impl = TControl::Impl;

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
void FitWrappedText(LabelImpl& label, int width, int height) {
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

// The window's frame is what it has now: a system that draws the frame at another DPI than the
// window's (Wine) would leave the client area off by its difference.
void ResizeClient(FormImpl& form) {
    RECT window;
    RECT client;
    GetWindowRect(form.hwnd, &window);
    GetClientRect(form.hwnd, &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(form.hwnd, nullptr, 0, 0, Scaled(form.clientSize.cx, form.dpi) + frameWidth,
                 Scaled(form.clientSize.cy, form.dpi) + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int Dpi(const Impl& control) { return control.form != nullptr ? control.form->dpi : 96; }

Box BoxOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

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

void Place(Impl& control) {
    if (control.hwnd == nullptr || !control.placed || dynamic_cast<FormImpl*>(&control) != nullptr)
        return;
    // A form that was never shown is placed once, as it is shown: under Wine each move of a
    // control costs the better part of a millisecond, and building the layout moves most twice.
    if (control.form != nullptr && !control.form->shown) return;
    // Aligned controls of a form stand where the form's layout puts them.
    if (control.align != TAlign::alNone && control.container == control.form) return;
    const int dpi = Dpi(control);
    const int left = Scaled(control.designed.left, dpi);
    const int top = Scaled(control.designed.top, dpi);
    const Box box = control.Fit({left, top, Scaled(control.designed.right, dpi) - left,
                                 Scaled(control.designed.bottom, dpi) - top});
    SetWindowPos(control.hwnd, nullptr, box.left, box.top, box.width, box.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

Box LabelImpl::Fit(const Box& scaled) {
    LabelLook look;
    look.wordWrap = wordWrap;
    look.rightAligned = alignment == TAlignment::taRightJustify;
    if (wordWrap) {
        FitWrappedText(*this, scaled.width, scaled.height);
    } else {
        const SIZE text = TextSize(hwnd, FontFor(font, Dpi(*this)), WideText(hwnd));
        look.text = {text.cx, text.cy};
    }
    Box named;
    if (focusControl != nullptr && focusControl->container == container && focusControl->placed) {
        const int dpi = Dpi(*this);
        const RECT& r = focusControl->designed;
        named = {Scaled(r.left, dpi), Scaled(r.top, dpi),
                 Scaled(r.right, dpi) - Scaled(r.left, dpi),
                 Scaled(r.bottom, dpi) - Scaled(r.top, dpi)};
        look.named = &named;
    }
    return FitLabel(scaled, look);
}

Box ListImpl::Fit(const Box& scaled) {
    // The window of a list takes in its drop-down: room below the closed field for its rows.
    const int dpi = Dpi(*this);
    const int item = EntryHeight(Scaled(itemHeight > 0 ? itemHeight : kDefaultItemHeight, dpi),
                                 static_cast<int>(SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0)));
    const int dropped = VisibleRows(static_cast<int>(items.size())) * item + 2 * Scaled(1, dpi) + 2;
    return {scaled.left, scaled.top, scaled.width, scaled.height + dropped};
}

void PageControlImpl::PlacePages() {
    RECT area;
    GetClientRect(hwnd, &area);
    TabCtrl_AdjustRect(hwnd, FALSE, &area);
    for (PageImpl* page : pages) {
        if (page->hwnd == nullptr) continue;
        SetWindowPos(page->hwnd, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormImpl::LayOut() {
    if (hwnd == nullptr) return;
    RECT client;
    GetClientRect(hwnd, &client);
    std::vector<Impl*> aligned;
    std::vector<Aligned> heights;
    for (Impl* control : controls) {
        if (control->container != this || control->align == TAlign::alNone ||
            control->hwnd == nullptr)
            continue;
        aligned.push_back(control);
        heights.push_back(
            {control->align, Scaled(control->designed.bottom - control->designed.top, dpi)});
    }
    const std::vector<Box> boxes = StackAligned({client.right, client.bottom}, heights);
    for (std::size_t i = 0; i < aligned.size(); ++i) {
        Impl* control = aligned[i];
        SetWindowPos(control->hwnd, nullptr, boxes[i].left, boxes[i].top, boxes[i].width,
                     boxes[i].height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (auto* pages = dynamic_cast<PageControlImpl*>(control)) pages->PlacePages();
        if (dynamic_cast<ImageImpl*>(control) != nullptr)
            InvalidateRect(control->hwnd, nullptr, TRUE);
    }
}

void ApplyFont(Impl& control) {
    SendMessageW(control.hwnd, WM_SETFONT,
                 reinterpret_cast<WPARAM>(FontFor(control.font, Dpi(control))), TRUE);
}

void ListImpl::FitHeight() {
    if (hwnd == nullptr) return;
    const int dpi = Dpi(*this);
    // Edges are scaled, not lengths, so that neighbours stay neighbours.
    const int wanted = Scaled(designed.bottom, dpi) - Scaled(designed.top, dpi);
    if (wanted <= 0) return;
    // The field's height is its text area's plus a border of three pixels above and below.
    int area = std::max(1, wanted - 6);
    SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), area);
    RECT r;
    GetWindowRect(hwnd, &r);
    if (const int actual = r.bottom - r.top; actual != wanted) {
        // A toolkit that draws another border: correct once by what came out.
        area = std::max(1, area + wanted - actual);
        SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), area);
    }
    HDC dc = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(dc, FontFor(font, dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
    const int item = EntryHeight(Scaled(itemHeight > 0 ? itemHeight : kDefaultItemHeight, dpi),
                                 static_cast<int>(metrics.tmHeight));
    SendMessageW(hwnd, CB_SETITEMHEIGHT, 0, item);
}

void TControl::Impl::Rescale() {
    ApplyFont(*this);
    Place(*this);
}

void ListImpl::Rescale() {
    ApplyFont(*this);
    FitHeight();
    Place(*this);
}

void ButtonImpl::Rescale() {
    ApplyFont(*this);
    ShowGlyph();
    Place(*this);
}

void ImageImpl::Rescale() {
    ApplyFont(*this);
    InvalidateRect(hwnd, nullptr, TRUE);
    Place(*this);
}

void FormImpl::Rescale() { ApplyFont(*this); }

void FormImpl::ApplyClientSize() { ResizeClient(*this); }

void FormImpl::ApplyIcons() {
    if (icons.empty()) return;
    HICON big = WindowIcon(icons, GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)));
    HICON little = WindowIcon(icons, GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)));
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
    if (bigIcon != nullptr) DestroyIcon(bigIcon);
    if (smallIcon != nullptr) DestroyIcon(smallIcon);
    bigIcon = big;
    smallIcon = little;
}

void FormImpl::ChangeDpi(int newDpi, const RECT* suggested) {
    dpi = newDpi;
    // Where the system suggests, at the size of the layout.
    if (suggested != nullptr) {
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ApplyClientSize();
    Rescale();
    // A control without a window yet takes the DPI when it makes one.
    for (Impl* control : controls) {
        if (control->hwnd != nullptr) control->Rescale();
    }
    ApplyIcons();
    LayOut();
    InvalidateRect(hwnd, nullptr, TRUE);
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

}  // namespace ohmira
