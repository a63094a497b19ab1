#include "platform/Application.h"

namespace ohmira {

void EnsureExtendedPrecision() {
#if defined(__i386__) || defined(__x86_64__)
    // The precision field of the x87 control word (bits 8 and 9): 3 is the 64-bit significand.
    unsigned short control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    if ((control & 0x300) != 0x300) {
        control = static_cast<unsigned short>(control | 0x300);
        asm volatile("fldcw %0" : : "m"(control));
    }
#endif
}

}  // namespace ohmira
