#pragma once

// Where a label stands once its text is known. A one-line label grows to its text, since the
// font here may be a few pixels wider than the one the layout was measured with, and never
// shrinks below its place in the layout. It grows away from what it stands against: a
// right-aligned label, or one that names a control to its right, keeps its right edge and grows
// to the left. A word-wrapped label keeps its place.
//
//   "Průměr:" in 38 px before its field, drawn 41 px wide -> 3 px further left, same right edge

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
                         bool keepsRightEdge) {
    if (wordWrap) return designed;
    const int width = std::max(designed.width, textWidth);
    const int height = std::max(designed.height, textHeight);
    const int left = keepsRightEdge ? designed.left + designed.width - width : designed.left;
    return {left, designed.top, width, height};
}

// Whether a label at `label` that names a control at `control` (both in their container's
// coordinates) stands before it on the left.
inline bool NamesControlOnItsRight(const LabelBox& label, const LabelBox& control) {
    return control.left >= label.left + label.width;
}

}  // namespace ohmira
