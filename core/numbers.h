#pragma once
// The number rules every game rule is written against. The classic runtime
// computed in doubles and 32-bit integers; these helpers reproduce its results
// bit for bit so fights, files and checksums match on every machine.
#include <cmath>
#include <cstdint>
#include <string>

namespace kst::num {

// Truncation toward zero of a real, as an integer (`trunc` in the rules).
inline int64_t trunc(double x) {
    return static_cast<int64_t>(std::trunc(x));
}

// Truncation toward zero into a 32-bit int with wrap-around (the runtime's `x | 0`).
inline int32_t toInt32(double x) {
    if (!std::isfinite(x)) return 0;
    double t = std::trunc(x);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    uint32_t u = static_cast<uint32_t>(m);
    return static_cast<int32_t>(u);
}

// 32-bit unsigned wrap-around (the runtime's `x >>> 0`).
inline uint32_t toUint32(double x) {
    return static_cast<uint32_t>(toInt32(x));
}

// Rounding half up: floor(x + 0.5). -2.5 rounds to -2, not to -3 as std::round does.
inline double roundHalfUp(double x) {
    return std::floor(x + 0.5);
}
inline int64_t roundHalfUpInt(double x) {
    return static_cast<int64_t>(std::floor(x + 0.5));
}

// Arithmetic right shift of a 32-bit value (sign kept), shift count taken mod 32.
constexpr int32_t asr(int32_t v, int s) {
    s &= 31;
    return v >= 0 ? (v >> s) : static_cast<int32_t>(~(~static_cast<uint32_t>(v) >> s));
}

// Logical right shift of a 32-bit value, shift count taken mod 32.
constexpr uint32_t lsr(uint32_t v, int s) {
    return v >> (s & 31);
}

// Modulo with the dividend's sign (the runtime's `%`): -7 % 3 == -1.
constexpr int64_t rem(int64_t a, int64_t b) {
    return b == 0 ? 0 : a % b;
}
inline double rem(double a, double b) {
    return std::fmod(a, b);
}

// Modulo into 0..b-1 for positive b: -7 mod 3 == 2.
constexpr int64_t mod(int64_t a, int64_t b) {
    if (b == 0) return 0;
    int64_t r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

constexpr int64_t clamp(int64_t v, int64_t lo, int64_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline double clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Rounds to single precision, as values the rules mark so are. The float goes
// through an empty asm statement that the optimiser cannot see into, so it can
// never treat the double -> float -> double round trip as a no-op: GCC 12's
// vectoriser did so for neighbouring roundings, and fights built by different
// compilers drifted apart.
inline double f32(double x) {
    float f = static_cast<float>(x);
#if defined(__GNUC__) && defined(__x86_64__)
    asm("" : "+x"(f));
#elif defined(__GNUC__) && defined(__aarch64__)
    asm("" : "+w"(f));
#else
    volatile float opaque = f;
    f = opaque;
#endif
    return static_cast<double>(f);
}

// Fixed-point text with `digits` decimals, rounding half away from zero on the
// decimal value as the runtime's toFixed does for the values the game prints.
std::string toFixed(double x, int digits);

}  // namespace kst::num
