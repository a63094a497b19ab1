#pragma once

// Where a label stands once its text is known. A one-line label grows to its text, since the
// font here may be a few pixels wider than the one the layout was measured with, and never
// shrinks below its place in the layout; a right-aligned one grows to the left. A word-wrapped
// label keeps its place.

#include <algorithm>

namespace ohmira {

struct LabelBox {
    int left, top, width, height;

    bool operator==(const LabelBox& other) const {
        return left == other.left && top == other.top && width == other.width &&
               height == other.height;
    }
};

inline LabelBox FitLabel(const LabelBox& designed, int textWidth, int textHeight, bool wordWrap,
                         bool rightAligned) {
    if (wordWrap) return designed;
    const int width = std::max(designed.width, textWidth);
    const int height = std::max(designed.height, textHeight);
    const int left = rightAligned ? designed.left + designed.width - width : designed.left;
    return {left, designed.top, width, height};
}

}  // namespace ohmira
