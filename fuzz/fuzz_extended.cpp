// SoftExtended against the x87 unit on raw operand bytes: every encoding, the unsupported ones
// included. Input (short input padded with zero bytes): 1 byte picks the operation, then two
// operands of ten bytes each in the x87 layout (64-bit significand, then sign and exponent).

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "core/Extended.h"
#include "core/SoftExtended.h"

static_assert(OHMIRA_LONG_DOUBLE_IS_X87, "the reference is the x87 unit");

namespace {

using ohmira::SoftExtended;

std::string Text(const void* bytes) {
    std::uint64_t m;
    std::uint16_t head;
    std::memcpy(&m, bytes, 8);
    std::memcpy(&head, static_cast<const char*>(bytes) + 8, 2);
    char text[24];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, head, m);
    return text;
}

void Expect(const char* op, long double a, long double b, long double unit, SoftExtended soft) {
    if (std::memcmp(&unit, &soft, 10) == 0) return;
    fuzz::Fail(std::string(op) + " " + Text(&a) + ", " + Text(&b) + ": x87 " + Text(&unit) +
               ", soft " + Text(&soft));
}

// What a checked operation gives: its error's name or its result's bits.
template <typename Call>
std::string Outcome(Call call) {
    try {
        const auto r = call();
        return Text(&r);
    } catch (const ohmira::EOverflow&) {
        return "EOverflow";
    } catch (const ohmira::EInvalidOp&) {
        return "EInvalidOp";
    } catch (const ohmira::EZeroDivide&) {
        return "EZeroDivide";
    }
}

template <typename UnitCall, typename SoftCall>
void ExpectSameOutcome(const char* op, long double a, long double b, UnitCall unit, SoftCall soft) {
    const std::string u = Outcome(unit);
    const std::string s = Outcome(soft);
    if (u != s)
        fuzz::Fail(std::string("checked ") + op + " " + Text(&a) + ", " + Text(&b) + ": x87 " + u +
                   ", soft " + s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t input[21] = {};
    std::memcpy(input, data, size < sizeof input ? size : sizeof input);
    long double a = 0;  // zeroes the padding bytes beyond the 80 bits too
    long double b = 0;
    std::memcpy(&a, input + 1, 10);
    std::memcpy(&b, input + 11, 10);
    const SoftExtended x(a);
    const SoftExtended y(b);
    namespace ext = ohmira::ext;

    // Volatile, so that the unit computes at run time what the compiler cannot see.
    const volatile long double va = a;
    const volatile long double vb = b;
    switch (input[0] % 8) {
        case 0:
            Expect("add", a, b, va + vb, x + y);
            ExpectSameOutcome(
                "add", a, b, [&] { return ext::Add(a, b); }, [&] { return ext::Add(x, y); });
            break;
        case 1:
            Expect("subtract", a, b, va - vb, x - y);
            ExpectSameOutcome(
                "subtract", a, b, [&] { return ext::Sub(a, b); }, [&] { return ext::Sub(x, y); });
            break;
        case 2:
            Expect("multiply", a, b, va * vb, x * y);
            ExpectSameOutcome(
                "multiply", a, b, [&] { return ext::Mul(a, b); }, [&] { return ext::Mul(x, y); });
            break;
        case 3:
            Expect("divide", a, b, va / vb, x / y);
            ExpectSameOutcome(
                "divide", a, b, [&] { return ext::Div(a, b); }, [&] { return ext::Div(x, y); });
            break;
        case 4:
            Expect("sqrt", a, b, __builtin_sqrtl(va), ohmira::Sqrt(x));
            ExpectSameOutcome(
                "sqrt", a, b, [&] { return ext::Sqrt(a); }, [&] { return ext::Sqrt(x); });
            break;
        case 5: {
            const int unit = (va < vb) | (va <= vb) << 1 | (va > vb) << 2 | (va >= vb) << 3 |
                             (va == vb) << 4 | (va != vb) << 5;
            const int soft = (x < y) | (x <= y) << 1 | (x > y) << 2 | (x >= y) << 3 |
                             (x == y) << 4 | (x != y) << 5;
            if (unit != soft) {
                fuzz::Fail("compare " + Text(&a) + ", " + Text(&b) + ": x87 " +
                           std::to_string(unit) + ", soft " + std::to_string(soft));
            }
            Expect("negate", a, b, -va, -x);
            break;
        }
        case 6: {
            const auto round = [](auto v) {
                try {
                    return std::to_string(ext::RoundToInt64(v));
                } catch (const ohmira::EInvalidOp&) {
                    return std::string("EInvalidOp");
                }
            };
            const std::string unit = round(a);
            const std::string soft = round(x);
            if (unit != soft) {
                fuzz::Fail("RoundToInt64 " + Text(&a) + ": x87 " + unit + ", soft " + soft);
            }
            break;
        }
        default: {
            // The operand's bytes as integers of every width.
            std::int64_t i64;
            std::memcpy(&i64, input + 1, 8);
            unsigned __int128 wide;
            std::memcpy(&wide, input + 1, 16);
            const volatile auto vi64 = i64;
            const volatile auto vwide = wide;
            const volatile auto vsigned = static_cast<__int128>(wide);
            Expect("from int64", a, b, static_cast<long double>(vi64), SoftExtended(i64));
            Expect("from uint64", a, b, static_cast<long double>(static_cast<std::uint64_t>(vi64)),
                   SoftExtended(static_cast<std::uint64_t>(i64)));
            Expect("from uint128", a, b, static_cast<long double>(vwide), SoftExtended(wide));
            Expect("from int128", a, b, static_cast<long double>(vsigned),
                   SoftExtended(static_cast<__int128>(wide)));
        }
    }
    return 0;
}
