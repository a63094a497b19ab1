#include "platform/Toolkit.h"
#include "platform/web/Dom.h"

namespace ohmira {

// The separator of the browser's language, as Intl.NumberFormat writes 1.5 in it.
std::string RegionalDecimalSeparator() { return dom::DecimalSeparator(); }

}  // namespace ohmira
