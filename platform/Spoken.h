#pragma once

// What a screen reader is told, the same on every backend: a field's or list's name (its label)
// and description (its unit), the results announced once the user pauses, and the language of a
// box's text.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace ohmira {

// A label's text as a name: the colon that ends it is for the eye.
//
//   "Průměr:" -> "Průměr"    "Typ spotřebiče" -> "Typ spotřebiče"    "Jistič: " -> "Jistič"
std::string SpokenName(std::string_view caption);

// A unit's label as a description, without its brackets; a square written as a 2 is said as one.
//
//   "[mm]" -> "mm"    "[mm2]" -> "mm²"    "[kW]" -> "kW"    "" -> ""
std::string SpokenUnit(std::string_view caption);

struct SpokenResult {
    std::string name;   // SpokenName of its label
    std::string value;  // as the field or list shows it
    std::string unit;   // SpokenUnit of its unit, or none
};

// The results that changed, said in one announcement, in the form's order; a result left empty
// is not said, and none gives "".
//
//   {"Předpokládaný proud", "9", "A"}, {"Doporučený jistič", "B16", ""}
//     -> "Předpokládaný proud 9 A, Doporučený jistič B16"
std::string Announcement(const std::vector<SpokenResult>& results);

// How long the user has not changed an input before the results are announced: a word typed
// or a pick made, not each key of it.
inline constexpr int kAnnouncePauseMilliseconds = 750;

// The language of a box's text where it is not the program's own: the error box shows the
// runtime's messages, which are English ("en"); "" for the message box (the program's language).
const char* BoxTextLanguage(DialogKind kind);

}  // namespace ohmira
