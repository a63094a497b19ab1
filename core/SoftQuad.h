#pragma once

// IEEE binary128 in software, as far as ParseReal scales in it: conversion from a 128-bit
// integer, multiplication, division and the addition of two values of one sign, each rounded to
// nearest with ties to even on the 113-bit significand (with gradual underflow), and the final
// rounding to the x87 format. The x87 builds do the same in the compiler's __float128; giving the
// same bits here keeps every result of ParseReal the same on every build. NaNs never arise in
// that scaling and are not modelled beyond their encoding.

#include <cstdint>

#include "SoftExtended.h"

namespace ohmira::detail {

class SoftQuad {
public:
    using U128 = ::ohmira::U128;

    constexpr SoftQuad() = default;  // +0
    constexpr explicit SoftQuad(U128 integer) : bits_(FromInteger(integer).bits_) {}

    static constexpr SoftQuad FromBits(U128 bits) {
        SoftQuad q;
        q.bits_ = bits;
        return q;
    }
    constexpr U128 Bits() const { return bits_; }

    // Rounded to nearest beyond 113 bits.
    static constexpr SoftQuad FromInteger(U128 value) {
        if (value == 0) return SoftQuad();
        const int shift = soft::LeadingZeros128(value);
        return Round(false, 127 - shift, value << shift);
    }

    friend constexpr SoftQuad operator*(SoftQuad a, SoftQuad b) {
        const Unpacked x = a.Unpack();
        const Unpacked y = b.Unpack();
        const bool negative = x.negative != y.negative;
        if (x.kind == Kind::NaN || y.kind == Kind::NaN) return DefaultNaN();
        if (x.kind == Kind::Infinite || y.kind == Kind::Infinite) {
            if (x.kind == Kind::Zero || y.kind == Kind::Zero) return DefaultNaN();
            return Infinity(negative);
        }
        if (x.kind == Kind::Zero || y.kind == Kind::Zero) return Zero(negative);

        // The 226-bit product from four 64-bit ones, then its top 128 bits with the rest as a
        // sticky bit.
        const U128 a1 = x.significand >> 64, a0 = static_cast<std::uint64_t>(x.significand);
        const U128 b1 = y.significand >> 64, b0 = static_cast<std::uint64_t>(y.significand);
        const U128 low = a0 * b0;
        const U128 middle = a1 * b0 + a0 * b1;  // below 2^114
        U128 high = a1 * b1 + (middle >> 64);
        U128 rest = (middle << 64) + low;
        if (rest < low) ++high;
        const int shift = soft::LeadingZeros128(high);
        const U128 top = shift == 0 ? high : (high << shift) | (rest >> (128 - shift));
        rest <<= shift;
        return Round(negative, x.exponent + y.exponent + 255 - shift, top | (rest != 0 ? 1 : 0));
    }

    friend constexpr SoftQuad operator/(SoftQuad a, SoftQuad b) {
        const Unpacked x = a.Unpack();
        const Unpacked y = b.Unpack();
        const bool negative = x.negative != y.negative;
        if (x.kind == Kind::NaN || y.kind == Kind::NaN) return DefaultNaN();
        if (x.kind == Kind::Infinite) {
            return y.kind == Kind::Infinite ? DefaultNaN() : Infinity(negative);
        }
        if (y.kind == Kind::Infinite) return Zero(negative);
        if (y.kind == Kind::Zero) return x.kind == Kind::Zero ? DefaultNaN() : Infinity(negative);
        if (x.kind == Kind::Zero) return Zero(negative);

        // Long division, one quotient bit a step; the numerator is raised to at least the
        // divisor so that the first bit is set.
        U128 remainder = x.significand;
        int exponent = x.exponent - y.exponent;
        if (remainder < y.significand) {
            remainder <<= 1;
            --exponent;
        }
        U128 quotient = 0;
        for (int bit = 0; bit < 128; ++bit) {
            quotient <<= 1;
            if (remainder >= y.significand) {
                remainder -= y.significand;
                quotient |= 1;
            }
            remainder <<= 1;
        }
        return Round(negative, exponent, quotient | (remainder != 0 ? 1 : 0));
    }

