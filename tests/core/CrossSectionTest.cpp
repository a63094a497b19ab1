#include "core/CrossSection.h"

#include <gtest/gtest.h>

#include "MarkGuard.h"
#include "core/Exceptions.h"

using namespace ohmira;

TEST(CrossSection, ConvertsBothWays) {
    MarkGuard guard(',');
    const struct {
        const char* diameter;
        const char* section;
    } toSection[] = {
        {"1", "0,785"}, {"2", "3,14"},  {"2,5", "4,90625"}, {"10", "78,5"},
        {"0", "0"},     {"-2", "3,14"}, {",", "0"},         {"-0", "0"},
    };
    for (const auto& c : toSection)
        EXPECT_EQ(DiameterToSection(c.diameter), c.section) << c.diameter;

    const struct {
        const char* section;
        const char* diameter;
    } toDiameter[] = {
        {"3,14", "2"},
        {"0,785", "1"},
        {"1", "1,1286652959662"},
        {"4", "2,2573305919324"},
        {"10", "3,56915305124125"},
        {"0", "0"},
        {"-0", "0"},
    };
    for (const auto& c : toDiameter)
        EXPECT_EQ(SectionToDiameter(c.section), c.diameter) << c.section;
}

TEST(CrossSection, FollowsTheDecimalMark) {
    MarkGuard guard('.');
    EXPECT_EQ(DiameterToSection("2.5"), "4.90625");
    EXPECT_THROW(DiameterToSection("2,5"), EConvertError);
}

TEST(CrossSection, RaisesTheErrorOfEachFault) {
    MarkGuard guard(',');
    const auto messageOf = [](auto call) -> std::string {
        try {
            call();
        } catch (const EConvertError& e) {
            return "EConvertError: " + e.Message();
        } catch (const EInvalidOp& e) {
            return "EInvalidOp: " + e.Message();
        } catch (const EOverflow& e) {
            return "EOverflow: " + e.Message();
        }
        return "no error";
    };
    EXPECT_EQ(messageOf([] { DiameterToSection(""); }),
              "EConvertError: '' is not a valid floating point value");
    EXPECT_EQ(messageOf([] { DiameterToSection("-"); }),
              "EConvertError: '-' is not a valid floating point value");
    EXPECT_EQ(messageOf([] { SectionToDiameter("-1"); }),
              "EInvalidOp: Invalid floating point operation");
    EXPECT_EQ(messageOf([] { SectionToDiameter("-1E-4000"); }),
              "EInvalidOp: Invalid floating point operation");
    EXPECT_EQ(messageOf([] { DiameterToSection("1E2467"); }), "EOverflow: Floating point overflow");
    EXPECT_EQ(messageOf([] { DiameterToSection("1E2466"); }), "no error");
    EXPECT_EQ(DiameterToSection("1E-3000"), "0");  // underflow passes silently
}
