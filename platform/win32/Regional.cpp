#include "platform/Regional.h"

#include "core/NumberText.h"
#include "platform/win32/ControlImpl.h"

namespace ohmira {

char ReadRegionalDecimalMark() {
    wchar_t mark[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, mark, 8) <= 0) return '.';
    return mark[0] != L'\0' && mark[0] < 0x80 ? static_cast<char>(mark[0]) : '.';
}

void UpdateLocaleDecimalMark() { SetLocaleDecimalMark(ReadRegionalDecimalMark()); }

}  // namespace ohmira
