#pragma once

// The rules of a list the user can type into, the same on every backend: the backend reports
// what the user did, these rules say what the list selects, completes and reports.
//
//   typed "beta" (an entry's full name, in any case)  -> selects it at once; one change
//   typed "ga" (a beginning of "gama")                -> shows "gama" with "ma" selected, selects
//                                                        nothing; one change
//   Enter, or the focus leaving, over "gama"          -> selects it; one more change, unless the
//                                                        entry is the one already reported
//   a pick from the drop-down or with the arrow keys  -> always a change
//
// Texts and positions are UTF-16, as both toolkits hold them.

#include <optional>
#include <string>
#include <vector>

namespace ohmira {

// Equal letter by letter, ignoring case (Latin, Greek and Cyrillic letters).
bool SameIgnoringCase(const std::u16string& a, const std::u16string& b);

// The first entry that the text names in full, ignoring case, or -1.
int NamedEntry(const std::vector<std::u16string>& items, const std::u16string& text);

struct InlineCompletion {
    std::u16string text;  // what the list shows
    int selectionStart;   // the completed part is selected, up to the end
};

// After the user inserted text: the first entry that the whole text begins (ignoring case),
// shown as the typed text up to the cursor followed by the rest of the entry.
std::optional<InlineCompletion> CompleteInline(const std::vector<std::u16string>& items,
                                               const std::u16string& text, int cursor);

class TypedListRules {
public:
    // The user changed the typed text: the entry the list now selects. It is always a change.
    int Edited(const std::vector<std::u16string>& items, const std::u16string& text);

    // The user picked an entry from the drop-down or with the arrow keys.
    void Picked(int index) { reported_ = index; }

    struct Ending {
        int select = -1;      // the entry the list takes, -1 for none
        bool change = false;  // whether that is a change to report
    };

    // The typing ended (Enter, the focus leaving) over this text while the list selects
    // `current`: a text that names an entry takes it, and only a different entry is a change.
    Ending TypingEnded(const std::vector<std::u16string>& items, const std::u16string& text,
                       int current);

private:
    int reported_ = -2;  // the entry the last change reported; none yet
};

}  // namespace ohmira
