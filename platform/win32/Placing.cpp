// Where controls stand and how large their fonts are, at the DPI of their form.

#include <algorithm>
#include <cwchar>
#include <map>
#include <tuple>

#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

namespace {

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

// The window's frame is what it has now: a system that draws the frame at another DPI than the
// window's (Wine) would leave the client area off by its difference.
void ResizeClientOf(HWND window, Extent client, int dpi) {
    RECT outer;
    RECT inner;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    const int frameWidth = (outer.right - outer.left) - inner.right;
    const int frameHeight = (outer.bottom - outer.top) - inner.bottom;
    SetWindowPos(window, nullptr, 0, 0, Scaled(client.width, dpi) + frameWidth,
                 Scaled(client.height, dpi) + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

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

// A paragraph keeps its place in the layout (SmallestFittedFont): Wine's Tahoma at 8 pt draws
// about a tenth wider than Windows' own.
void FitWrappedText(HWND label, const TFont& font, int dpi, int width, int height) {
    const std::wstring text = WideText(label);
    const int design = FontHeight(font, dpi);
    int size = design;
    HFONT chosen = FontOfHeight(font, size);
    while (size > SmallestFittedFont(design) && WrappedHeight(label, chosen, text, width) > height) {
        chosen = FontOfHeight(font, --size);
    }
    if (reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)) != chosen)
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(chosen), TRUE);
}

void ApplyFont(const Win32View& view) {
    SendMessageW(view.Window(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(FontFor(view.Model().Font(), view.Dpi())), TRUE);
}

void FormView::Rescale() { ApplyFont(*this); }

void FormView::ResizeClient() { ResizeClientOf(hwnd_, form_.ClientSize(), dpi); }

void FormView::ApplyIcons() {
    if (form_.Icons().empty()) return;
    HICON big = WindowIcon(form_.Icons(), GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi)));
    HICON little =
        WindowIcon(form_.Icons(), GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi)));
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
    if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
    bigIcon_ = big;
    smallIcon_ = little;
}

void FormView::ChangeDpi(int newDpi, const RECT* suggested) {
    dpi = newDpi;
    // Where the system suggests, at the size of the layout.
    if (suggested != nullptr) {
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ResizeClient();
    Rescale();
    // A control without a window yet takes the DPI when it makes one.
    for (const ControlModel* control : form_.Controls()) {
        if (Win32View* view = ViewOf(*control)) view->Rescale();
    }
    ApplyIcons();
    LayOut();
    InvalidateRect(hwnd_, nullptr, TRUE);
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
