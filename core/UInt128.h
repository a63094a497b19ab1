#pragma once

// A 128-bit unsigned integer under one name, U128: the compiler's unsigned __int128 where it has
// one (64-bit GCC and Clang), else UInt128, two 64-bit halves with the built-in's arithmetic
// modulo 2^128 for what the core does with it. 32-bit GCC (i686, ARM) has no 128-bit type.
//
//   U128{1} << 64                    -> 2^64
//   (U128{1} << 64) - 1              -> 2^64 - 1
//   U128{~0ull} * ~0ull              -> 2^128 - 2^65 + 1
//   ((U128{1} << 100) + 7) / 10      -> 126765060022822940149670320538
//   static_cast<std::uint64_t>(x)    -> x's low 64 bits

#include <cstdint>
#include <type_traits>

namespace ohmira {

class UInt128 {
public:
    constexpr UInt128() = default;
    // As the built-in converts: a negative value modulo 2^128.
    template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    constexpr UInt128(T value)  // NOLINT(google-explicit-constructor): as a built-in integer
        : high_(Negative(value) ? ~std::uint64_t{0} : 0),
          low_(static_cast<std::uint64_t>(value)) {}

    static constexpr UInt128 FromHalves(std::uint64_t high, std::uint64_t low) {
        UInt128 x;
        x.high_ = high;
        x.low_ = low;
        return x;
    }
    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    // The low bits, as a cast of the built-in gives them.
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>,
                                           int> = 0>
    constexpr explicit operator T() const {
        return static_cast<T>(low_);
    }
    constexpr explicit operator bool() const { return (high_ | low_) != 0; }

    friend constexpr UInt128 operator+(UInt128 a, UInt128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr UInt128 operator-(UInt128 a, UInt128 b) {
        return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr UInt128 operator*(UInt128 a, UInt128 b) {
        UInt128 product = Multiply(a.low_, b.low_);
        product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
        return product;
    }
    friend constexpr UInt128 operator/(UInt128 a, UInt128 b);
    friend constexpr UInt128 operator%(UInt128 a, UInt128 b);

    friend constexpr UInt128 operator<<(UInt128 a, int shift) {
        if (shift <= 0) return shift == 0 ? a : UInt128{};
        if (shift >= 128) return {};
        if (shift >= 64) return FromHalves(a.low_ << (shift - 64), 0);
        return FromHalves((a.high_ << shift) | (a.low_ >> (64 - shift)), a.low_ << shift);
    }
    friend constexpr UInt128 operator>>(UInt128 a, int shift) {
        if (shift <= 0) return shift == 0 ? a : UInt128{};
        if (shift >= 128) return {};
        if (shift >= 64) return FromHalves(0, a.high_ >> (shift - 64));
        return FromHalves(a.high_ >> shift, (a.low_ >> shift) | (a.high_ << (64 - shift)));
    }
    friend constexpr UInt128 operator&(UInt128 a, UInt128 b) {
        return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr UInt128 operator|(UInt128 a, UInt128 b) {
        return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr UInt128 operator^(UInt128 a, UInt128 b) {
        return FromHalves(a.high_ ^ b.high_, a.low_ ^ b.low_);
    }
    constexpr UInt128 operator~() const { return FromHalves(~high_, ~low_); }
    constexpr UInt128 operator-() const { return UInt128{} - *this; }

    friend constexpr bool operator==(UInt128 a, UInt128 b) {
        return a.high_ == b.high_ && a.low_ == b.low_;
    }
    friend constexpr bool operator!=(UInt128 a, UInt128 b) { return !(a == b); }
    friend constexpr bool operator<(UInt128 a, UInt128 b) {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }
    friend constexpr bool operator>(UInt128 a, UInt128 b) { return b < a; }
    friend constexpr bool operator<=(UInt128 a, UInt128 b) { return !(b < a); }
    friend constexpr bool operator>=(UInt128 a, UInt128 b) { return !(a < b); }

    constexpr UInt128& operator+=(UInt128 b) { return *this = *this + b; }
    constexpr UInt128& operator-=(UInt128 b) { return *this = *this - b; }
    constexpr UInt128& operator*=(UInt128 b) { return *this = *this * b; }
    constexpr UInt128& operator/=(UInt128 b) { return *this = *this / b; }
    constexpr UInt128& operator%=(UInt128 b) { return *this = *this % b; }
    constexpr UInt128& operator<<=(int shift) { return *this = *this << shift; }
    constexpr UInt128& operator>>=(int shift) { return *this = *this >> shift; }
    constexpr UInt128& operator&=(UInt128 b) { return *this = *this & b; }
    constexpr UInt128& operator|=(UInt128 b) { return *this = *this | b; }
    constexpr UInt128& operator++() { return *this += 1; }
    constexpr UInt128& operator--() { return *this -= 1; }

private:
    template <typename T>
    static constexpr bool Negative(T value) {
        if constexpr (std::is_signed_v<T>) return value < 0;
        return false;
    }

    // 64 x 64 bits, whole, from four products of 32-bit halves.
    static constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
        const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        return FromHalves(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                          (middle << 32) | (p00 & 0xFFFFFFFFu));
    }

public:
    static constexpr int LeadingZeros(std::uint64_t x) {
        if (x == 0) return 64;
        int zeros = 0;
        for (; (x >> 63) == 0; x <<= 1) ++zeros;
        return zeros;
    }
    static constexpr int LeadingZeros(UInt128 x) {
        return x.high_ != 0 ? LeadingZeros(x.high_) : 64 + LeadingZeros(x.low_);
    }

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

namespace detail {

struct UInt128Division {
    UInt128 quotient, remainder;
};

// By 64 bits at a time where both fit, else a bit at a time from the dividend's top bit. A zero
// divisor gives a meaningless result, as the built-in's is undefined, but ends.
constexpr UInt128Division Divide(UInt128 n, UInt128 d) {
    if (n.High() == 0 && d.High() == 0 && d.Low() != 0)
        return {UInt128{n.Low() / d.Low()}, UInt128{n.Low() % d.Low()}};
    UInt128Division result{};
    for (int bit = 127 - UInt128::LeadingZeros(n); bit >= 0; --bit) {
        result.remainder = (result.remainder << 1) | ((n >> bit) & 1);
        if (result.remainder >= d) {
            result.remainder -= d;
            result.quotient |= UInt128{1} << bit;
        }
    }
    return result;
}

}  // namespace detail

constexpr UInt128 operator/(UInt128 a, UInt128 b) { return detail::Divide(a, b).quotient; }
constexpr UInt128 operator%(UInt128 a, UInt128 b) { return detail::Divide(a, b).remainder; }

#if defined(__SIZEOF_INT128__) && !defined(OHMIRA_OWN_UINT128)
#define OHMIRA_U128_IS_BUILTIN 1
using U128 = unsigned __int128;
#else
#define OHMIRA_U128_IS_BUILTIN 0
using U128 = UInt128;
#endif

// A U128 as a floating type: the built-in conversion where U128 is the built-in type, else by
// halves, which is correctly rounded for a type of 64 significant bits or more (its high half's
// product is exact, the sum rounds once) and within an ulp for a double.
template <typename Float>
constexpr Float ToFloating(U128 x) {
#if OHMIRA_U128_IS_BUILTIN
    return static_cast<Float>(x);
#else
    return static_cast<Float>(x.High()) * static_cast<Float>(18446744073709551616.0) +
           static_cast<Float>(x.Low());
#endif
}

}  // namespace ohmira
