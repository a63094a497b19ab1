#pragma once

// The artwork, compiled into the desktop programs: they read no files at run time. The browser's
// build has its pictures as files of the site instead (the browser fetches and decodes them),
// and its window icons are the site's: there they hold no data.

#include <cstddef>
#include <cstdint>

namespace ohmira::assets {

struct Blob {
    const std::uint8_t* data;  // none where the artwork is a file beside the program
    std::size_t size;
    const char* file;  // the file's path in the site, or none
    int width, height;  // in pixels, read from the file when the program is built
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
