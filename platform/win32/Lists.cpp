// Lists: what the Win32 combo box reports, mapped onto the layer's list events and the shared
// typed-list rules. Under Wine a closed list reports a move on Down even at its last entry and
// an open one on every arrow; Escape keeps the arrowed entry: the mapping puts each right.

#include <algorithm>

#include "platform/Dispatch.h"
#include "platform/win32/ControlImpl.h"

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

HWND ListImpl::Line() const { return Parts(hwnd).hwndItem; }

HWND ListImpl::DropDown() const { return Parts(hwnd).hwndList; }

int ListImpl::CurrentIndex() const {
    if (hwnd == nullptr) return index;
    const LRESULT selected = SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
    return selected == CB_ERR ? -1 : static_cast<int>(selected);
}

std::u16string ListImpl::Text() const { return Utf16(WideText(Line())); }

int ListImpl::Cursor() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Line(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end);
}

// Selects an entry in the drop-down alone: a typed text and its cursor stay as they are.
void ListImpl::SelectKeepingText(int index) {
    ++quiet;
    SendMessageW(DropDown(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    --quiet;
    reported = index;
}

void ListImpl::SelectShowing(int index) {
    if (hwnd == nullptr) {
        // As the window would: a typed list shows the entry, or nothing without one.
        this->index = index;
        if (Typed()) text = index >= 0 ? FromUtf16(items[static_cast<std::size_t>(index)]) : L"";
        reported = index;
        return;
    }
    const bool showsIt = CurrentIndex() == index &&
                         (!Typed() || index < 0 ||
                          WideText(Line()) == FromUtf16(items[static_cast<std::size_t>(index)]));
    if (!showsIt) {
        ++quiet;
        SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        if (Typed() && index >= 0) {
            // The text is the entry's before the change is reported.
            HWND line = Line();
            const std::wstring entry = FromUtf16(items[static_cast<std::size_t>(index)]);
            if (WideText(line) != entry) SetWindowTextW(line, entry.c_str());
        }
        --quiet;
    }
    reported = index;
}

void ListImpl::ShowCompletion(const InlineCompletion& completion) {
    HWND line = Line();
    ++quiet;
    SetWindowTextW(line, FromUtf16(completion.text).c_str());
    SendMessageW(line, EM_SETSEL, static_cast<WPARAM>(completion.selectionStart),
                 static_cast<LPARAM>(completion.text.size()));
    --quiet;
}

bool ListImpl::ReportChange() {
    HWND window = hwnd;
    Dispatch(static_cast<TComboBox*>(control)->OnChange);
    return IsWindow(window) != FALSE && ImplOf(window) == this;
}

void ListImpl::ReportPick(int index) {
    if (Typed()) {
        typing.Picked(index);
        return;
    }
    SelectShowing(index);
    ReportChange();
}

bool ListImpl::Arrow(WPARAM key) {
    if ((key != VK_UP && key != VK_DOWN) || GetKeyState(VK_MENU) < 0 ||
        SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0))
        return false;
    const int next =
        StepByArrow(CurrentIndex(), static_cast<int>(items.size()), key == VK_DOWN ? 1 : -1);
    if (next >= 0) ReportPick(next);
    return true;
}

void ListImpl::Command(WORD code) {
    if (quiet > 0) return;
    switch (code) {
        case CBN_DROPDOWN:
            dropped = true;
            reported = CurrentIndex();
            if (Typed()) textBeforeDrop = WideText(Line());
            break;
        case CBN_SELENDOK:
        case CBN_SELENDCANCEL: {
            // A pick from the open list, with the mouse or Enter; anything else closes it.
            if (!dropped) break;
            dropped = false;
            const DropDownEnd end = CloseDropDown(code == CBN_SELENDOK, reported, CurrentIndex());
            if (end.change) {
                ReportPick(end.select);
                break;
            }
            // The arrows moved the highlight, and Escape puts the entry back.
            ++quiet;
            SendMessageW(DropDown(), LB_SETCURSEL, static_cast<WPARAM>(end.select), 0);
            if (Typed()) {
                SetWindowTextW(Line(), textBeforeDrop.c_str());
            } else {
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            --quiet;
            break;
        }
        case CBN_CLOSEUP:
            dropped = false;
            break;
        case CBN_SELCHANGE:
            // In an open list this is the highlight moving; closed, a move by a key of the list's.
            if (!dropped && CurrentIndex() != reported && CurrentIndex() >= 0) {
                ReportPick(CurrentIndex());
            }
            break;
        case CBN_EDITCHANGE:
            if (Typed()) typing.Edited();
            break;
        case CBN_KILLFOCUS:
            if (Typed()) {
                HWND focus = GetFocus();
                const bool stays = focus != nullptr && IsChild(form->hwnd, focus);
                if (EndsTyping(stays ? FocusGoesTo::AnotherControl : FocusGoesTo::AnotherWindow))
                    typing.TypingEnded();
            }
            break;
        default:
            break;
    }
}

bool ListImpl::Intercept(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_KEYDOWN && Arrow(wParam)) {
        result = 0;
        return true;
    }
    return false;
}

// The line a typed list's text is typed into: arrows move through the entries, and what a key
// inserts is told to the typing before the line takes it.
bool ListImpl::InterceptLine(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == WM_KEYDOWN && Arrow(wParam)) {
        result = 0;
        return true;
    }
    // Every key comes down before its character: a key without one (Delete) inserts nothing.
    if (message == WM_KEYDOWN) typing.KeyPressed(u'\0');
    if (message == WM_CHAR) typing.KeyPressed(static_cast<char16_t>(wParam));
    return false;
}

