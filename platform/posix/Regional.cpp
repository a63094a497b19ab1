// The regional decimal separator on POSIX systems, from LC_NUMERIC.

#include <langinfo.h>
#include <locale.h>

#include "platform/Toolkit.h"

namespace ohmira {

std::string RegionalDecimalSeparator() {
    // A locale object of its own, so the process locale that Qt set stays untouched.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return {};
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    std::string separator = radix != nullptr ? radix : "";
    freelocale(user);
    return separator;
}

}  // namespace ohmira
