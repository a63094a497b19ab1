// ParseInteger and ParseReal on any text under either decimal mark.
// Input: the first byte picks the mark (bit 1 set: '.', clear: ','; so a seed may start with the
// mark itself), the rest is the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "core/Exceptions.h"
#include "core/NumberText.h"

namespace {

using fuzz::Fail;
using fuzz::Quoted;

void CheckRejection(const ohmira::EConvertError& e, const std::string& text, const char* kind) {
    const std::string expected = "'" + text + "' is not a valid " + kind + " value";
    if (e.Message() != expected) {
        Fail("rejection of " + Quoted(text) + " says " + Quoted(e.Message()));
    }
}

void CheckInteger(const std::string& text) {
    std::int32_t value;
    try {
        value = ohmira::ParseInteger(text);
    } catch (const ohmira::EConvertError& e) {
        CheckRejection(e, text, "integer");
        return;
    }
    const std::string written = ohmira::FormatInteger(value);
    try {
        if (ohmira::ParseInteger(written) != value) {
            Fail("integer " + Quoted(text) + " does not survive " + Quoted(written));
        }
        // Decimal integer text is also real text, and 32-bit values are exact in long double.
        if (text.find_first_of("$xX") == std::string::npos &&
            ohmira::ParseReal(text) != static_cast<long double>(value)) {
            Fail("ParseReal and ParseInteger disagree on " + Quoted(text));
        }
    } catch (const ohmira::Exception& e) {
        Fail("accepted integer " + Quoted(text) + " then raised " + Quoted(e.Message()));
    }
}

void CheckReal(const std::string& text, char mark) {
    long double value;
    try {
        value = ohmira::ParseReal(text);
    } catch (const ohmira::EConvertError& e) {
        CheckRejection(e, text, "floating point");
        return;
    }
    if (!std::isfinite(value)) Fail("ParseReal gave a non-finite value for " + Quoted(text));

    const std::string written = ohmira::FormatReal(value);
    fuzz::CheckRealText(written, mark, "the value of " + Quoted(text));
    try {
        const std::string again = ohmira::FormatReal(ohmira::ParseReal(written));
        if (again != written) {
            Fail(Quoted(text) + " formats as " + Quoted(written) + ", which comes back as " +
                 Quoted(again));
        }
    } catch (const ohmira::Exception& e) {
        Fail(Quoted(written) + " (from " + Quoted(text) + ") raised " + Quoted(e.Message()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char mark = (data[0] & 2) != 0 ? '.' : ',';
    ohmira::SetLocaleDecimalMark(mark);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        CheckInteger(text);
        CheckReal(text, mark);
    } catch (const std::exception& e) {
        Fail("unexpected exception for " + Quoted(text) + ": " + e.what());
    }
    return 0;
}
