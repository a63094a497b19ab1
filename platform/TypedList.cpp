#include "platform/TypedList.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace ohmira {

namespace {

// Simple case folding for the scripts a Czech user meets; other characters stand for themselves.
char16_t Fold(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    if (c == 0x178) return 0xFF;
    // Latin Extended-A pairs an upper-case letter with the lower-case one after it; the
    // stretch from U+0139 to U+0148 and from U+0179 on starts its pairs one place later.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool evenPairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if ((evenPairs && c % 2 == 0) || (oddPairs && c % 2 == 1)) return static_cast<char16_t>(c + 1);
    return c;
}

// Whether `text` is `entry`'s beginning, ignoring case.
bool Begins(const std::u16string& entry, const std::u16string& text) {
    if (text.size() > entry.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Fold(entry[i]) != Fold(text[i])) return false;
    }
    return true;
}

}  // namespace

bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
    return a.size() == b.size() && Begins(a, b);
}

int NamedEntry(const std::vector<std::u16string>& items, const std::u16string& text) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (SameIgnoringCase(items[i], text)) return static_cast<int>(i);
    }
    return -1;
}

std::optional<InlineCompletion> CompleteInline(const std::vector<std::u16string>& items,
                                               const std::u16string& text, int cursor) {
    if (text.empty() || cursor < 0 || static_cast<std::size_t>(cursor) > text.size())
        return std::nullopt;
    for (const std::u16string& item : items) {
        if (!Begins(item, text)) continue;
        if (item.size() == text.size()) return std::nullopt;  // nothing to add
        const auto at = static_cast<std::size_t>(cursor);
        return InlineCompletion{text.substr(0, at) + item.substr(at), cursor};
    }
    return std::nullopt;
}

int TypedListRules::Edited(const std::vector<std::u16string>& items, const std::u16string& text) {
    reported_ = NamedEntry(items, text);
    return reported_;
}

TypedListRules::Ending TypedListRules::TypingEnded(const std::vector<std::u16string>& items,
                                                   const std::u16string& text, int current) {
    const int named = text.empty() ? -1 : NamedEntry(items, text);
    if (named == -1) return {current, false};
    const bool change = named != reported_;
    reported_ = named;
    return {named, change};
}

bool InsertsText(char16_t character) {
    return character >= 0x20 && !(character >= 0x7F && character < 0xA0);
}

int StepByArrow(int current, int count, int step) {
    const int next = current + step;
    return next >= 0 && next < count && next != current ? next : -1;
}

DropDownEnd CloseDropDown(bool picked, int reported, int highlighted) {
    if (picked && highlighted >= 0) return {highlighted, true};
    return {reported, false};
}

DropKeyOutcome DropDownKey(DropKey key, int highlighted, int count) {
    switch (key) {
        case DropKey::Up:
        case DropKey::Down:
            if (count <= 0) return {highlighted, false, false};
            return {std::clamp(highlighted + (key == DropKey::Down ? 1 : -1), 0, count - 1), false,
                    false};
        case DropKey::Take:
            return {highlighted, true, true};
        case DropKey::Cancel:
            return {highlighted, true, false};
        case DropKey::Other:
            break;
    }
    return {highlighted, false, false};
}

void TypedListController::Edited() {
    const std::u16string text = view_.ListText();
    const std::vector<std::u16string> items = view_.ListItems();
    view_.SelectKeepingText(rules_.Edited(items, text));
    const bool inserted = std::exchange(inserting_, false);
    const int cursor = view_.ListCursor();
    TypedListView& view = view_;
    if (!view.ReportChange()) return;
    // A box the change opened may have let the user go on typing: complete only the text that
    // was reported.
    if (!inserted || view.ListText() != text) return;
    if (const auto completion = CompleteInline(items, text, cursor))
        view.ShowCompletion(*completion);
}

void TypedListController::Picked(int index) {
    view_.SelectShowingText(index);
    rules_.Picked(index);
    view_.ReportChange();
}

void TypedListController::TypingEnded() {
    const TypedListRules::Ending ending =
        rules_.TypingEnded(view_.ListItems(), view_.ListText(), view_.ListSelected());
    if (ending.select == -1) return;
    view_.SelectShowingText(ending.select);
    if (ending.change) view_.ReportChange();
}

}  // namespace ohmira
