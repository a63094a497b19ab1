#include "platform/Toolkit.h"
#include "platform/win32/View.h"

namespace ohmira {

std::string RegionalDecimalSeparator() {
    wchar_t mark[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, mark, 8);
    // The length counts the terminating zero.
    return length > 1 ? Utf8Of(mark, length - 1) : std::string();
}

}  // namespace ohmira
