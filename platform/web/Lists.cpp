// Lists: a pick-only list is the browser's <select>; a typed list is a line with a drop-down of
// the layer's own, run by the model's typed-list rules.

#include <algorithm>

#include "platform/Unicode.h"
#include "platform/web/View.h"

namespace ohmira {

namespace {

class ListView final : public WebView {
public:
    explicit ListView(ListModel& model)
        : WebView(model, model.Typed() ? dom::CreateTypedList(Host(model))
                                       : dom::CreateSelect(Host(model))),
          list_(model) {}

    int LineCursor() const override { return dom::SelectionEnd(element_); }

    void SelectLineFrom(int start) override {
        dom::SetSelection(element_, start, static_cast<int>(list_.Text().size()));
    }

private:
    static int Host(const ControlModel& control) { return ViewOf(*control.container)->Inner(); }

    void ShowOwn(Property property) override {
        if (property == Property::Items) {
            std::string joined;
            for (std::size_t i = 0; i < list_.Items().size(); ++i) {
                if (i > 0) joined += '\n';
                joined += Utf16To8(list_.Items()[i]);
            }
            dom::SetItems(element_, joined);
        }
        if (property == Property::DropDown) {
            ShowDropDown();
            return;
        }
        if (property != Property::Items && property != Property::ItemIndex &&
            property != Property::Text)
            return;
        if (!list_.Typed()) {
            dom::SetSelectIndex(element_, list_.Index());
            return;
        }
        const std::string text = Utf16To8(list_.Text());
        if (shown_ != text) dom::SetValue(element_, shown_ = text);
    }

    // The layer's own drop-down, as the model has it.
    void ShowDropDown() {
        if (!list_.Dropped()) {
            if (open_) dom::CloseDropDown(element_);
            open_ = false;
            return;
        }
        if (open_) {
            dom::HighlightEntry(element_, list_.Highlighted());
            return;
        }
        open_ = true;
        dom::OpenDropDown(element_, VisibleRows(static_cast<int>(list_.Items().size())),
                          list_.RowHeight(96, LineHeight(list_.Font().pixelHeight)),
                          list_.Highlighted());
    }

    void Handle(const dom::Event& event) override {
        if (!list_.Typed()) {
            if (event.kind == dom::kChange && event.a >= 0) list_.UserPicked(event.a);
            return;
        }
        switch (event.kind) {
            case dom::kKey:
                Key(event.a, event.b);
                break;
            case dom::kInput:
                shown_ = event.value;
                list_.UserTyped(Utf8To16(event.value));
                break;
            case dom::kBlur:
                if (list_.Dropped()) list_.UserDropKey(DropKey::Cancel);
                if (EndsTyping(static_cast<FocusGoesTo>(event.a))) list_.UserEndedTyping();
                break;
            case dom::kClick:
                list_.UserToggledDropDown();
                break;
            case dom::kPick:
                list_.UserClickedEntry(event.a);
                break;
            case dom::kDropClosed:
                list_.UserDropKey(DropKey::Cancel);
                break;
            default:
                break;
        }
    }

    void Key(int key, int character) {
        if (list_.Dropped()) {
            list_.UserDropKey(key == dom::kUp                                    ? DropKey::Up
                              : key == dom::kDown                                ? DropKey::Down
                              : key == dom::kEnterKey || key == dom::kAltDown    ? DropKey::Take
                              : key == dom::kEscape                              ? DropKey::Cancel
                                                                                 : DropKey::Other);
            return;
        }
        list_.UserKey(static_cast<char16_t>(character > 0xFFFF ? 0 : character));
        if (key == dom::kUp || key == dom::kDown) {
            list_.UserArrow(key == dom::kDown ? 1 : -1);
        } else if (key == dom::kAltDown) {
            list_.UserToggledDropDown();
        } else if (key == dom::kEnterKey) {
            list_.UserEndedTyping();
        }
    }

    ListModel& list_;
    std::string shown_;  // a typed list's line as the element holds it: the last written or typed
    bool open_ = false;  // the drop-down is on the screen
};

}  // namespace

std::unique_ptr<ControlView> MakeListView(ListModel& list) {
    return std::make_unique<ListView>(list);
}

}  // namespace ohmira
