#pragma once

// What a backend's view of a control is to the model: the toolkit object the model makes when it
// first needs it (Model.h says when), which shows the model one property at a time, tells what
// only its toolkit knows, and feeds what the user did back into the model through its User...
// calls. A view keeps only its toolkit's handles and what only its toolkit has.

#include <cstdint>
#include <memory>
#include <string>

namespace ohmira {

struct LabelModel;
struct EditModel;
struct ListModel;
struct ButtonModel;
struct ImageModel;
struct PageModel;
struct PageControlModel;
struct FormModel;

// The properties a view shows, in the order a new object is shown them.
enum class Property : std::uint8_t {
    Font,
    Cursor,
    TabStop,
    Caption,  // a label's, a button's or a form's
    Link,     // a label's
    WordWrap,
    Alignment,
    Text,  // a field's, or a typed list's line
    ReadOnly,
    NumericHint,
    Items,      // a list's entries (its selection and text follow them)
    ItemIndex,  // a list's selection (a typed list's text with it)
    ItemHeight,
    DropDown,   // a list's drop-down that the layer runs itself: open or closed, its highlight
    Glyph,
    Picture,
    Pages,       // a page control's pages and their captions
    ActivePage,  // a page control's
    ClientSize,
    Position,
    Icons,
    FocusControl,  // a label's, once the control it names has its object
    Place,         // where the control stands, once every property that decides it is shown
    TabOrder,      // a container's, once its controls have their objects
    Spoken,        // a field's or list's name and description, once its page has its objects
    Visible,       // a form's
    Focus,         // the keyboard focus, asked for by the program
};
inline constexpr int kPropertyCount = static_cast<int>(Property::Focus) + 1;

class ControlView {
public:
    virtual ~ControlView() = default;
    // Shows the property as the model now holds it: a new object is shown every property it was
    // told, in the model's order; afterwards each change. Focus gives it the keyboard focus.
    // Reports nothing to the handlers.
    virtual void Show(Property property) = 0;
    // What only the toolkit knows: whether it has the keyboard focus, and whether it is on the
    // screen, its window and containers shown as well.
    virtual bool HasFocus() const = 0;
    virtual bool OnScreen() const = 0;
    // A typed list's line: where the cursor is, and the part of the text from `start` selected.
    virtual int LineCursor() const { return 0; }
    virtual void SelectLineFrom(int) {}
    // A form's: one call of its model's IdleTurn, in idle time once the form has painted its
    // first frame (after whatever input is waiting).
    virtual void ScheduleIdleTurn() {}
    // A form's: its model's PauseEnded once that long has passed with no other call of this.
    virtual void SchedulePause(int) {}
    // A form's: says the text to a screen reader, politely (after what it is saying).
    virtual void Announce(const std::string&) {}

protected:
    // A toolkit reports the program's own writes as it reports the user's: a view writes inside
    // Writing, and drops what its toolkit reports while Echo() holds.
    class Writing {
    public:
        explicit Writing(ControlView& view) : view_(view) { ++view_.writing_; }
        ~Writing() { --view_.writing_; }
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;

    private:
        ControlView& view_;
    };
    bool Echo() const { return writing_ > 0; }

private:
    int writing_ = 0;
};

// How the backend makes the toolkit object of each kind of control, inside its container's
// (which the model made first).
struct ViewMakers {
    std::unique_ptr<ControlView> (*label)(LabelModel&);
    std::unique_ptr<ControlView> (*edit)(EditModel&);
    std::unique_ptr<ControlView> (*list)(ListModel&);
    std::unique_ptr<ControlView> (*button)(ButtonModel&);
    std::unique_ptr<ControlView> (*image)(ImageModel&);
    std::unique_ptr<ControlView> (*page)(PageModel&);
    std::unique_ptr<ControlView> (*pageControl)(PageControlModel&);
    std::unique_ptr<ControlView> (*form)(FormModel&);
};
extern const ViewMakers kViewMakers;

// A maker for a view class whose constructor takes the kind's model.
template <typename View, typename Model>
std::unique_ptr<ControlView> Make(Model& model) {
    return std::make_unique<View>(model);
}

}  // namespace ohmira
