#include "platform/Regional.h"

#include <langinfo.h>
#include <locale.h>

#include "core/NumberText.h"

namespace ohmira {

char ReadRegionalDecimalMark() {
    // A locale object of its own, so the process locale that Qt set stays untouched.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    char mark = '.';
    if (radix != nullptr && radix[0] != '\0' && static_cast<unsigned char>(radix[0]) < 0x80) {
        mark = radix[0];
    }
    freelocale(user);
    return mark;
}

void UpdateLocaleDecimalMark() { SetLocaleDecimalMark(ReadRegionalDecimalMark()); }

}  // namespace ohmira
