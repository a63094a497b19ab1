/*
 * Builds the words a screen reader gets from captions and results. The name and unit helpers trim
 * spaces and strip visual marks, and Announcement joins texts already prepared that way.
 */
#include "platform/Spoken.h"

namespace ohmira {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string SpokenName(std::string_view caption) {
    std::string_view name = Trimmed(caption);
    // Trimmed a second time for a space before the colon: "Proud :" gives "Proud".
    if (!name.empty() && name.back() == ':') name = Trimmed(name.substr(0, name.size() - 1));
    return std::string(name);
}

std::string SpokenUnit(std::string_view caption) {
    std::string_view unit = Trimmed(caption);
    if (unit.size() >= 2 && unit.front() == '[' && unit.back() == ']')
        unit = Trimmed(unit.substr(1, unit.size() - 2));
    std::string spoken(unit);
    // Only a 2 right after an m is a square, so "m2" changes and "H2" stays.
    if (spoken.size() >= 2 && spoken.back() == '2' && spoken[spoken.size() - 2] == 'm')
        spoken.replace(spoken.size() - 1, 1, "\u00b2");
    return spoken;
}

std::string Announcement(const std::vector<SpokenResult>& results) {
    std::string text;
    for (const SpokenResult& result : results) {
        if (result.value.empty()) continue;
        // Tested on the text so far, so skipped results leave no stray comma.
        if (!text.empty()) text += ", ";
        text += result.name.empty() ? result.value : result.name + ' ' + result.value;
        if (!result.unit.empty()) text += ' ' + result.unit;
    }
    return text;
}

const char* BoxTextLanguage(DialogKind kind) { return kind == DialogKind::Error ? "en" : ""; }

}  // namespace ohmira
