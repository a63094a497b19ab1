/*
 * Finds the page by modular arithmetic.
 */
#include "platform/PageStrip.h"

namespace ohmira {

int SteppedPage(int active, int count, PageStep step) {
    if (count <= 0) return -1;
    switch (step) {
        case PageStep::Previous:
            // Adding count before subtracting keeps the sum from going negative at page 0: (0 + 4
            // - 1) % 4 = 3.
            return (active + count - 1) % count;
        case PageStep::Next:
            return (active + 1) % count;
        case PageStep::First:
            return 0;
        case PageStep::Last:
            return count - 1;
    }
    return active;
}

}  // namespace ohmira
