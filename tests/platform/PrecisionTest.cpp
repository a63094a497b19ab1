#include <gtest/gtest.h>

#include "platform/Application.h"

namespace {

#if defined(__i386__) || defined(__x86_64__)
// 1 + 2^-63 exists only with the 64-bit significand; computed at run time, through memory.
bool FullSignificand() {
    volatile long double one = 1.0L;
    volatile long double tiny = 0x1p-63L;
    volatile long double sum = one + tiny;
    return sum != one;
}

unsigned short ControlWord() {
    unsigned short control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

void LoadControlWord(unsigned short control) { asm volatile("fldcw %0" : : "m"(control)); }
#endif

}  // namespace

TEST(Precision, StartUpGivesTheArithmeticItsFullSignificand) {
#if defined(__i386__) || defined(__x86_64__)
    const unsigned short before = ControlWord();
    // As a runtime that starts at 53 bits would leave it.
    LoadControlWord(static_cast<unsigned short>((before & ~0x300) | 0x200));
    EXPECT_FALSE(FullSignificand());
    ohmira::EnsureExtendedPrecision();
    EXPECT_TRUE(FullSignificand());
    EXPECT_EQ(ControlWord() & 0x300, 0x300);
    LoadControlWord(before);
#else
    GTEST_SKIP() << "no x87 unit";
#endif
}
