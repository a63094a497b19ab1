#pragma once

#include <string>
#include <vector>

// What the tests and benchmarks may ask of any backend about a control's toolkit object; each
// backend's own Seam.h gives the object itself. Nothing of the program includes it.

namespace ohmira {
class TControl;
class TForm;
}

namespace ohmira::seam {

// Whether the control has its toolkit object (its widget, window or element) yet; asking makes
// none. A backend's seam makes the object it is asked for, with whatever must come first.
bool HasObject(const TControl& control);

// What a screen reader is told of a field or list (its label as its name, its unit as its
// description), and every announcement of changed results the form gave its backend, the
// first first.
std::string SpokenNameOf(const TControl& control);
std::string SpokenDescriptionOf(const TControl& control);
std::vector<std::string> Announced(const TForm& form);
bool AnnouncementPending(const TForm& form);

}  // namespace ohmira::seam
