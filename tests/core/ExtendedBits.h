#pragma once

// Extended values written as x87 bit patterns, so that every build's tests hold the same values.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Extended.h"

// The sign and the biased exponent as one 16-bit field, as the x87 layout stores them.
inline ohmira::Extended X87(unsigned signAndExponent, std::uint64_t significand) {
    return ohmira::FromFields((signAndExponent & 0x8000u) != 0, signAndExponent & 0x7FFFu,
                              significand);
}

// "3FFF:8000000000000000": the pattern, for comparing and for messages.
inline std::string BitsOf(ohmira::Extended value) {
    const ohmira::ExtendedFields f = ohmira::FieldsOf(value);
    char text[24];
    std::snprintf(text, sizeof text, "%04X:%016llX", unsigned{f.signAndExponent},
                  static_cast<unsigned long long>(f.significand));
    return text;
}
