// Lists: what the Win32 combo box reports, mapped onto the model's list events and typed-list
// rules. Under Wine a closed list reports a move on Down even at its last entry and an open one
// on every arrow; Escape keeps the arrowed entry: the mapping puts each right.

#include <algorithm>

#include "platform/win32/View.h"

#include <commctrl.h>

namespace ohmira {

namespace {

COMBOBOXINFO Parts(HWND list) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(list, &info)) info.hwndItem = info.hwndList = nullptr;
    return info;
}

}  // namespace

ListView::ListView(ListModel& model) : Win32View(model), list_(model) {
    Create(L"COMBOBOX",
           WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
               (list_.Typed() ? CBS_DROPDOWN : CBS_DROPDOWNLIST),
           0, true);
    if (list_.Typed()) Subclass(Line(), *this, true);
}

ListView::~ListView() {
    // The line goes with the list; nothing of its messages may reach this view then.
    if (list_.Typed() && hwnd_ != nullptr && IsWindow(hwnd_)) ReleaseWindow(Line());
}

void ListView::Show(Property property) {
    if (property == Property::Place && list_.PlaceAt(Dpi()).height != fittedHeight_) FitHeight();
    Win32View::Show(property);
    // The shared view sets the font; the rows' heights follow it.
    if (property == Property::Font) FitHeight();
}

HWND ListView::Line() const { return Parts(hwnd_).hwndItem; }

HWND ListView::DropDown() const { return Parts(hwnd_).hwndList; }

int ListView::CurrentIndex() const {
    const LRESULT selected = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
    return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

int ListView::LineCursor() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Line(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end);
}

void ListView::SelectLineFrom(int start) {
    SendMessageW(Line(), EM_SETSEL, static_cast<WPARAM>(start),
                 static_cast<LPARAM>(list_.Text().size()));
}

void ListView::ShowOwn(Property property) {
    switch (property) {
        case Property::Items: {
            const Writing writing(*this);
            SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
            for (const std::u16string& item : list_.Items()) {
                const std::wstring wide = FromUtf16(item);
                SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
            }
            ShowSelection();
            break;
        }
        case Property::ItemIndex:
            ShowSelection();
            break;
        case Property::Text:
            if (list_.Typed() && WideText(Line()) != FromUtf16(list_.Text())) {
                const Writing writing(*this);
                SetWindowTextW(Line(), FromUtf16(list_.Text()).c_str());
            }
            break;
        case Property::ItemHeight:
            FitHeight();
            break;
        default:
            break;
    }
}

void ListView::ShowSelection() {
    const Writing writing(*this);
    if (!list_.Typed()) {
        // The list repaints what it shows.
        if (CurrentIndex() != list_.Index())
            SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(list_.Index()), 0);
    } else if (const std::wstring text = FromUtf16(list_.Text()); WideText(Line()) == text) {
        // In the drop-down alone: the typed text and its cursor stay as they are.
        if (CurrentIndex() != list_.Index())
            SendMessageW(DropDown(), LB_SETCURSEL, static_cast<WPARAM>(list_.Index()), 0);
    } else {
        // Shows the entry's text, all of it selected, then the model's text where that differs.
        SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(list_.Index()), 0);
        if (WideText(Line()) != text) SetWindowTextW(Line(), text.c_str());
    }
}

bool ListView::Arrow(WPARAM key) {
    if ((key != VK_UP && key != VK_DOWN) || GetKeyState(VK_MENU) < 0 ||
        SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0))
        return false;
    list_.UserArrow(key == VK_DOWN ? 1 : -1);
    return true;
}

void ListView::Command(WORD code) {
    if (Echo()) return;
    switch (code) {
        case CBN_DROPDOWN:
            list_.DropDownOpened();
            break;
        case CBN_SELENDOK:
        case CBN_SELENDCANCEL:
            // A pick from the open list, with the mouse or Enter; anything else closes it.
            list_.DropDownClosed(code == CBN_SELENDOK, CurrentIndex());
            break;
        case CBN_CLOSEUP:
            list_.DropDownGone();
            break;
        case CBN_SELCHANGE:
            // In an open list this is the highlight moving; closed, a move by a key of the list's.
            if (!list_.Dropped() && CurrentIndex() != list_.Reported() && CurrentIndex() >= 0)
                list_.UserPicked(CurrentIndex());
            break;
        case CBN_EDITCHANGE:
            if (list_.Typed()) list_.UserTyped(Utf16(WideText(Line())));
            break;
        case CBN_KILLFOCUS:
            if (list_.Typed()) {
                HWND focus = GetFocus();
                const FormView* form = Form();
                const bool stays =
                    focus != nullptr && form != nullptr && IsChild(form->Window(), focus);
                if (EndsTyping(stays ? FocusGoesTo::AnotherControl : FocusGoesTo::AnotherWindow))
                    list_.UserEndedTyping();
            }
            break;
        default:
            break;
    }
}

bool ListView::Intercept(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_KEYDOWN && Arrow(wParam)) {
        result = 0;
        return true;
    }
    return false;
}

// The line a typed list's text is typed into: arrows move through the entries, and what a key
// inserts is told to the typing before the line takes it.
bool ListView::InterceptLine(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_KEYDOWN && Arrow(wParam)) {
        result = 0;
        return true;
    }
    // Every key comes down before its character: a key without one (Delete) inserts nothing.
    if (message == WM_KEYDOWN) list_.UserKey(u'\0');
    if (message == WM_CHAR) list_.UserKey(static_cast<char16_t>(wParam));
    return false;
}

Box ListView::Fit() const {
    // The window of a list takes in its drop-down: room below the closed field for its rows.
    const int dpi = Dpi();
    const Box place = list_.PlaceAt(dpi);
    const int item =
        list_.RowHeight(dpi, static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, 0, 0)));
    const int dropped =
        VisibleRows(static_cast<int>(list_.Items().size())) * item + 2 * Scaled(1, dpi) + 2;
    return {place.left, place.top, place.width, place.height + dropped};
}

void ListView::FitHeight() {
    const int dpi = Dpi();
    const int wanted = list_.PlaceAt(dpi).height;
    fittedHeight_ = wanted;
    if (wanted <= 0) return;
    // The field's height is its text area's plus a border of three pixels above and below.
    int area = std::max(1, wanted - 6);
    SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), area);
    RECT r;
    GetWindowRect(hwnd_, &r);
    if (const int actual = r.bottom - r.top; actual != wanted) {
        // A toolkit that draws another border: correct once by what came out.
        area = std::max(1, area + wanted - actual);
        SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), area);
    }
    HDC dc = GetDC(hwnd_);
    HGDIOBJ previous = SelectObject(dc, FontFor(list_.Font(), dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(hwnd_, dc);
    SendMessageW(hwnd_, CB_SETITEMHEIGHT, 0,
                 list_.RowHeight(dpi, static_cast<int>(metrics.tmHeight)));
}

void ListView::Rescale() {
    ApplyFont(*this);
    FitHeight();
    Place();
}

}  // namespace ohmira
