// The test driver over the Win32 backend: the user's keys and mouse go into the system's input
// queue with SendInput, and the window's own message loop takes them from there.

#include "platform/win32/Seam.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "core/NumberText.h"
#include "driver/Driver.h"
#include "driver/DriverBackend.h"
#include "platform/Application.h"
#include "platform/win32/Bitmap.h"

namespace ohmira::test {

namespace {

using seam::LineOf;
HWND Handle(const TControl& control) { return seam::HandleOf(control); }

// Counts the TickProc calls now running rather than flagging one, because a tick that waits runs
// the message loop, and another timer's tick can then start inside it.
int insideTick = 0;

// Runs what the input queue holds.
void Pump() {
    if (TApplication* application = Application()) application->ProcessMessages();
}

// The whole batch goes in with one SendInput call, so the user's own keys or mouse can't slip in
// between, say, a modifier and its key. Outside a tick the queued messages are run before this
// returns.
void SendInputs(std::vector<INPUT> inputs) {
    // Nothing to send, so return before the pump as well: an empty batch runs no messages.
    if (inputs.empty()) return;
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
        ADD_FAILURE() << "SendInput took " << sent << " of " << inputs.size();
    // Inside a tick the loop around takes the input, as it would a user's: a key that opens a
    // box must not block the tick that pressed it.
    if (insideTick == 0) Pump();
}

INPUT KeyInput(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // The virtual key decides which key is meant; the scan code is filled in so that the key
    // message carries the same data as one from a keyboard.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    // These keys share their scan codes with the numeric keypad, and the extended flag is what
    // tells the two apart.
    const bool extended = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT ||
                          key == VK_DELETE || key == VK_HOME || key == VK_END;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0U) | (extended ? KEYEVENTF_EXTENDEDKEY : 0U);
    return input;
}

// Modifiers go down in the order given and come up in reverse, around the key. For VK_TAB with
// {VK_CONTROL, VK_SHIFT}: Control down, Shift down, Tab down, Tab up, Shift up, Control up. One
// batch holds it all, so no modifier stays held between two calls.
void Stroke(WORD key, std::initializer_list<WORD> modifiers = {}) {
    std::vector<INPUT> inputs;
    for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        inputs.push_back(KeyInput(*it, true));
    SendInputs(std::move(inputs));
}

// The pointer to a point of the screen, as the mouse would move it.
void MoveTo(POINT point) {
    // The virtual screen's origin is negative when a monitor stands left of or above the primary
    // one, so the point is taken relative to it below.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // GetSystemMetrics gives 0 on failure; at least 1 keeps the divisions below defined.
    const int width = std::max(1, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int height = std::max(1, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Normalised to 0..65535 across the desktop, rounded up so that it maps back to the pixel.
    input.mi.dx =
        static_cast<LONG>((static_cast<long long>(point.x - left) * 65536 + width - 1) / width);
    // With a height of 1080 and a point 100 pixels down: (6553600 + 1079) / 1080 = 6069, and 6069
    // * 1080 / 65536 is 100 again. Without the rounding up it would be 6068, which maps back to
    // 99. The product is taken in long long because it passes 32 bits from 32768 pixels on.
    input.mi.dy =
        static_cast<LONG>((static_cast<long long>(point.y - top) * 65536 + height - 1) / height);
    // VIRTUALDESK spreads the 0..65535 range over all monitors, to match the SM_*VIRTUALSCREEN
    // metrics above; without it the range would cover the primary monitor only.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    SendInputs({input});
}

// The move is a batch of its own, so outside a tick the window has handled the pointer's arrival
// before the button goes down.
void ClickAt(POINT point) {
    MoveTo(point);
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInputs({down, up});
}

POINT OnScreen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

// One repeating callback. depth is 1 while run is executing and 0 otherwise; done is set once run
// has returned false.
struct Tick {
    std::function<bool()> run;
    int depth = 0;
    bool done = false;
};

// Keyed by the timer id that SetTimer returned. An entry lives from Every until its callback
// returns false.
std::map<UINT_PTR, std::unique_ptr<Tick>> ticks;

void CALLBACK TickProc(HWND, UINT, UINT_PTR id, DWORD) {
    // KillTimer doesn't take back a WM_TIMER already posted, so a call for an erased tick is a
    // normal case.
    const auto found = ticks.find(id);
    if (found == ticks.end()) return;
    // The reference stays good if run starts further ticks through Every: inserting into a
    // std::map doesn't move its other elements.
    Tick& tick = *found->second;
    // A tick that waits inside runs the loop again, and with it the timer: it never runs twice.
    if (tick.done || tick.depth > 0) return;
    ++tick.depth;
    // From here until run returns, SendInputs only queues its input and doesn't pump.
    ++insideTick;
    const bool more = tick.run();
    --insideTick;
    --tick.depth;
    if (!more && !tick.done) {
        tick.done = true;
        KillTimer(nullptr, id);
    }
    // This destroys the Tick and its callback, so it must come last: the reference is dead after
    // it.
    if (tick.done && tick.depth == 0) ticks.erase(id);
}

// The user's decimal mark from before the first WriteRegionalDecimalMark; empty while there is
// nothing to put back.
std::optional<std::wstring> savedMark;

HICON IconOf(HWND window, WPARAM which) {
    return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
}

// Gives a default Size for a null icon or when the icon can't be read.
Size IconSize(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
    BITMAP bitmap{};
    // An icon without a colour bitmap is monochrome, and its mask holds two images one above the
    // other: a 32x64 mask means a 32x32 icon, hence the halved height.
    Size size;
    if (GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap))
        size = {bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2};
    // GetIconInfo makes new bitmaps that the caller owns; without these calls each query would
    // leak GDI objects. The icon itself stays with its owner.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return size;
}

// An icon's colour pixels, RGBA.
Pixels IconRgba(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
    Pixels pixels;
    BITMAP bitmap{};
    if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
        BITMAPINFO format = TopDown32(bitmap.bmWidth, bitmap.bmHeight);
        std::vector<std::uint8_t> bgra(static_cast<std::size_t>(bitmap.bmWidth) *
                                       bitmap.bmHeight * 4);
        HDC dc = GetDC(nullptr);
        // Only a full copy counts: if fewer rows than bmHeight arrive, the result stays empty.
        if (GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), bgra.data(),
                      &format, DIB_RGB_COLORS) == bitmap.bmHeight) {
            pixels = {bitmap.bmWidth, bitmap.bmHeight, std::move(bgra)};
            // GDI delivers blue first. The bytes 10 20 30 FF become 30 20 10 FF: red and blue
            // change places, green and alpha stay. The buffer keeps four bytes a pixel here,
            // unlike the three that DrawnPixels stores.
            for (std::size_t i = 0; i < pixels.rgb.size(); i += 4)
                std::swap(pixels.rgb[i], pixels.rgb[i + 2]);
        }
        ReleaseDC(nullptr, dc);
    }
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return pixels;
}

}  // namespace

