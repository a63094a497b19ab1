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
        dom::SetSelection(element_, start, static_cast<int>(list_.text.size()));
    }

private:
    static int Host(const ControlModel& control) { return ViewOf(*control.container)->Inner(); }

    void ShowOwn(Property property) override {
        if (property == Property::Items) {
            std::string joined;
            for (std::size_t i = 0; i < list_.items.size(); ++i) {
                if (i > 0) joined += '\n';
                joined += Utf16To8(list_.items[i]);
            }
            dom::SetItems(element_, joined);
        }
        if (property != Property::Items && property != Property::ItemIndex &&
            property != Property::Text)
            return;
        if (!list_.Typed()) {
            dom::SetSelectIndex(element_, list_.index);
            return;
        }
        const std::string text = Utf16To8(list_.text);
        if (dom::Value(element_) != text) dom::SetValue(element_, text);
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
                list_.UserTyped(Utf8To16(dom::Value(element_)));
                break;
            case dom::kBlur:
                CloseDropDown(false);
                if (EndsTyping(static_cast<FocusGoesTo>(event.a))) list_.UserEndedTyping();
                break;
            case dom::kClick:
                if (list_.dropped) {
                    CloseDropDown(false);
                } else {
                    OpenDropDown();
                }
                break;
            case dom::kPick:
                if (!list_.dropped) break;
                highlighted_ = event.a;
                CloseDropDown(true);
                break;
            case dom::kDropClosed:
                CloseDropDown(false);
                break;
            default:
                break;
        }
    }

    void Key(int key, int character) {
        const int count = static_cast<int>(list_.items.size());
        if (list_.dropped) {
            // The highlight moves silently; Enter (or Alt with an arrow) takes it, Escape not.
            if (key == dom::kUp || key == dom::kDown) {
                highlighted_ =
                    std::clamp(highlighted_ + (key == dom::kDown ? 1 : -1), 0, count - 1);
                dom::HighlightEntry(element_, highlighted_);
            } else if (key == dom::kEnterKey || key == dom::kAltDown) {
                CloseDropDown(true);
            } else if (key == dom::kEscape) {
                CloseDropDown(false);
            }
            return;
        }
        list_.UserKey(static_cast<char16_t>(character > 0xFFFF ? 0 : character));
        if (key == dom::kUp || key == dom::kDown) {
            list_.UserArrow(key == dom::kDown ? 1 : -1);
        } else if (key == dom::kAltDown) {
            OpenDropDown();
        } else if (key == dom::kEnterKey) {
            list_.UserEndedTyping();
        }
    }

    void OpenDropDown() {
        if (list_.dropped || list_.items.empty()) return;
        list_.DropDownOpened();
        highlighted_ = list_.index;
        dom::OpenDropDown(element_, VisibleRows(static_cast<int>(list_.items.size())),
                          list_.RowHeight(96, LineHeight(list_.font.pixelHeight)), highlighted_);
    }

    void CloseDropDown(bool picked) {
        if (!list_.dropped) return;
        dom::CloseDropDown(element_);
        list_.DropDownClosed(picked, highlighted_);
    }

    ListModel& list_;
    int highlighted_ = -1;  // the entry the open drop-down highlights
};

}  // namespace

std::unique_ptr<ControlView> MakeListView(ListModel& list) {
    return std::make_unique<ListView>(list);
}

}  // namespace ohmira
