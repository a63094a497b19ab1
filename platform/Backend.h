#pragma once

// What each backend does on its own toolkit behind the shared parts of platform/; seen only by
// platform/ itself. The decisions stay in the shared parts: these only reach the toolkit.
//
// A backend implements, besides the functions below, a ControlView for each kind of control:
// the toolkit object the model makes when it first needs it (Model.h says when). It shows the
// model one property at a time, reads back into the model what the user changed there (a
// field's text, a list's pick or typed line, the page chosen, the window closed) through the
// model's User... calls, swallows its toolkit's reports of the program's own writes, and
// measures text in its toolkit's fonts. It keeps only its toolkit's handles and what only its
// toolkit has.

#include <functional>
#include <memory>
#include <string>

#include "platform/Dialogs.h"
#include "platform/Model.h"

namespace ohmira {

class TForm;

class ControlView {
public:
    virtual ~ControlView() = default;
    // Shows the property as the model now holds it: a new object is shown every property it was
    // told, in the model's order; afterwards each change. Focus gives it the keyboard focus.
    // Reports nothing to the handlers.
    virtual void Show(Property property) = 0;
    // What only the toolkit knows: whether it has the focus (Focus) or is on the screen, its
    // window and containers shown as well (Visible).
    virtual bool Shows(Property property) const = 0;
    // A typed list's line: where the cursor is, and the part of the text from `start` selected.
    virtual int LineCursor() const { return 0; }
    virtual void SelectLineFrom(int) {}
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
// Calls the step in idle time, once the form has painted its first frame, until it returns
// false; the step is dropped with the form's object.
void AfterFirstFrame(FormModel& form, std::function<bool()> step);

// The application's side on the toolkit: bringing the window system up, the event loop.
// False, with one line on stderr, when there is no display to open a window on.
bool StartToolkit(const char* programName);
void ShowTitle(const std::string& title);
// Dispatches events until the main form closes; the program's exit status.
int RunEventLoop();
void RunPendingEvents();
// Once the forms are gone.
void StopToolkit();

// The window a box comes over, with the control that had its focus when the box opened.
class BoxOwner {
public:
    virtual ~BoxOwner() = default;
    virtual bool Shown() const = 0;
    // Makes the window active again; a system may refuse, and the window then waits for the
    // user's click.
    virtual void Activate() = 0;
    // Whether that control is still in the window, shown and able to take the focus.
    virtual bool SavedFocusUsable() const = 0;
    virtual void FocusSaved() = 0;
    virtual void FocusFirstTabStop() = 0;
};
// The active window of the program and its focused control, or nothing when none is active.
std::unique_ptr<BoxOwner> BoxOwnerNow();

// Shows the box over the owner (none: over nothing) and returns once the user closed it.
void RunBoxOnScreen(DialogKind kind, const std::string& text, BoxOwner* owner);

// Hands the address to the desktop's program for it; the outcome is not examined.
void OpenWithDesktop(const TForm& owner, const std::string& address);

// The decimal separator of the user's regional settings as the system gives it, in UTF-8;
// empty when it gives none.
std::string RegionalDecimalSeparator();

}  // namespace ohmira
