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
    // told, in the model's order; afterwards each change. Reports nothing to the handlers.
    virtual void Show(Property property) = 0;
    virtual bool HasFocus() const = 0;
    virtual void TakeFocus() = 0;
    // Whether it is on the screen: shown, and so are its window and containers.
    virtual bool OnScreen() const = 0;
    // A typed list's line: where the cursor is, and the part of the text from `start` selected.
    virtual int LineCursor() const { return 0; }
    virtual void SelectLineFrom(int) {}
};

// The toolkit object of the control, inside its container's (which the model made first).
std::unique_ptr<ControlView> MakeView(ControlModel& control);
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
