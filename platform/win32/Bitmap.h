#pragma once

// The format of the layer's bitmaps: 32-bit pixels, BGRA, rows top to bottom.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace ohmira {

inline BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace ohmira
