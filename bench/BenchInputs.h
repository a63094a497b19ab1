#pragma once

// The inputs both core benches time: what the fields of the calculator typically hold, with "."
// as the mark, and the values FormatReal writes (those texts read, and three results).

#include <string>
#include <vector>

#include "core/Extended.h"
#include "core/NumberText.h"

namespace bench {

inline const std::vector<std::string> kTexts = {
    "2.5",  "4.90625",          "1.1286652959662",  "13199",   "0.785",
    "1E-5", "3.14159265358979", "123456.789",       "0.0025",  "78.5",
    "2300", "1500.5",           "9648820.83111337", "1.5E300",
};

inline std::vector<ohmira::Extended> Values() {
    using ohmira::Extended;
    ohmira::SetLocaleDecimalMark('.');
    std::vector<Extended> values;
    for (const auto& t : kTexts) values.push_back(ohmira::ParseReal(t));
    const Extended twoAndAHalf = ohmira::ParseReal("2.5");
    values.push_back(Extended(1) / Extended(3));
    values.push_back(twoAndAHalf * twoAndAHalf / Extended(4) * ohmira::ParseReal("3.14"));
    values.push_back(ohmira::ParseReal("0.1") * Extended(7));
    return values;
}

}  // namespace bench
