#include "platform/Regional.h"

#include "core/NumberText.h"
#include "platform/Toolkit.h"

namespace ohmira {

char DecimalMarkOf(std::string_view separator) {
    if (separator.empty() || static_cast<unsigned char>(separator.front()) >= 0x80) return '.';
    return separator.front();
}

char ReadRegionalDecimalMark() { return DecimalMarkOf(RegionalDecimalSeparator()); }

void UpdateLocaleDecimalMark() { SetLocaleDecimalMark(ReadRegionalDecimalMark()); }

}  // namespace ohmira
