#pragma once

// What each backend provides besides its views (ViewProtocol.h): the toolkit brought up and run,
// the boxes on the screen, the desktop's opening of an address and the regional decimal
// separator. Seen only by platform/ itself; the decisions stay in the shared parts.

#include <memory>
#include <string>

#include "platform/Layout.h"
#include "platform/Types.h"

namespace ohmira {

struct FormModel;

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
void OpenWithDesktop(const FormModel& owner, const std::string& address);

// The decimal separator of the user's regional settings as the system gives it, in UTF-8;
// empty when it gives none.
std::string RegionalDecimalSeparator();

// --- the texts as the toolkit draws them, for TextFit.h --------------------------------------
struct LabelModel;
struct ControlModel;
struct PageControlModel;
// Whether the toolkit draws in the layout's own fonts and metrics, with no setting of the user's
// changing them: the layout then stands as designed, with nothing measured.
bool DrawsInLayoutMetrics();
// Whether the toolkit scales a layout that does not hold its texts (the desktops), or flows it
// into the one column (the browser).
bool ScalesToFit();
// The DPI the form's texts are measured and its places laid out at.
int MeasureDpi(const FormModel& form);
// A one-line label's text on one line; a word-wrapped one's height wrapped at the width.
Extent MeasureLine(const LabelModel& label, int dpi);
int MeasureParagraph(const LabelModel& label, int width, int dpi);
// What a field, a list, a button or a page control (its tabs) needs to hold its own text whole,
// its own parts with it, in the fonts it draws in, or in the layout's own; 0 x 0 where nothing
// of it is to be held.
Extent MeasureInside(const ControlModel& control, int dpi, bool inLayoutFonts);
// Of a page control's height and width, what its own parts take (the tab strip, the frames).
Extent MeasureChrome(const PageControlModel& pages, int dpi);
// The room the screen gives the form's client area (its work area less the frame); 0 x 0 where
// the form may take any size.
Extent MeasureRoom(const FormModel& form, int dpi);

}  // namespace ohmira
