#pragma once

#include "core/NumberText.h"

// Sets the decimal mark for one test and puts the previous one back.
class MarkGuard {
public:
    explicit MarkGuard(char mark) : saved_(ohmira::LocaleDecimalMark()) {
        ohmira::SetLocaleDecimalMark(mark);
    }
    ~MarkGuard() { ohmira::SetLocaleDecimalMark(saved_); }
    MarkGuard(const MarkGuard&) = delete;
    MarkGuard& operator=(const MarkGuard&) = delete;

private:
    char saved_;
};

// Writes a case with "#" standing for the decimal mark under test.
inline std::string WithMark(std::string text, char mark) {
    for (char& c : text) {
        if (c == '#') c = mark;
    }
    return text;
}
