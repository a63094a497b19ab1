#include "CrossSection.h"

#include "Extended.h"
#include "NumberText.h"

namespace ohmira {

namespace {
constexpr long double kCircleConstant = 3.14L;
}

std::string DiameterToSection(std::string_view diameterText) {
    const long double d = ParseReal(diameterText);
    const long double section = ext::Mul(ext::Div(ext::Mul(d, d), 4.0L), kCircleConstant);
    return FormatReal(section);
}

std::string SectionToDiameter(std::string_view sectionText) {
    const long double section = ParseReal(sectionText);
    const long double diameter = ext::Mul(ext::Sqrt(ext::Div(section, kCircleConstant)), 2.0L);
    return FormatReal(diameter);
}

}  // namespace ohmira
