#pragma once

// How the layout's boxes and extents read in a failed expectation.

#include <ostream>

#include "platform/Layout.h"

namespace ohmira {
inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.left << ", " << b.top << ", " << b.width << " x " << b.height;
}
inline std::ostream& operator<<(std::ostream& out, const Extent& e) {
    return out << e.width << " x " << e.height;
}
}  // namespace ohmira