    // Both operands of one sign.
    static constexpr SoftQuad AddSameSign(SoftQuad a, SoftQuad b) {
        Unpacked x = a.Unpack();
        Unpacked y = b.Unpack();
        if (x.kind == Kind::NaN || y.kind == Kind::NaN) return DefaultNaN();
        if (x.kind == Kind::Infinite) return a;
        if (y.kind == Kind::Infinite) return b;
        if (y.kind == Kind::Zero) return x.kind == Kind::Zero ? a : Repacked(x);
        if (x.kind == Kind::Zero) return Repacked(y);
        if (y.exponent > x.exponent) {
            const Unpacked t = x;
            x = y;
            y = t;
        }
        const U128 sum = (x.significand << 14) +
                         soft::ShiftRightJam(y.significand << 14, x.exponent - y.exponent);
        const int shift = soft::LeadingZeros128(sum);
        return Round(x.negative, x.exponent + 113 - shift, sum << shift);
    }

    // The value rounded to the x87 format.
    constexpr SoftExtended ToExtended() const {
        const Unpacked x = Unpack();
        switch (x.kind) {
            case Kind::Zero:
                return SoftExtended::Zero(x.negative);
            case Kind::Infinite:
                return SoftExtended::Infinity(x.negative);
            case Kind::NaN:
                return SoftExtended::FromFields(
                    x.negative, soft::kMaxBiased,
                    soft::kIntegerBit | soft::kQuietBit |
                        static_cast<std::uint64_t>(x.significand >> 49));
            case Kind::Finite:
                break;
        }
        return SoftExtended::Round(x.negative, x.exponent + 112, x.significand << 15);
    }

private:
    static constexpr int kBias = 16383;
    static constexpr int kMaxBiased = 0x7FFF;
    static constexpr int kFractionBits = 112;
    static constexpr U128 kHiddenBit = U128{1} << kFractionBits;

    enum class Kind { Zero, Finite, Infinite, NaN };

    // A finite value is significand x 2^exponent with bit 112 of the significand set.
    struct Unpacked {
        Kind kind;
        bool negative;
        int exponent;
        U128 significand;
    };

    constexpr Unpacked Unpack() const {
        const bool negative = (bits_ >> 127) != 0;
        const int biased = static_cast<int>((bits_ >> kFractionBits) & kMaxBiased);
        const U128 fraction = bits_ & (kHiddenBit - 1);
        if (biased == kMaxBiased) {
            return {fraction == 0 ? Kind::Infinite : Kind::NaN, negative, 0, fraction};
        }
        if (biased == 0) {
            if (fraction == 0) return {Kind::Zero, negative, 0, 0};
            const int shift = soft::LeadingZeros128(fraction) - (127 - kFractionBits);
            return {Kind::Finite, negative, 1 - kBias - kFractionBits - shift, fraction << shift};
        }
        return {Kind::Finite, negative, biased - kBias - kFractionBits, fraction | kHiddenBit};
    }

    static constexpr SoftQuad Pack(bool negative, int biased, U128 fraction) {
        return FromBits((negative ? U128{1} << 127 : 0) |
                        (static_cast<U128>(biased) << kFractionBits) | fraction);
    }

    static constexpr SoftQuad Zero(bool negative) { return Pack(negative, 0, 0); }
    static constexpr SoftQuad Infinity(bool negative) { return Pack(negative, kMaxBiased, 0); }
    static constexpr SoftQuad DefaultNaN() { return Pack(false, kMaxBiased, kHiddenBit >> 1); }

    // significand x 2^(exponent - 127) with the top bit at 127 and a sticky bit 0.
    static constexpr SoftQuad Round(bool negative, int exponent, U128 significand) {
        int biased = exponent + kBias;
        if (biased <= 0) {
            significand = soft::ShiftRightJam(significand, 1 - biased);
            biased = 0;
        }
        U128 kept = significand >> 15;
        const U128 dropped = significand & 0x7FFF;
        if (dropped > 0x4000 || (dropped == 0x4000 && (kept & 1) != 0)) {
            ++kept;
            if (kept == kHiddenBit << 1) {
                kept >>= 1;
                ++biased;
            } else if (biased == 0 && kept == kHiddenBit) {
                biased = 1;  // a subnormal rounded up to the smallest normal
            }
        }
        if (biased >= kMaxBiased) return Infinity(negative);
        return Pack(negative, biased, kept & (kHiddenBit - 1));
    }

    static constexpr SoftQuad Repacked(const Unpacked& x) {
        return Round(x.negative, x.exponent + 112, x.significand << 15);
    }

    U128 bits_ = 0;
};

}  // namespace ohmira::detail
