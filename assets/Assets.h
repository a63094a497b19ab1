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

// The pictures at 96 dpi, and denser where a screen shows more of them (assets/render.sh).
extern const Blob kBanner;       // 960 x 143 JPEG
extern const Blob kBanner2x;     // 1920 x 286
extern const Blob kCable;        // 150 x 93 JPEG
extern const Blob kCable2x;      // 300 x 186
extern const Blob kCable3x;      // 450 x 279
extern const Blob kBreaker;      // 403 x 800 JPEG, drawn at 102 x 213
extern const Blob kMulticore;    // 194 x 259 JPEG
extern const Blob kMulticore2x;  // 388 x 518
extern const Blob kInstruments;  // 135 x 198 JPEG
extern const Blob kInstruments2x;  // 270 x 396
extern const Blob kInstruments3x;  // 405 x 594
extern const Blob kGlyph;        // 45 x 43 PNG
extern const Blob kGlyph2x;      // 90 x 86
// The window icons, PNG: the sizes Windows and the desktops ask for at 100 to 300 %.
extern const Blob kIcon16;
extern const Blob kIcon20;
extern const Blob kIcon24;
extern const Blob kIcon32;
extern const Blob kIcon40;
extern const Blob kIcon48;
extern const Blob kIcon64;
extern const Blob kIcon128;

}  // namespace ohmira::assets
