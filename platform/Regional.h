#pragma once

namespace ohmira {

// The first character of the decimal separator of the user's regional settings (LC_NUMERIC on
// Debian, LOCALE_SDECIMAL on Windows); "." when they give none or one that is not ASCII. The
// process locale is left as it is.
char ReadRegionalDecimalMark();

// Reads the mark and makes it the one the number texts use.
void UpdateLocaleDecimalMark();

}  // namespace ohmira
