// Where controls stand and how large their fonts are, at the DPI of their form.

#include <algorithm>
#include <cwchar>
#include <map>
#include <tuple>

#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

namespace {

int textScale = 0;  // percent; 0 until read

}  // namespace

int WrappedTextHeight(HWND window, HFONT font, const std::wstring& text, int width) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return r.bottom - r.top;
}

namespace {

// The window's frame is what it has now: a system that draws the frame at another DPI than the
// window's (Wine) would leave the client area off by its difference.
void ResizeClientOf(HWND window, Extent client) {
    RECT outer;
    RECT inner;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    const int frameWidth = (outer.right - outer.left) - inner.right;
    const int frameHeight = (outer.bottom - outer.top) - inner.bottom;
    SetWindowPos(window, nullptr, 0, 0, client.width + frameWidth, client.height + frameHeight,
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
    // Only the layout's own size gives way: a size the user asked for takes a larger layout.
    const bool ownSize =
        TextScalePercent() == 100 && design == FontHeight(font, dpi, kDesignedScale);
    while (ownSize && size > SmallestFittedFont(design) &&
           WrappedTextHeight(label, chosen, text, width) > height) {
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

void FormView::ResizeClient() { ResizeClientOf(hwnd_, form_.ClientSizeAt(dpi)); }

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
    form_.Refit();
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
int FontHeight(const TFont& font, int dpi, int fontScale) {
    const int points = (font.pixelHeight * 72 + 48) / 96;
    return MulDiv(MulDiv(points, dpi, 72), TextScalePercent() * fontScale, 100 * kDesignedScale);
}

int FontHeight(const TFont& font, int dpi) {
    const int fontScale = Forms().empty() ? kDesignedScale : Forms().front()->Fit().fontScale;
    return FontHeight(font, dpi, fontScale);
}

int TextScalePercent() {
    if (textScale == 0) ReadTextScale();
    return textScale;
}

bool ReadUserDword(const wchar_t* key, const wchar_t* name, DWORD& value) {
    // The registry's functions are advapi32's, which the program does not link: it stays with the
    // system's own five DLLs, and this one is loaded once, on the first read.
    using RegGetValueFunction =
        LONG(WINAPI*)(HKEY, LPCWSTR, LPCWSTR, DWORD, LPDWORD, PVOID, LPDWORD);
    static const auto regGetValue = [] {
        HMODULE advapi = LoadLibraryExW(L"advapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return advapi != nullptr ? reinterpret_cast<RegGetValueFunction>(reinterpret_cast<void*>(
                                       GetProcAddress(advapi, "RegGetValueW")))
                                 : nullptr;
    }();
    DWORD size = sizeof value;
    return regGetValue != nullptr && regGetValue(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD,
                                                 nullptr, &value, &size) == ERROR_SUCCESS;
}

bool ReadTextScale() {
    DWORD value = 100;
    if (!ReadUserDword(L"Software\\Microsoft\\Accessibility", L"TextScaleFactor", value))
        value = 100;
    const int read = static_cast<int>(std::clamp<DWORD>(value, 100, 225));
    const bool changed = textScale != 0 && read != textScale;
    textScale = read;
    return changed;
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
