#pragma once

// Operands for holding SoftExtended against the x87 unit, drawn so that the hard cases come
// often: significands in long runs of ones or zeros, exponents at both ends of the range and
// close to each other, results that are subnormal, overflow just, tie exactly or cancel, and
// zeros, infinities and NaNs.

#include <cstdint>
#include <random>

namespace x87 {

// One x87 pattern: the sign and biased exponent as one 16-bit field, then the significand.
struct Pattern {
    std::uint16_t signAndExponent;
    std::uint64_t significand;

    unsigned Biased() const { return signAndExponent & 0x7FFFu; }
    bool Negative() const { return (signAndExponent & 0x8000u) != 0; }
};

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr unsigned kBias = 16383;

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

    std::uint64_t Bits() { return rng_(); }
    // 0 <= result < n.
    std::uint64_t Below(std::uint64_t n) {
        return static_cast<std::uint64_t>((static_cast<unsigned __int128>(rng_()) * n) >> 64);
    }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    int Between(int lowest, int highest) {
        return lowest + static_cast<int>(Below(static_cast<std::uint64_t>(highest - lowest + 1)));
    }

    // 64 bits in runs: random, all ones or all zeros from a random cut, a single bit, or
    // alternating runs of random length.
    std::uint64_t Significand() {
        switch (Below(8)) {
            case 0:
                return ~std::uint64_t{0} << Below(64);
            case 1:
                return ~std::uint64_t{0} >> Below(64);
            case 2:
                return std::uint64_t{1} << Below(64);
            case 3: {
                std::uint64_t bits = 0;
                int at = 0;
                bool ones = OneIn(2);
                while (at < 64) {
                    const int run = Between(1, 40);
                    for (int i = at; i < 64 && i < at + run; ++i) {
                        if (ones) bits |= std::uint64_t{1} << i;
                    }
                    at += run;
                    ones = !ones;
                }
                return bits;
            }
            case 4:
                return Bits() & Bits() & Bits();  // few ones
            case 5:
                return Bits() | Bits() | Bits();  // few zeros
            default:
                return Bits();
        }
    }

    // A biased exponent: anywhere, near either end, or near 1.
    unsigned Exponent() {
        switch (Below(6)) {
            case 0:
                return static_cast<unsigned>(Between(0, 70));
            case 1:
                return static_cast<unsigned>(Between(0x7FFE - 70, 0x7FFE));
            case 2:
                return static_cast<unsigned>(Between(kBias - 80, kBias + 80));
            default:
                return static_cast<unsigned>(Between(0, 0x7FFE));
        }
    }

    // A finite value with a canonical encoding: the integer bit is set exactly when the
    // exponent is not 0.
    Pattern Finite(unsigned biased, bool negative) {
        std::uint64_t m = Significand();
        if (biased == 0) {
            m &= ~kIntegerBit;
        } else {
            m |= kIntegerBit;
        }
        return Make(negative, biased, m);
    }

    Pattern Special() {
        const bool negative = OneIn(2);
        switch (Below(10)) {
            case 0:
            case 1:
                return Make(negative, 0, 0);  // zero
            case 2:
            case 3:
                return Make(negative, 0x7FFF, kIntegerBit);  // infinity
            case 4:
            case 5:  // a quiet NaN, sometimes with the payload of another
                return Make(
                    negative, 0x7FFF,
                    kIntegerBit | (std::uint64_t{1} << 62) | (OneIn(2) ? 0 : Significand() >> 2));
            case 6:  // a signalling NaN
                return Make(negative, 0x7FFF, kIntegerBit | (Significand() >> 2 | 1));
            case 7:  // a pseudo-denormal: exponent 0 with the integer bit set
                return Make(negative, 0, kIntegerBit | Significand());
            case 8:  // an unnormal: the integer bit clear on a nonzero exponent
                return Make(negative, static_cast<unsigned>(Between(1, 0x7FFE)),
                            Significand() & ~kIntegerBit);
            default:  // a pseudo-infinity or pseudo-NaN
                return Make(negative, 0x7FFF, Significand() & ~kIntegerBit);
        }
    }

    Pattern Any() {
        if (OneIn(12)) return Special();
        return Finite(Exponent(), OneIn(2));
    }

    // A second operand for a first one: independent, or close to it in the ways that make an
    // operation hard.
    enum class Operation { Add, Multiply, Divide };
    Pattern Partner(const Pattern& a, Operation operation) {
        const bool negative = OneIn(2);
        const int e = static_cast<int>(a.Biased());
        switch (Below(8)) {
            case 0:
                return Any();
            case 1:  // the same magnitude: cancellation, x / x
                return Make(negative, a.Biased(), a.significand);
            case 2: {  // the same but for its last bits
                const std::uint64_t flip = ~std::uint64_t{0} >> Between(40, 63);
                return Canonical(Make(negative, a.Biased(), a.significand ^ (Bits() & flip)));
            }
            case 3:  // an exponent close by
                return Finite(Clamp(e + Between(-3, 3)), negative);
            case 4:  // an exponent apart by about a significand's width or two
                return Finite(Clamp(e - Between(60, 68) * (OneIn(4) ? 2 : 1)), negative);
            case 5:
                return Tie(a, operation, negative);
            default: {
                // Results near the bottom or the top of the range.
                int target;
                if (operation == Operation::Add) {
                    target = e + Between(-2, 2);
                } else {
                    const int result = OneIn(2) ? Between(-66, 2) : Between(0x7FFE - 2, 0x7FFF + 1);
                    // biased(a * b) ~ ea + eb - bias; biased(a / b) ~ ea - eb + bias
                    target = operation == Operation::Multiply
                                 ? result - e + static_cast<int>(kBias)
                                 : e - result + static_cast<int>(kBias);
                    target += Between(-1, 1);
                }
                return Finite(Clamp(target), negative);
            }
        }
    }

private:
    static Pattern Make(bool negative, unsigned biased, std::uint64_t m) {
        return {static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | biased), m};
    }

    static unsigned Clamp(int biased) {
        return static_cast<unsigned>(biased < 0 ? 0 : (biased > 0x7FFE ? 0x7FFE : biased));
    }

    Pattern Canonical(Pattern p) {
        if (p.Biased() == 0) {
            p.significand &= ~kIntegerBit;
        } else if (p.Biased() != 0x7FFF) {
            p.significand |= kIntegerBit;
        }
        return p;
    }

    // An operand that puts the exact result on a tie between two 64-bit values, or close by.
    Pattern Tie(const Pattern& a, Operation operation, bool negative) {
        const int e = static_cast<int>(a.Biased());
        const int aWidth = 64 - __builtin_ctzll(a.significand | kIntegerBit);
        if (operation != Operation::Add) {
            // Odd significands of widths p + q = 65 give a product of 64 or 65 bits, and one of
            // 65 bits is a tie. (A quotient is never a tie; this one is close to exact.)
            const std::uint64_t m = OddOfWidth(65 - aWidth);
            return Make(negative, Clamp(static_cast<int>(kBias) + Between(-3, 3)), m);
        }
        // A few bits whose lowest one falls on half of a's last place (or a quarter of it).
        const int width = Between(1, 8);
        return Canonical(Make(negative, Clamp(e - 65 + width - Between(0, 1)), OddOfWidth(width)));
    }

    // An odd number of the width, moved up to the top of the significand.
    std::uint64_t OddOfWidth(int width) {
        std::uint64_t m = (Bits() | 1) & (~std::uint64_t{0} >> (64 - width));
        m |= std::uint64_t{1} << (width - 1);
        return m << (64 - width);
    }

    std::mt19937_64 rng_;
};

}  // namespace x87
