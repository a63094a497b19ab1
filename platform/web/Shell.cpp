#include "platform/Toolkit.h"
#include "platform/web/Dom.h"

namespace ohmira {

// A web address opens in a new tab of the browser, a mail request is a navigation the browser
// hands to the mail program; the outcome is not examined.
void OpenWithDesktop(const FormModel&, const std::string& address) { dom::Open(address); }

}  // namespace ohmira