void PrepareEnvironment() {}

std::string Backend() { return "win32"; }

std::string Platform() { return "windows"; }

void ProcessEvents() { Pump(); }

// The state is asked at least once, after a pump, even with a time of 0. It is also asked before
// the deadline is checked, so a state reached by the last pump still counts. It pumps inside a
// tick too, where SendInputs doesn't.
bool WaitFor(const std::function<bool()>& state, int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        Pump();
        if (state()) return true;
        if (GetTickCount64() >= end) return false;
        // Sleeps until a message arrives, but 5 ms at most, since the state may depend on
        // something that sends this thread no message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// With no window the system picks the timer's id itself, and the return value is the only way to
// learn it. The ticks come through this thread's message loop, so none can run before the entry is
// stored, and none runs while nobody pumps.
void Every(int milliseconds, std::function<bool()> tick) {
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), TickProc);
    ticks[id] = std::make_unique<Tick>(Tick{std::move(tick)});
}

// The active window is a matter of this thread, the foreground window of the whole desktop. Both
// are needed, as SendInput's keys go to the foreground window.
bool IsActive(const TForm& form) {
    return GetActiveWindow() == Handle(form) && GetForegroundWindow() == Handle(form);
}

bool WaitForActive(const TForm& form) {
    return WaitFor([&form] { return IsActive(form); });
}

bool AnyFormVisible() {
    for (HWND form : seam::FormWindows()) {
        if (IsWindowVisible(form)) return true;
    }
    return false;
}

// Lengths are given at 96 DPI, and MulDiv rounds to the nearest: at 144 DPI, 10 becomes 15 and 7
// becomes 11 (from 10.5).
int Scaled(int length) { return MulDiv(length, static_cast<int>(GetDpiForSystem()), 96); }

