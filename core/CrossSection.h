#pragma once

// Diameter and cross-section of a round solid conductor, in whatever unit the user types:
// S = d*d/4*3.14 and d = sqrt(S/3.14)*2, with 3.14 (not pi) as the circle constant.
//   DiameterToSection("2,5") == "4,90625"     SectionToDiameter("1") == "1,1286652959662"

#include <string>
#include <string_view>

namespace ohmira {

// Raises EConvertError for an unreadable text and EOverflow when d*d leaves the range.
std::string DiameterToSection(std::string_view diameterText);

// Raises EConvertError for an unreadable text and EInvalidOp for a negative cross-section.
std::string SectionToDiameter(std::string_view sectionText);

}  // namespace ohmira
