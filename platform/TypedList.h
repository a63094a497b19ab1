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

// Whether a key's character inserts text into the line (for the inline completion): printable
// characters do, control characters (Backspace, Delete, Ctrl+letters) do not.
//
//   'a', ' ', 'ř' -> yes      0x08 (Backspace), 0x7F, 0x16 (Ctrl+V), 0 (no character) -> no
bool InsertsText(char16_t character);

// Where the focus goes when it leaves a list's line. Only another control of the same window is
// a leaving that ends the typing: the list's own drop-down opening, or another window (a box,
// another program) taking over, is not, since the user comes back to the list.
enum class FocusGoesTo { AnotherControl, OwnDropDown, AnotherWindow };
inline bool EndsTyping(FocusGoesTo where) { return where == FocusGoesTo::AnotherControl; }

// An arrow key on a closed list moves one entry up or down (step -1 or 1), and only a move is a
// change: the entry it moves to, or -1 for none (at either end, or Up with nothing selected).
//
//   current 0 of 2, Down -> 1     current 1 of 2, Down -> -1     current -1, Down -> 0
int StepByArrow(int current, int count, int step);

// The drop-down closed: a pick (a click on an entry, Enter) takes the highlighted entry and is a
// change even when that entry was already chosen; anything else (Escape, a click elsewhere)
// puts back the entry the list last reported, with no change.
//
//   picked, 1 reported, 1 highlighted -> 1, a change      Escape, 0 reported, 1 highlighted -> 0
struct DropDownEnd {
    int select = -1;
    bool change = false;
};
DropDownEnd CloseDropDown(bool picked, int reported, int highlighted);

// A key on an open drop-down that the layer runs itself (where the toolkit has none of its
// own): the arrows move the highlight, silently and within the entries; Enter, or Alt with the
// down arrow, takes it; Escape closes the drop-down; any other key leaves it as it is.
//
//   Down, 0 of 3 highlighted -> 1, open      Down, 2 of 3 -> 2, open     Up, -1 of 3 -> 0, open
//   Enter -> closes, picked                  Escape -> closes, not picked
enum class DropKey { Up, Down, Take, Cancel, Other };
struct DropKeyOutcome {
    int highlighted = -1;
    bool closes = false;
    bool picked = false;
};
DropKeyOutcome DropDownKey(DropKey key, int highlighted, int count);

// What a backend's editable list lets the controller below see and do, in its toolkit's terms.
// None of these reports a change of its own.
class TypedListView {
public:
    virtual std::vector<std::u16string> ListItems() const = 0;
    virtual std::u16string ListText() const = 0;
    virtual int ListCursor() const = 0;    // in the typed text
    virtual int ListSelected() const = 0;  // -1 for none
    // Selects the entry (-1 for none), the typed text and its cursor staying as they are.
    virtual void SelectKeepingText(int index) = 0;
    // Selects the entry and shows its own text (a pick, or the typing ending on an entry); does
    // nothing where it already does both.
    virtual void SelectShowingText(int index) = 0;
    // Shows the completed text with the part from selectionStart on selected.
    virtual void ShowCompletion(const InlineCompletion& completion) = 0;
    // Runs the list's change handler; false when the list is gone afterwards (the handler
    // closed its window), and then nothing of the list or of its controller may be touched.
    virtual bool ReportChange() = 0;

protected:
    ~TypedListView() = default;
};

// The sequence of an editable list, the same on every backend: the backend tells it what the
// user did (a key, an edit, a pick, the typing ending), and it selects, completes and reports
// through the view, as the rules above decide.
class TypedListController {
public:
    explicit TypedListController(TypedListView& view) : view_(view) {}

    // A key with this character (0 for none) is about to reach the line.
    void KeyPressed(char16_t character) { inserting_ = InsertsText(character); }
    // The user changed the typed text: one change, then the inline completion when the key
    // inserted text.
    void Edited();
    // The user picked an entry from the drop-down or with the arrow keys: always a change.
    void Picked(int index);
    // Enter, or the focus leaving for another control: a text that names an entry takes it.
    void TypingEnded();

private:
    TypedListView& view_;
    TypedListRules rules_;
    bool inserting_ = false;
};

}  // namespace ohmira
