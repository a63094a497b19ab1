/*
 * Parses a text with the current decimal mark, computes in Extended through the checked ext
 * operations, and formats the result to at most 15 significant digits.
 */
#include "CrossSection.h"

#include "Extended.h"
#include "NumberText.h"

namespace ohmira {

namespace {
// 3.14 rounded to the 64-bit significand, the same bits on every build.
constexpr Extended kCircleConstant = FromFields(false, 0x4000, 0xC8F5C28F5C28F5C3u);
#if OHMIRA_EXTENDED_IS_LONG_DOUBLE
static_assert(kCircleConstant == 3.14L);
#endif
}  // namespace

std::string DiameterToSection(std::string_view diameterText) {
    const Extended d = ParseReal(diameterText);
    // For 2.5: 6.25 / 4 = 1.5625, times 3.14 = 4.90625.
    const Extended section = ext::Mul(ext::Div(ext::Mul(d, d), Extended(4)), kCircleConstant);
    return FormatReal(section);
}

std::string SectionToDiameter(std::string_view sectionText) {
    const Extended section = ParseReal(sectionText);
    // A negative section stays negative after the division, so Sqrt raises EInvalidOp.
    const Extended diameter = ext::Mul(ext::Sqrt(ext::Div(section, kCircleConstant)), Extended(2));
    return FormatReal(diameter);
}

}  // namespace ohmira