// ---------------------------------------------------------------------------------------------

namespace {

std::unique_ptr<ListImpl> MakeList(TWinControl& parent, TComboBox* self, TComboBoxStyle style) {
    auto list = Child<ListImpl>(parent, self);
    list->style = style;
    return list;
}

ListImpl& List(const TComboBox& list) { return static_cast<ListImpl&>(list.impl()); }

}  // namespace

void ListImpl::MakeWindow() {
    CreateChild(*this, L"COMBOBOX",
                WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL |
                    (Typed() ? CBS_DROPDOWN : CBS_DROPDOWNLIST),
                0, true);
    if (Typed()) ohmira::InterceptLine(Line(), *this);
    ++quiet;
    for (const std::u16string& item : items) {
        const std::wstring wide = FromUtf16(item);
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    if (index >= 0) SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (Typed()) SetWindowTextW(Line(), text.c_str());
    --quiet;
    reported = index;
    FitHeight();
}

std::wstring ListImpl::ShownText() const {
    if (hwnd != nullptr) return WideText(hwnd);
    if (Typed()) return text;
    return index >= 0 ? FromUtf16(items[static_cast<std::size_t>(index)]) : std::wstring();
}

TComboBox::TComboBox(TWinControl& parent, std::string name, TComboBoxStyle style)
    : TControl(std::move(name), MakeList(parent, this, style)) {}

void TComboBox::Clear() {
    ListImpl& list = List(*this);
    list.items.clear();
    list.index = -1;
    list.text.clear();
    list.reported = -1;
    if (list.hwnd == nullptr) return;
    ++list.quiet;
    SendMessageW(list.hwnd, CB_RESETCONTENT, 0, 0);
    if (list.Typed()) SetWindowTextW(list.Line(), L"");
    --list.quiet;
    Place(list);
}

void TComboBox::AddItems(const std::vector<std::string_view>& items) {
    ListImpl& list = List(*this);
    ++list.quiet;
    for (std::string_view item : items) {
        const std::wstring wide = Wide(item);
        if (list.hwnd != nullptr)
            SendMessageW(list.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        list.items.push_back(Utf16(wide));
    }
    --list.quiet;
    Place(list);
}

int TComboBox::ItemCount() const { return static_cast<int>(List(*this).items.size()); }

std::string TComboBox::Item(int index) const {
    const ListImpl& list = List(*this);
    if (index < 0 || index >= static_cast<int>(list.items.size())) return {};
    const std::wstring text = FromUtf16(list.items[static_cast<std::size_t>(index)]);
    return Narrow(text.data(), static_cast<int>(text.size()));
}

int TComboBox::ItemIndex() const { return List(*this).CurrentIndex(); }

void TComboBox::SetItemIndex(int index) {
    ListImpl& list = List(*this);
    if (index < -1 || index >= static_cast<int>(list.items.size())) index = -1;
    if (list.CurrentIndex() == index) return;
    list.SelectShowing(index);
    if (list.hwnd != nullptr && !list.Typed()) InvalidateRect(list.hwnd, nullptr, TRUE);
}

std::string TComboBox::Text() const {
    const std::wstring text = List(*this).ShownText();
    return Narrow(text.data(), static_cast<int>(text.size()));
}

void TComboBox::SetText(std::string_view text) {
    ListImpl& list = List(*this);
    if (list.Typed()) {
        list.text = Wide(text);
        if (list.hwnd == nullptr) return;
        ++list.quiet;
        SetWindowTextW(list.Line(), list.text.c_str());
        --list.quiet;
        return;
    }
    const std::u16string wanted = Utf16(Wide(text));
    const auto found = std::find(list.items.begin(), list.items.end(), wanted);
    SetItemIndex(found == list.items.end() ? -1 : static_cast<int>(found - list.items.begin()));
}

void TComboBox::SetItemHeight(int height) {
    ListImpl& list = List(*this);
    list.itemHeight = height;
    if (list.hwnd == nullptr) return;
    list.FitHeight();
    Place(list);
}

}  // namespace ohmira
