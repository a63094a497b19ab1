#pragma once

// How the calculators read numbers from their fields and write results back.
//
//   ParseInteger(" 42") == 42        ParseInteger("$FFFFFFFF") == -1    ParseInteger("42 ") throws
//   ParseReal(",5") == 0.5           ParseReal("1E") == 1               ParseReal("1 000") throws
//   FormatReal(2/3) == "0,666666666666667"           FormatReal(10^15) == "1E15"
//   FormatReal(0.00001) == "1E-5"                    FormatReal(-2.5) == "-2,5"
// (examples with "," as the decimal mark). Rejections raise EConvertError whose message echoes
// the text exactly as given.

#include <cstdint>
#include <string>
#include <string_view>

#include "Extended.h"

namespace ohmira {

// The decimal separator of the user's regional settings; "." until the platform sets it.
char LocaleDecimalMark();
void SetLocaleDecimalMark(char mark);

// Leading spaces, an optional sign, then decimal digits in the 32-bit range or a hexadecimal
// number introduced by "$", "x", "X", "0x" or "0X"; nothing may follow.
std::int32_t ParseInteger(std::string_view text);

// Leading spaces, sign, digits, decimal mark and fraction, exponent, trailing spaces.
Extended ParseReal(std::string_view text);

std::string FormatInteger(std::int32_t value);
std::string FormatInteger(std::int64_t value);

// General form with 15 significant digits: fixed for decimal exponents -3..15, else scientific.
std::string FormatReal(Extended value);

}  // namespace ohmira
