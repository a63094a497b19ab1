#pragma once

// Texts between the layer (UTF-8) and what the toolkits and the typed-list rules hold (UTF-16).
// A byte sequence that is no UTF-8 passes as the code points its bytes would begin.
//
//   "Průměr" -> u"Průměr"      u"\xD83D\xDE00" (one emoji, two units) -> "\xF0\x9F\x98\x80"

#include <string>
#include <string_view>

namespace ohmira {

std::u16string Utf8To16(std::string_view text);
std::string Utf16To8(std::u16string_view text);

}  // namespace ohmira
