// Lists: a pick-only list is the browser's <select>; a typed list is a line with a drop-down of
// the layer's own, run by the shared typed-list rules.

#include <algorithm>

#include "platform/Dispatch.h"
#include "platform/web/ControlImpl.h"

namespace ohmira {

namespace {

ListImpl& List(const TComboBox& list) { return static_cast<ListImpl&>(list.impl()); }

std::unique_ptr<ListImpl> MakeList(TWinControl& parent, TComboBox* self, TComboBoxStyle style) {
    auto list = std::make_unique<ListImpl>();
    list->control = self;
    list->container = &parent.impl();
    list->form = parent.impl().form;
    list->style = style;
    return list;
}

}  // namespace

void ListImpl::SetItems() {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += Narrow(items[i]);
    }
    dom::SetItems(element, joined);
    if (!Typed()) dom::SetSelectIndex(element, index);
}

void ListImpl::SelectShowing(int entry) {
    index = entry;
    reported = entry;
    if (!Typed()) {
        dom::SetSelectIndex(element, entry);
        return;
    }
    // As the desktop lists do: the entry's own text, or none without an entry.
    const std::string text =
        entry >= 0 ? Narrow(items[static_cast<std::size_t>(entry)]) : std::string();
    if (dom::Value(element) != text) dom::SetValue(element, text);
}

void ListImpl::ReportPick(int entry) {
    if (Typed()) {
        typing.Picked(entry);
        return;
    }
    SelectShowing(entry);
    ReportChange();
}

std::u16string ListImpl::Text() const { return Widen(dom::Value(element)); }

int ListImpl::Cursor() const { return dom::SelectionEnd(element); }

void ListImpl::SelectKeepingText(int entry) {
    index = entry;
    reported = entry;
}

void ListImpl::ShowCompletion(const InlineCompletion& completion) {
    dom::SetValue(element, Narrow(completion.text));
    dom::SetSelection(element, completion.selectionStart, static_cast<int>(completion.text.size()));
}

bool ListImpl::ReportChange() {
    const int self = element;
    Dispatch(static_cast<TComboBox*>(control)->OnChange);
    return ImplOf(self) == this;
}

void ListImpl::OpenDropDown() {
    if (dropped || items.empty()) return;
    dropped = true;
    reported = index;
    highlighted = index;
    textBeforeDrop = dom::Value(element);
    const int row =
        EntryHeight(itemHeight > 0 ? itemHeight : kDefaultItemHeight, LineHeight(font.pixelHeight));
    dom::OpenDropDown(element, VisibleRows(static_cast<int>(items.size())), row, highlighted);
}

void ListImpl::CloseDropDown(bool picked) {
    if (!dropped) return;
    dropped = false;
    dom::CloseDropDown(element);
    const DropDownEnd end = ohmira::CloseDropDown(picked, reported, highlighted);
    if (end.change) {
        ReportPick(end.select);
        return;
    }
    if (dom::Value(element) != textBeforeDrop) dom::SetValue(element, textBeforeDrop);
}

void ListImpl::Key(int key, int character) {
    const int count = static_cast<int>(items.size());
    if (dropped) {
        // The highlight moves silently; Enter (or Alt with an arrow) takes it, Escape does not.
        if (key == dom::kUp || key == dom::kDown) {
            highlighted = std::clamp(highlighted + (key == dom::kDown ? 1 : -1), 0, count - 1);
            dom::HighlightEntry(element, highlighted);
        } else if (key == dom::kEnterKey || key == dom::kAltDown) {
            CloseDropDown(true);
        } else if (key == dom::kEscape) {
            CloseDropDown(false);
        }
        return;
    }
    typing.KeyPressed(static_cast<char16_t>(character > 0xFFFF ? 0 : character));
    if (key == dom::kUp || key == dom::kDown) {
        const int next = StepByArrow(index, count, key == dom::kDown ? 1 : -1);
        if (next >= 0) ReportPick(next);
    } else if (key == dom::kAltDown) {
        OpenDropDown();
    } else if (key == dom::kEnterKey) {
        typing.TypingEnded();
    }
}

void ListImpl::Handle(const dom::Event& event) {
    if (!Typed()) {
        if (event.kind != dom::kChange || event.a < 0) return;
        index = reported = event.a;
        ReportChange();
        return;
    }
    switch (event.kind) {
        case dom::kKey:
            Key(event.a, event.b);
            break;
        case dom::kInput:
            typing.Edited();
            break;
        case dom::kBlur:
            CloseDropDown(false);
            if (EndsTyping(static_cast<FocusGoesTo>(event.a))) typing.TypingEnded();
            break;
        case dom::kClick:
            if (dropped) {
                CloseDropDown(false);
            } else {
                OpenDropDown();
            }
            break;
        case dom::kPick:
            if (!dropped) break;
            highlighted = event.a;
            CloseDropDown(true);
            break;
        case dom::kDropClosed:
            CloseDropDown(false);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------

TComboBox::TComboBox(TWinControl& parent, std::string name, TComboBoxStyle style)
    : TControl(std::move(name), MakeList(parent, this, style)) {
    ListImpl& list = List(*this);
    Register(list, list.Typed() ? dom::CreateTypedList(parent.impl().inner)
                                : dom::CreateSelect(parent.impl().inner));
}

void TComboBox::Clear() {
    ListImpl& list = List(*this);
    list.items.clear();
    list.index = list.reported = -1;
    list.SetItems();
    if (list.Typed()) dom::SetValue(list.element, "");
}

void TComboBox::AddItems(const std::vector<std::string_view>& items) {
    ListImpl& list = List(*this);
    for (std::string_view item : items) list.items.push_back(Widen(std::string(item)));
    list.SetItems();
}

int TComboBox::ItemCount() const { return static_cast<int>(List(*this).items.size()); }

std::string TComboBox::Item(int index) const {
    const ListImpl& list = List(*this);
    if (index < 0 || index >= static_cast<int>(list.items.size())) return {};
    return Narrow(list.items[static_cast<std::size_t>(index)]);
}

int TComboBox::ItemIndex() const { return List(*this).index; }

void TComboBox::SetItemIndex(int index) {
    ListImpl& list = List(*this);
    if (index < -1 || index >= static_cast<int>(list.items.size())) index = -1;
    if (list.index == index) return;
    list.SelectShowing(index);
}

std::string TComboBox::Text() const {
    const ListImpl& list = List(*this);
    if (list.Typed()) return dom::Value(list.element);
    return list.index >= 0 ? Narrow(list.items[static_cast<std::size_t>(list.index)])
                           : std::string();
}

void TComboBox::SetText(std::string_view text) {
    ListImpl& list = List(*this);
    if (list.Typed()) {
        dom::SetValue(list.element, std::string(text));
        return;
    }
    const std::u16string wanted = Widen(std::string(text));
    const auto found = std::find(list.items.begin(), list.items.end(), wanted);
    SetItemIndex(found == list.items.end() ? -1 : static_cast<int>(found - list.items.begin()));
}

void TComboBox::SetItemHeight(int height) { List(*this).itemHeight = height; }

}  // namespace ohmira
