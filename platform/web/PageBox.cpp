/*
 * Turns a box's text into the measures the box rule works from, and the geometry that comes back
 * into HTML and CSS. WebBoxMeasures comes first; its result is laid out by the caller, and the
 * markup and the style must then be made from the same BoxGeometry. The markup carries the widest
 * line and the layout key as data attributes, while the positions go into the style alone. Nothing
 * is kept between calls.
 */
#include "platform/web/PageBox.h"

#include <algorithm>
#include <utility>

#include "platform/Layout.h"
#include "platform/Types.h"

namespace ohmira {

namespace {

// Goes over the source once, so an ampersand it has added is not escaped again. Bytes of UTF-8 and
// line breaks pass unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Px(int length) { return std::to_string(length) + "px"; }

std::string Placed(const std::string& selector, const Box& box) {
    return selector + " { left: " + Px(box.left) + "; top: " + Px(box.top) +
           "; width: " + Px(box.width) + "; height: " + Px(box.height) + "; }\n";
}

}  // namespace

BoxMeasures WebBoxMeasures(const std::string& text, bool error, int widestLine, int viewportHeight,
                           std::function<int(int)> wrappedHeight) {
    // Line breaks plus one: 11 breaks make 12 lines, an empty text makes one, and a break at the
    // very end adds an empty line.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    BoxMeasures measures;
    measures.textOnOneLine = {widestLine, lines * LineHeight(kLayoutFontPixels)};
    measures.wrappedHeight = std::move(wrappedHeight);
    if (error) measures.icon = {kWebBoxIconSize, kWebBoxIconSize};
    measures.button = kBoxButton;
    measures.scrollBarWidth = 17;
    measures.narrowest = kBoxNarrowest;
    // The title line stands outside the client area, so its height is taken off first: a viewport
    // of 657 leaves 637.
    measures.screenHeight = viewportHeight - kWebBoxTitleHeight;
    return measures;
}

std::string BoxLayoutKey(const BoxGeometry& g) {
    std::string key;
    // The key is matched as text, so the order of the numbers and the single spaces are part of
    // it.
    for (const int n : {g.client.width, g.client.height, g.text.left, g.text.top, g.text.width,
                        g.text.height, g.ok.left, g.ok.top, g.ok.width, g.ok.height,
                        g.scrolls ? 1 : 0})
        key += (key.empty() ? "" : " ") + std::to_string(n);
    return key;
}

std::string PageBoxMarkup(const std::string& title, const std::string& text, int widestLine,
                          const BoxGeometry& g) {
    return "<dialog class=\"ohmira-box ohmira-page-box\" role=\"alertdialog\" "
           "aria-labelledby=\"ohmira-box-title-0\" aria-describedby=\"ohmira-box-text-0\" "
           "data-widest-line=\"" + std::to_string(widestLine) + "\" data-layout=\"" +
           BoxLayoutKey(g) + "\"><div class=\"ohmira-box-title\" id=\"ohmira-box-title-0\">" +
           Escaped(title) + "</div><div class=\"ohmira-box-client\"><div class=\"ohmira-box-text" +
           (g.scrolls ? " ohmira-scrolls" : "") + "\" id=\"ohmira-box-text-0\" tabindex=\"-1\">" +
           Escaped(text) + "</div><button type=\"button\" class=\"ohmira-box-ok\">OK</button>"
           "</div></dialog>";
}

std::string PageBoxStyle(const BoxGeometry& g) {
    const std::string box = ".ohmira-page-box";
    // The geometry covers the client area only; centring needs the title line too, so a client 221
    // high counts as 241.
    const int height = g.client.height + kWebBoxTitleHeight;
    // As the program centres a box (CentreIn): whole pixels, never above or left of the viewport.
    const auto centred = [](const char* edge, int length) {
        // The edge is written twice: a browser that does not know round() drops the second
        // declaration and keeps the plain calc(). With the second, a box 240 wide in a viewport of
        // 1001 goes from 380.5 to 380, and in one of 200 from -20 to 0.
        const std::string half = "(100% - " + Px(length) + ") / 2";
        return std::string("  ") + edge + ": calc(" + half + ");\n  " + edge + ": max(0px, round(down, " +
               half + ", 1px));\n";
    };
    return "/* The disclaimer's box as the page holds it before the program runs. */\n" + box +
           " {\n" + centred("left", g.client.width) + centred("top", height) + "}\n" + box +
           " .ohmira-box-client { width: " + Px(g.client.width) + "; height: " +
           Px(g.client.height) + "; }\n" + Placed(box + " .ohmira-box-text", g.text) +
           Placed(box + " .ohmira-box-ok", g.ok);
}

}  // namespace ohmira
