#pragma once

// Text between the layer (UTF-8) and the Win32 API (UTF-16).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace ohmira {

std::wstring Wide(std::string_view text);
// UTF-16 to UTF-8; a length of -1 takes the text up to its terminating zero.
std::string Utf8Of(const wchar_t* text, int length);
std::wstring WideText(HWND window);
std::string WindowText(HWND window);
inline std::u16string Utf16(const std::wstring& text) { return {text.begin(), text.end()}; }
inline std::wstring FromUtf16(const std::u16string& text) { return {text.begin(), text.end()}; }

}  // namespace ohmira