Rect Scaled(const Rect& place) {
    // Edges are scaled, as the layer scales them, so that neighbours stay neighbours.
    const int left = Scaled(place.left);
    const int top = Scaled(place.top);
    // At 144 DPI a place with left 3 and width 3 runs from 5 to 9, so it is 4 wide and a neighbour
    // at 6 starts at 9. Scaling the width by itself would give 5 and overlap that neighbour by a
    // pixel.
    return {left, top, Scaled(place.left + place.width) - left,
            Scaled(place.top + place.height) - top};
}

Rect Place(const TControl& control) {
    HWND window = Handle(control);
    RECT r;
    GetWindowRect(window, &r);
    // Two points are mapped, the rectangle's two corners, which turns screen coordinates into
    // those of the parent's client area.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Size ClientSize(const TForm& form) {
    RECT r;
    GetClientRect(Handle(form), &r);
    return {r.right, r.bottom};
}

// SetWindowPos takes the outer size, so the frame is added first, from the window's own styles and
// DPI. With a frame of 8 and a top of 31, a client of 400x300 gives {-8, -31, 408, 308}, a window
// of 416x339.
void ResizeClient(TForm& form, int width, int height) {
    HWND window = Handle(form);
    RECT r{0, 0, width, height};
    AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)),
                             GetDpiForWindow(window));
    SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
}

std::string WindowTitle(const TForm& form) { return WindowText(Handle(form)); }

bool HasMinimizeAndMaximize(const TForm& form) {
    const auto style = GetWindowLongPtrW(Handle(form), GWL_STYLE);
    return (style & WS_MINIMIZEBOX) != 0 && (style & WS_MAXIMIZEBOX) != 0;
}

// Small icon first, then the big one; an icon the window doesn't report is left out, so the list
// may be shorter than two.
std::vector<Size> WindowIconSizes(const TForm& form) {
    std::vector<Size> sizes;
    for (const WPARAM which : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
        if (HICON icon = IconOf(Handle(form), which)) sizes.push_back(IconSize(icon));
    }
    return sizes;
}

