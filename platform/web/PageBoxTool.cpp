// Writes the disclaimer's box into the page and its places into the style sheet, when the site is
// built: the program's own text and box rule, measured in the advance widths of the font the page
// draws it in (read from the TrueType file), so that the page can open the box before the program
// runs. Kerning only narrows a line, so the advances' sum holds the text as any browser draws it.
//
//   page_box font.ttf index.html ohmira.css index-out.html ohmira-out.css
//
// index.html holds the line "<!-- the disclaimer's box -->" where the box goes.

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "platform/Layout.h"
#include "platform/Types.h"
#include "platform/Unicode.h"
#include "platform/web/PageBox.h"
#include "ui/Disclaimer.h"

namespace {

using ohmira::BoxGeometry;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The advance widths of a TrueType font by character (its format 4 map), in font units.
class Advances {
public:
    explicit Advances(std::string data) : data_(std::move(data)) {
        const uint32_t head = Table("head"), hhea = Table("hhea"), hmtx = Table("hmtx"),
                       cmap = Table("cmap");
        unitsPerEm_ = U16(head + 18);
        const unsigned metrics = U16(hhea + 34);
        uint32_t map = 0;
        for (unsigned i = 0, n = U16(cmap + 2); i < n; ++i) {
            const unsigned platform = U16(cmap + 4 + 8 * i), encoding = U16(cmap + 6 + 8 * i);
            const uint32_t at = cmap + U32(cmap + 8 + 8 * i);
            if (platform == 3 && encoding == 1 && U16(at) == 4) map = at;
        }
        if (map == 0) throw std::runtime_error("the font has no Unicode map of format 4");
        const unsigned segments = U16(map + 6) / 2;
        const uint32_t ends = map + 14, starts = ends + 2 * segments + 2,
                       deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
        for (unsigned s = 0; s < segments; ++s) {
            const unsigned end = U16(ends + 2 * s), start = U16(starts + 2 * s);
            const unsigned delta = U16(deltas + 2 * s), offset = U16(offsets + 2 * s);
            for (unsigned c = start; c <= end && c != 0xffff; ++c) {
                unsigned glyph = 0;
                if (offset == 0) {
                    glyph = (c + delta) & 0xffff;
                } else {
                    glyph = U16(offsets + 2 * s + offset + 2 * (c - start));
                    if (glyph != 0) glyph = (glyph + delta) & 0xffff;
                }
                if (glyph == 0) continue;
                const unsigned entry = glyph < metrics ? glyph : metrics - 1;
                advance_[static_cast<char16_t>(c)] = U16(hmtx + 4 * entry);
            }
        }
    }

    // A line's width at `pixels`, rounded up to a whole pixel as the page measures it.
    int Width(const std::u16string& line, int pixels) const {
        long long units = 0;
        for (const char16_t c : line) {
            const auto found = advance_.find(c);
            if (found == advance_.end())
                throw std::runtime_error("the font has no character " + std::to_string(c));
            units += found->second;
        }
        return static_cast<int>((units * pixels + unitsPerEm_ - 1) / unitsPerEm_);
    }

private:
    unsigned U16(uint32_t at) const {
        if (at + 2 > data_.size()) throw std::runtime_error("the font ends early");
        return static_cast<unsigned>(static_cast<unsigned char>(data_[at])) << 8 |
               static_cast<unsigned char>(data_[at + 1]);
    }
    uint32_t U32(uint32_t at) const { return U16(at) << 16 | U16(at + 2); }
    uint32_t Table(const char* tag) const {
        for (unsigned i = 0, n = U16(4); i < n; ++i) {
            const uint32_t record = 12 + 16 * i;
            if (data_.compare(record, 4, tag) == 0) return U32(record + 8);
        }
        throw std::runtime_error(std::string("the font has no table ") + tag);
    }

    std::string data_;
    long long unitsPerEm_ = 2048;
    std::map<char16_t, unsigned> advance_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: page_box font.ttf index.html ohmira.css index-out.html ohmira-out.css\n";
        return 2;
    }
    try {
        const Advances font(Read(argv[1]));
        const std::string text = ohmira::kDisclaimer;
        int widest = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            widest = std::max(widest, font.Width(ohmira::Utf8To16(line), ohmira::kLayoutFontPixels));
        // A viewport as high as a box's text can be without scrolling: the page's box never
        // scrolls, and the program lays it out again in a lower one.
        const BoxGeometry g = ohmira::LayOutBox(
            ohmira::WebBoxMeasures(text, false, widest, 1 << 20, nullptr));
        std::string page = Read(argv[2]);
        const std::string mark = "<!-- the disclaimer's box -->";
        const auto at = page.find(mark);
        if (at == std::string::npos) throw std::runtime_error("index.html has no place for the box");
        page.replace(at, mark.size(),
                     ohmira::PageBoxMarkup(ohmira::kApplicationTitle, text, widest, g));
        Write(argv[4], page);
        Write(argv[5], Read(argv[3]) + "\n" + ohmira::PageBoxStyle(g));
    } catch (const std::exception& error) {
        std::cerr << "page_box: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
