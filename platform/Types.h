#pragma once

// The plain types the window layer and the program share: events, colours, fonts, pictures and
// the settings of controls. The bottom of the layer: it includes nothing of it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ohmira {

using TNotifyEvent = std::function<void()>;

// 0xRRGGBB, or one of the system colours below.
using TColor = std::uint32_t;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clWindowText = 0xFF000001;
inline constexpr TColor clBtnFace = 0xFF000002;

enum class TAlign { alNone, alTop, alBottom };
enum class TCursor { crDefault, crHandPoint };
enum class TPictureMode { Plain, Proportional, Stretch };
enum class TComboBoxStyle { csDropDown, csDropDownList };
enum class TAlignment { taLeftJustify, taRightJustify };
enum class TPosition { poDesigned, poDesktopCenter };

// The message box, with no icon, and the error box.
enum class DialogKind { Message, Error };

// The font the layout was measured in, which every control has unless told otherwise.
inline constexpr const char* kLayoutFontName = "Tahoma";
inline constexpr int kLayoutFontPixels = 11;

struct TFont {
    std::string name = kLayoutFontName;
    int pixelHeight = kLayoutFontPixels;
    bool bold = false;
    bool underline = false;
    TColor color = clWindowText;
};

// One file of a picture: compressed data that outlives it (the program's data is compiled in),
// decoded when it is first drawn, or where the program has it as a file beside it instead (the
// browser's site), its path; and its pixel size, known when the program was built, so that its
// place is kept before the file has come.
struct TImageFile {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    const char* file = nullptr;
    int width = 0, height = 0;
};

// A JPEG picture: the file at 96 dpi, whose pixel size is the picture's size in the layout, and
// the same picture rendered denser (2x, 3x; none where the file is empty) for screens with more
// pixels to the inch, which only fill the same place with more of them.
struct TJPEGImage : TImageFile {
    std::array<TImageFile, 2> denser{};
};

// Compressed PNG data, for the button glyph and the window icon.
struct TPngImage {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

}  // namespace ohmira
