#pragma once

// What the tests and benchmarks may ask of any backend about a control's toolkit object; each
// backend's own Seam.h gives the object itself. Nothing of the program includes it.

namespace ohmira {
class TControl;
}

namespace ohmira::seam {

// Whether the control has its toolkit object (its widget, window or element) yet; asking makes
// none. A backend's seam makes the object it is asked for, with whatever must come first.
bool HasObject(const TControl& control);

}  // namespace ohmira::seam
