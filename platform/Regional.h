#pragma once

#include <string_view>

namespace ohmira {

// The decimal mark a separator setting gives: its first character, or "." when it is empty or
// begins with a character that is not ASCII (the number texts hold one byte).
//
//   "," -> ','    "." -> '.'    "" -> '.'    "٫" (U+066B, Arabic) -> '.'    ",," -> ','
char DecimalMarkOf(std::string_view separator);

// The mark of the user's regional settings (LC_NUMERIC on Debian, LOCALE_SDECIMAL on Windows).
// The process locale is left as it is.
char ReadRegionalDecimalMark();

// Reads the mark and makes it the one the number texts use.
void UpdateLocaleDecimalMark();

}  // namespace ohmira