// Up to 127 characters, as the buffer also holds the terminator. It starts zeroed, so a tab that
// can't be read gives an empty text.
std::string TabText(const TPageControl& pages, int index) {
    wchar_t text[128] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(Handle(pages), TCM_GETITEMW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    return Utf8Of(text, static_cast<int>(wcslen(text)));
}

FontLook Font(const TControl& control) {
    auto* font = reinterpret_cast<HFONT>(SendMessageW(Handle(control), WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    if (font == nullptr || GetObjectW(font, sizeof logFont, &logFont) == 0) return {};
    // lfHeight is negative when it states the character height, so the sign is dropped.
    return {std::abs(logFont.lfHeight), logFont.lfWeight >= FW_BOLD, logFont.lfUnderline != 0};
}

namespace {

// A COLORREF keeps red in its lowest byte: 0x00563412 becomes 0x123456.
std::uint32_t Rgb(COLORREF colour) {
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
           static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

}  // namespace

// As its container sets it up for the label's painting.
std::uint32_t TextColour(const TLabel& label) {
    HWND window = Handle(label);
    // Nothing is painted: the memory DC only lets the parent's handler set a text colour, which is
    // then read back.
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(GetParent(window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(window));
    const COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return Rgb(colour);
}

std::uint32_t FaceColour(const TForm&) { return Rgb(GetSysColor(COLOR_BTNFACE)); }

namespace {

// DT_CALCRECT makes DrawTextW compute the rectangle without drawing. DT_NOPREFIX counts an
// ampersand as a character of its own. The label's font must be selected first, or the DC's
// default font would be measured.
RECT Measure(const TLabel& label, UINT format, int width) {
    HWND window = Handle(label);
    HDC dc = GetDC(window);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    const std::wstring text = WideText(window);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | format);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return r;
}

}  // namespace

Size TextSize(const TLabel& label) {
    const RECT r = Measure(label, DT_SINGLELINE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

int WrappedHeight(const TLabel& label) {
    RECT client;
    GetClientRect(Handle(label), &client);
    const RECT r = Measure(label, DT_WORDBREAK, client.right);
    return r.bottom - r.top;
}

bool LinksAreTabStops() { return false; }

// A pick-only list gives its chosen entry as its window's text.
std::string ShownText(const TControl& control) { return WindowText(LineOf(control)); }

std::string AccessibleName(const TControl& control) {
    // A screen reader names a control by the label just before it in the Z-order.
    HWND before = GetWindow(Handle(control), GW_HWNDPREV);
    // GetClassNameW cuts a longer class name to 15 characters, which can't turn it into "Static".
    wchar_t name[16] = {};
    if (before == nullptr || GetClassNameW(before, name, 16) == 0 ||
        std::wstring(name) != L"Static")
        return {};
    return WindowText(before);
}

std::string AccessibleDescription(const TControl& control) {
    return seam::AnnotationOf(control).description;
}

std::string Announcement(const TForm& form) {
    const std::vector<std::string> raised = seam::Announcements(form);
    return raised.empty() ? std::string() : raised.back();
}

bool IsEditable(const TComboBox& list) {
    // The low two bits are a number, not flags: CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST is 3.
    // Testing the bit of CBS_DROPDOWN alone would take a pick-only list for an editable one.
    return (GetWindowLongPtrW(Handle(list), GWL_STYLE) & 3) == CBS_DROPDOWN;
}

bool IsReadOnly(const TEdit& edit) {
    return (GetWindowLongPtrW(Handle(edit), GWL_STYLE) & ES_READONLY) != 0;
}

bool TakesTabFocus(const TControl& control) {
    return (GetWindowLongPtrW(Handle(control), GWL_STYLE) & WS_TABSTOP) != 0;
}

// Asks the window which cursor it sets for a mouse move over its client area, without moving the
// pointer, and puts the earlier cursor back. Handles can be compared because system cursors are
// shared: LoadCursorW gives the same one each time.
bool HasHandCursor(const TControl& control) {
    HCURSOR before = GetCursor();
    SendMessageW(Handle(control), WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle(control)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    const bool hand = GetCursor() == LoadCursorW(nullptr, IDC_HAND);
    SetCursor(before);
    return hand;
}

Size GlyphSize(const TBitBtn& button) {
    auto* icon = reinterpret_cast<HICON>(SendMessageW(Handle(button), BM_GETIMAGE, IMAGE_ICON, 0));
    return IconSize(icon);
}

// The control paints itself into a bitmap on request, so the result doesn't depend on what covers
// it on the screen. A control without a client area gives empty pixels.
Pixels DrawnPixels(const TControl& control) {
    HWND window = Handle(control);
    RECT client{};
    GetClientRect(window, &client);
    Pixels pixels{client.right, client.bottom, {}};
    if (pixels.width <= 0 || pixels.height <= 0) return {};
    const BITMAPINFO info = TopDown32(pixels.width, pixels.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return {};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // GDI may batch its drawing; it has to be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    const std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height;
    pixels.rgb.resize(count * 3);
    // Four bytes in, three out, with red first: 10 20 30 00 becomes 30 20 10. The fourth byte is
    // dropped.
    for (std::size_t i = 0; i < count; ++i) {
        pixels.rgb[i * 3] = bgra[i * 4 + 2];
        pixels.rgb[i * 3 + 1] = bgra[i * 4 + 1];
        pixels.rgb[i * 3 + 2] = bgra[i * 4];
    }
    // The bitmap has to leave the DC before it can be deleted, and bits is gone with it, so the
    // pixels are copied out above.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return pixels;
}

double DeviceScale(const TControl& control) { return GetDpiForWindow(Handle(control)) / 96.0; }

Pixels GlyphPixels(const TBitBtn& button) {
    return IconRgba(
        reinterpret_cast<HICON>(SendMessageW(Handle(button), BM_GETIMAGE, IMAGE_ICON, 0)));
}

// The PNG is made into an icon and read by IconRgba, the same path as GlyphPixels, so the two
// results can be compared. This icon is created here and so destroyed here, unlike a button's,
// which stays the button's.
Pixels PngPixels(const TPngImage& png) {
    HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(png.data), static_cast<DWORD>(png.size),
                                          TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    Pixels pixels = IconRgba(icon);
    if (icon != nullptr) DestroyIcon(icon);
    return pixels;
}

bool Draws(const TControl& control) {
    HWND window = Handle(control);
    // RDW_UPDATENOW has the control paint before the call returns, so the check below comes after
    // the painting.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    return IsWindow(window) != FALSE;
}

void Focus(TControl& control) {
    SetFocus(Handle(control));
    Pump();
    if (!control.Focused()) ADD_FAILURE() << control.Name() << " did not take the focus";
}

// Sends characters, not keys, so the keyboard layout plays no part. Each UTF-16 unit has its own
// down and up; a character beyond the basic plane goes as two units.
void Type(std::string_view text) {
    const std::wstring characters = Wide(text);
    std::vector<INPUT> inputs;
    for (const wchar_t c : characters) {
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0U);
            inputs.push_back(input);
        }
        // Sends this character's pair and leaves the vector empty for the next one. Outside a
        // tick, each character is handled before the next is sent.
        SendInputs(std::exchange(inputs, {}));
    }
}

void Press(Key key) {
    switch (key) {
        case Key::Backspace:
            return Stroke(VK_BACK);
        case Key::Delete:
            return Stroke(VK_DELETE);
        case Key::Return:
            return Stroke(VK_RETURN);
        case Key::Escape:
            return Stroke(VK_ESCAPE);
        case Key::Tab:
            return Stroke(VK_TAB);
        case Key::BackTab:
            return Stroke(VK_TAB, {VK_SHIFT});
        case Key::Up:
            return Stroke(VK_UP);
        case Key::Down:
            return Stroke(VK_DOWN);
        case Key::CtrlTab:
            return Stroke(VK_TAB, {VK_CONTROL});
        case Key::CtrlShiftTab:
            return Stroke(VK_TAB, {VK_CONTROL, VK_SHIFT});
        case Key::Paste:
            // Letter keys have the code of the capital letter. A small 'v' would be 0x76, which is
            // VK_F7.
            return Stroke('V', {VK_CONTROL});
        case Key::Copy:
            return Stroke('C', {VK_CONTROL});
    }
}

void SelectAll(TControl& control) { SendMessageW(LineOf(control), EM_SETSEL, 0, -1); }

void SetCursorPosition(TControl& control, int position) {
    SendMessageW(LineOf(control), EM_SETSEL, static_cast<WPARAM>(position), position);
}

// The end of the selection; after SetCursorPosition start and end are the same.
int CursorPosition(const TControl& control) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(LineOf(control), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end);
}

// Counted in UTF-16 units, not in the bytes of the UTF-8 text: "é" counts as 1.
int TextLength(const TControl& control) { return GetWindowTextLengthW(LineOf(control)); }

void SetClipboard(const std::string& text) {
    // Only one program can hold the clipboard open at a time, so a refused attempt is repeated for
    // up to two seconds.
    if (!WaitFor([&text] { return seam::PutOnClipboard(nullptr, text); }, 2000))
        ADD_FAILURE() << "the clipboard stayed busy";
}

std::string Clipboard() {
    std::optional<std::string> text;
    // The condition stores the text as it tests it. If no text comes in time, the result is an
    // empty string, the same as for an empty text.
    WaitFor([&text] { return (text = seam::ClipboardText()).has_value(); }, 2000);
    return text.value_or(std::string());
}

bool ReportsPickOfTheChosenEntry() { return true; }

// Rows count from 0. The row must be in view once the list is open: the click goes to the middle
// of its rectangle, and nothing is scrolled.
void PickWithMouse(TComboBox& list, int row) {
    HWND combo = Handle(list);
    RECT r;
    GetClientRect(combo, &r);
    // A click on the arrow opens the list, as it does for every kind of list.
    const int arrow = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(combo));
    // The middle of the arrow: with a client 200 wide and an arrow of 17, x is 200 - 8 - 1 = 191.
    ClickAt(OnScreen(combo, r.right - arrow / 2 - 1, r.bottom / 2));
    if (!WaitFor([combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; })) {
        ADD_FAILURE() << list.Name() << " did not open";
        return;
    }
    // The opened list is a window of its own, and its item rectangles are in its own client
    // coordinates, so its handle is needed for both the query and the click.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(combo, &info);
    RECT item{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    ClickAt(OnScreen(info.hwndList, (item.left + item.right) / 2, (item.top + item.bottom) / 2));
    if (!WaitFor([combo] { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }))
        ADD_FAILURE() << list.Name() << " stayed open";
}

void Click(TControl& control) {
    HWND window = Handle(control);
    RECT r;
    GetClientRect(window, &r);
    // Near the left edge, but never past the middle: 5 in a control 200 wide, 3 in one 6 wide.
    ClickAt(OnScreen(window, std::min(5L, r.right / 2), r.bottom / 2));
}

void Hover(TControl& control, bool inside) {
    HWND window = Handle(control);
    if (inside) {
        RECT r;
        GetClientRect(window, &r);
        MoveTo(OnScreen(window, std::min(5L, r.right / 2), r.bottom / 2));
    } else {
        // Into the banner at the top of the window, away from every control that reacts.
        MoveTo(OnScreen(GetAncestor(window, GA_ROOT), 10, 10));
    }
}

bool WriteRegionalDecimalMark(char mark) {
    // Only the first write saves the mark. Saving again on a second write would store the test's
    // own mark in place of the user's.
    if (!savedMark) {
        wchar_t current[8] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, current, 8);
        savedMark = current;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(mark), L'\0'};
    // This changes the user's real setting, which outlives the process, so PutBackRegionalSettings
    // has to follow.
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text) != FALSE;
}

// False means there was nothing to put back. The saved mark is cleared so that the next write
// saves afresh.
bool PutBackRegionalSettings() {
    if (!savedMark) return false;
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, savedMark->c_str());
    savedMark.reset();
    return true;
}

// The broadcast a running program receives, sent to each form as the system sends it.
void AnnounceRegionalChange() {
    // SendMessageW returns only when the form has handled the message, so all forms have reacted
    // when this ends.
    for (HWND form : seam::FormWindows()) {
        SendMessageW(form, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    }
}

std::optional<BoxLook> ShownBox() {
    const seam::BoxParts box = seam::ShownBox();
    if (box.window == nullptr) return std::nullopt;
    BoxLook look;
    look.title = WindowText(box.window);
    look.text = box.text;
    look.hasIcon = box.icon != nullptr && SendMessageW(box.icon, STM_GETICON, 0, 0) != 0;
    RECT client;
    GetClientRect(box.window, &client);
    for (HWND button : box.buttons) look.buttons.push_back(WindowText(button));
    // A button's kind is a number in the low four style bits, so they are masked out and compared
    // as a whole.
    look.okIsDefault = (GetWindowLongPtrW(box.ok, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
    RECT ok;
    GetWindowRect(box.ok, &ok);
    MapWindowPoints(HWND_DESKTOP, box.window, reinterpret_cast<POINT*>(&ok), 2);
    RECT inside;
    // The button is wholly inside when cutting it to the client area leaves it unchanged. A button
    // reaching down to 115 in a client 110 high is cut to 110, so the two differ.
    look.okVisible =
        IsWindowVisible(box.ok) && IntersectRect(&inside, &ok, &client) && EqualRect(&inside, &ok);
    RECT frame;
    GetWindowRect(box.window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box.window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT within;
    // The same test against the monitor's work area, which leaves out the taskbar. A box that
    // touches no monitor is held against the primary one, and fails.
    look.onScreen = IntersectRect(&within, &frame, &monitor.rcWork) && EqualRect(&within, &frame);
    look.active = GetActiveWindow() == box.window && GetForegroundWindow() == box.window;
    // The text wrapped at its view's width, in the box's font (its button's), within the view,
    // unless the view scrolls it.
    RECT view;
    GetClientRect(box.textView, &view);
    HDC dc = GetDC(box.textView);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box.ok, WM_GETFONT, 0, 0)));
    std::wstring text;
    // Line breaks become CR LF, as an edit control holds them: "a\nb" is measured as "a\r\nb".
    for (wchar_t c : Wide(box.text)) {
        if (c == L'\n') text += L'\r';
        text += c;
    }
    RECT needed{0, 0, view.right, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | DT_EDITCONTROL);
    SelectObject(dc, previous);
    ReleaseDC(box.textView, dc);
    const bool scrolls = (GetWindowLongPtrW(box.textView, GWL_STYLE) & WS_VSCROLL) != 0;
    look.textWhole = scrolls || (needed.bottom <= view.bottom && needed.right <= view.right + 1);
    return look;
}

// Does nothing when no OK button is found. BM_CLICK presses and releases the button by message, so
// neither the pointer nor the input queue is involved.
void CloseBox() {
    if (const seam::BoxParts box = seam::ShownBox(); box.ok != nullptr)
        SendMessageW(box.ok, BM_CLICK, 0, 0);
}

}  // namespace ohmira::test
