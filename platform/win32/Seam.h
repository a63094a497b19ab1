#pragma once

// What the tests and benchmarks may see of the Win32 backend: the windows behind the layer's
// controls and forms, the parts of the box on the screen, and the clipboard as the box fills
// it. Nothing of the program includes it.

#include <optional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/win32/Text.h"

namespace ohmira::seam {

// The control's window, made (with its form's, or its page's) if it has none yet.
HWND HandleOf(const TControl& control);
// The line a field's or a typed list's text is in.
HWND LineOf(const TControl& control);
// The windows of every form that exists, the first made first.
std::vector<HWND> FormWindows();
// The user's text size as the program last read it, in percent.
int TextScale();
// What the program last asked of a form's title bar: 1 dark, 0 light again, -1 nothing yet.
int DarkTitleBarAsked();

struct BoxParts {
    HWND window = nullptr;  // none when no box is on the screen
    std::string text;       // as it was given
    HWND textView = nullptr;
    HWND icon = nullptr;  // the error icon
    HWND ok = nullptr;
    std::vector<HWND> buttons;
};
BoxParts ShownBox();

// The clipboard's text, as the box's Ctrl+C writes it; false (or nothing) while another program
// holds the clipboard.
// What the program told Active Accessibility of a control's window beyond what the system reads.
struct Annotation {
    std::string description;
    bool link = false;
};
Annotation AnnotationOf(const TControl& control);
// The notifications raised from a form's window, the first first.
std::vector<std::string> Announcements(const TForm& form);

bool PutOnClipboard(HWND owner, const std::string& text);
std::optional<std::string> ClipboardText();

}  // namespace ohmira::seam
