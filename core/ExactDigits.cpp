// The 18-digit decimal form of any finite value, from its significand and binary exponent by
// exact integer arithmetic: the digits a correct conversion gives, on every processor.

#include <array>
#include <cstdint>

#include "RealDigits.h"
#include "UInt128.h"

namespace ohmira::detail {

namespace {

using U128 = ::ohmira::U128;

// The largest operand: a 64-bit significand times 5^4968 (the smallest subnormal scaled to 18
// digits) is below 2^11600.
constexpr int kMaxLimbs = 368;

// A nonnegative integer in 32-bit limbs, least significant first.
class BigInt {
public:
    BigInt() = default;
    explicit BigInt(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = 2;
        Trim();
    }

    void MultiplySmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void Multiply64(std::uint64_t factor) {
        U128 carry = 0;
        for (int i = 0; i < size_; ++i) {
            const U128 t = U128{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        for (; carry != 0; carry >>= 32) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void MultiplyByPowerOfFive(int exponent) {
        constexpr std::uint32_t kFive13 = 1220703125;  // the largest power of five in 32 bits
        for (; exponent >= 13; exponent -= 13) MultiplySmall(kFive13);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 5;
        if (rest != 1) MultiplySmall(rest);
    }

    void ShiftLeft(int bits) {
        if (size_ == 0 || bits == 0) return;
        const int whole = bits / 32;
        const int part = bits % 32;
        limbs_[size_ + whole] = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t pair = std::uint64_t{limbs_[i]} << part;
            limbs_[i + whole + 1] |= static_cast<std::uint32_t>(pair >> 32);
            limbs_[i + whole] = static_cast<std::uint32_t>(pair);
        }
        for (int i = 0; i < whole; ++i) limbs_[i] = 0;
        size_ += whole + 1;
        Trim();
    }

    int BitLength() const {
        if (size_ == 0) return 0;
        return 32 * (size_ - 1) + 32 - __builtin_clz(limbs_[size_ - 1]);
    }

    bool Bit(int index) const {
        const int limb = index / 32;
        return limb < size_ && ((limbs_[limb] >> (index % 32)) & 1) != 0;
    }

    bool AnyBitBelow(int index) const {
        const int limb = index / 32;
        for (int i = 0; i < limb && i < size_; ++i) {
            if (limbs_[i] != 0) return true;
        }
        if (limb >= size_) return false;
        const int part = index % 32;
        return part != 0 && (limbs_[limb] & ((std::uint32_t{1} << part) - 1)) != 0;
    }

    // The 128 bits from bit index up.
    U128 BitsFrom(int index) const {
        U128 result = 0;
        const int limb = index / 32;
        const int part = index % 32;
        for (int i = limb + 4; i >= limb; --i) {
            if (i >= size_) continue;
            const U128 word = limbs_[i];
            const int at = 32 * (i - limb) - part;
            if (at >= 128) continue;
            result |= at >= 0 ? word << at : word >> -at;
        }
        return result;
    }

    int Compare(const BigInt& other) const {
        if (size_ != other.size_) return size_ < other.size_ ? -1 : 1;
        for (int i = size_ - 1; i >= 0; --i) {
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    // this -= other x factor; the result must not be negative.
    void SubtractMultiple(const BigInt& other, std::uint64_t factor) {
        U128 carry = 0;  // what is still owed to the next limb
        for (int i = 0; i < size_; ++i) {
            const U128 product = (i < other.size_ ? U128{other.limbs_[i]} * factor : 0) + carry;
            const auto low = static_cast<std::uint32_t>(product);
            carry = product >> 32;
            if (limbs_[i] < low) ++carry;
            limbs_[i] -= low;
        }
        Trim();
    }

private:
    void Trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }

    std::uint32_t limbs_[kMaxLimbs + 2] = {};
    int size_ = 0;
};

// 5^e, from a table of every 256th power made on first use: building a large power from
// small factors each time would cost a hundred times more.
BigInt PowerOfFive(int exponent) {
    constexpr int kStep = 256;
    constexpr int kEntries = 20;  // up to 5^4864; no scaling needs more than 5^4968
    static const std::array<BigInt, kEntries> table = [] {
        std::array<BigInt, kEntries> powers{};
        powers[0] = BigInt(1);
        for (std::size_t k = 1; k < powers.size(); ++k) {
            powers[k] = powers[k - 1];
            powers[k].MultiplyByPowerOfFive(kStep);
        }
        return powers;
    }();
    const int k = exponent / kStep < kEntries ? exponent / kStep : kEntries - 1;
    BigInt result = table[static_cast<std::size_t>(k)];
    result.MultiplyByPowerOfFive(exponent - k * kStep);
    return result;
}

// Where the fraction below the kept digits lies.
enum class Rest { Zero, BelowHalf, Half, AboveHalf };

constexpr std::uint64_t kPow10_17 = 100000000000000000u;
constexpr std::uint64_t kPow10_18 = 1000000000000000000u;

// floor(x log10 2) for |x| < 80000; 1292913986 / 2^32 is log10 2 short by 2e-11, which the
// distance of x log10 2 from any integer (at least 2.8e-5 there) leaves no room to matter.
int FloorLog10OfTwoPower(int x) {
    const std::int64_t product = std::int64_t{x} * 1292913986;
    if (product >= 0) return static_cast<int>(product >> 32);
    return -static_cast<int>((-product + 0xFFFFFFFF) >> 32);
}

// floor(n / d) when it is below 2^64, leaving the remainder in n.
std::uint64_t DivideSmallQuotient(BigInt& n, const BigInt& d) {
    std::uint64_t quotient;
    if (d.BitLength() <= 64) {
        quotient = static_cast<std::uint64_t>(n.BitsFrom(0) / d.BitsFrom(0));  // n < 2^128
    } else {
        // Both cut to the divisor's top 64 bits: the estimate is at most a few units low.
        const int shift = d.BitLength() - 64;
        quotient = static_cast<std::uint64_t>(n.BitsFrom(shift) / (d.BitsFrom(shift) + 1));
    }
    n.SubtractMultiple(d, quotient);
    while (n.Compare(d) >= 0) {
        n.SubtractMultiple(d, 1);
        ++quotient;
    }
    return quotient;
}

}  // namespace

Decimal18 ExactDecimal18(std::uint64_t m, int e2) {
    const int bits = 64 - __builtin_clzll(m) + e2;  // 2^(bits-1) <= value < 2^bits
    // value x 10^s lies in [10^17, 10^19).
    const int s = 17 - FloorLog10OfTwoPower(bits - 1);

    std::uint64_t y;
    Rest rest;
    if (s >= 0) {
        // value x 10^s = m x 5^s x 2^(e2 + s)
        BigInt n = PowerOfFive(s);
        n.Multiply64(m);
        const int shift = e2 + s;
        if (shift >= 0) {
            y = static_cast<std::uint64_t>(n.BitsFrom(0) << shift);
            rest = Rest::Zero;
        } else {
            y = static_cast<std::uint64_t>(n.BitsFrom(-shift));
            const bool half = n.Bit(-shift - 1);
            const bool below = n.AnyBitBelow(-shift - 1);
            rest = half ? (below ? Rest::AboveHalf : Rest::Half)
                        : (below ? Rest::BelowHalf : Rest::Zero);
        }
    } else {
        // value x 10^s = m x 2^e2 / (5^u x 2^u) with u = -s
        const int u = -s;
        BigInt n(m);
        BigInt d = PowerOfFive(u);
        if (e2 >= u) {
            n.ShiftLeft(e2 - u);
        } else {
            d.ShiftLeft(u - e2);
        }
        y = DivideSmallQuotient(n, d);
        n.ShiftLeft(1);
        const int order = n.Compare(d);
        const bool zero = n.BitLength() == 0;
        rest = zero ? Rest::Zero
                    : (order < 0 ? Rest::BelowHalf : (order == 0 ? Rest::Half : Rest::AboveHalf));
    }

    int exponent = -s;
    if (y >= kPow10_18) {
        // One digit too many: it joins the fraction.
        const auto digit = static_cast<int>(y % 10);
        const bool restZero = rest == Rest::Zero;
        y /= 10;
        ++exponent;
        if (digit == 0 && restZero) {
            rest = Rest::Zero;
        } else if (digit < 5) {
            rest = Rest::BelowHalf;
        } else if (digit == 5 && restZero) {
            rest = Rest::Half;
        } else {
            rest = Rest::AboveHalf;
        }
    }
    if (rest == Rest::AboveHalf || (rest == Rest::Half && (y & 1) != 0)) {
        if (++y == kPow10_18) {
            y = kPow10_17;
            ++exponent;
        }
    }
    return {y, exponent};
}

}  // namespace ohmira::detail
