#include "platform/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ohmira {

Box FitLabel(const Box& designed, const LabelLook& look) {
    if (look.wordWrap) return designed;
    const bool keepsRightEdge =
        look.rightAligned || (look.named != nullptr && look.named->left >= designed.Right());
    const int width = std::max(designed.width, look.text.width);
    const int height = std::max(designed.height, look.text.height);
    const int left = keepsRightEdge ? designed.Right() - width : designed.left;
    return {left, designed.top, width, height};
}

std::vector<Box> StackAligned(const Extent& container, const std::vector<Aligned>& controls) {
    std::vector<Box> boxes;
    boxes.reserve(controls.size());
    int top = 0;
    int bottom = container.height;
    for (const Aligned& control : controls) {
        if (control.align == TAlign::alTop) {
            boxes.push_back({0, top, container.width, control.height});
            top += control.height;
        } else if (control.align == TAlign::alBottom) {
            bottom -= control.height;
            boxes.push_back({0, bottom, container.width, control.height});
        } else {
            boxes.push_back({});
        }
    }
    return boxes;
}

Extent FitPicture(TPictureMode mode, const Extent& picture, const Extent& control) {
    if (mode == TPictureMode::Stretch) return control;
    if (mode == TPictureMode::Plain || picture.width <= 0 || picture.height <= 0 ||
        (picture.width <= control.width && picture.height <= control.height))
        return picture;
    // The height decides unless the width it gives is too wide.
    const auto widthAtHeight =
        static_cast<int>(std::int64_t{control.height} * picture.width / picture.height);
    if (widthAtHeight <= control.width) return {widthAtHeight, control.height};
    return {control.width,
            static_cast<int>(std::int64_t{control.width} * picture.height / picture.width)};
}

Extent DevicePixels(const Extent& layout, double scale) {
    const auto device = [scale](int length) {
        if (length <= 0 || !(scale > 0)) return 0;
        const double exact = length * scale;
        const double whole = std::floor(exact);
        return static_cast<int>(exact - whole < 0.01 ? whole : whole + 1);
    };
    return {device(layout.width), device(layout.height)};
}

Extent FitPictureOnScreen(TPictureMode mode, const Extent& picture, const Extent& control,
                          double scale) {
    return FitPicture(mode, DevicePixels(picture, scale), control);
}

Box CentreIn(const Box& area, const Extent& window) {
    return {area.left + (area.width - window.width) / 2,
            area.top + (area.height - window.height) / 2, window.width, window.height};
}

int VisibleRows(int entries) { return std::clamp(entries, 1, kListVisibleRows); }

int EntryHeight(int designed, int textHeight) { return std::max(designed, textHeight); }

}  // namespace ohmira
