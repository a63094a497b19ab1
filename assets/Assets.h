#pragma once

// The artwork, compiled into the program: it reads no files at run time.

#include <cstddef>
#include <cstdint>

namespace ohmira::assets {

struct Blob {
    const std::uint8_t* data;
    std::size_t size;
};

extern const Blob kBanner;       // 960 x 143 JPEG
extern const Blob kCable;        // 150 x 93 JPEG
extern const Blob kBreaker;      // 403 x 800 JPEG
extern const Blob kMulticore;    // 194 x 259 JPEG
extern const Blob kInstruments;  // 135 x 198 JPEG
extern const Blob kGlyph;        // 45 x 43 PNG
extern const Blob kIcon16;       // PNG
extern const Blob kIcon32;       // PNG
extern const Blob kIcon48;       // PNG

}  // namespace ohmira::assets
