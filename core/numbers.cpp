#include "core/numbers.h"

#include <cstdio>

namespace kst::num {

std::string toFixed(double x, int digits) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
    if (digits < 0) digits = 0;
    if (digits > 20) digits = 20;
    // toFixed picks n so that n / 10^d - x is as close to zero as possible, the
    // larger n on a tie. Work on the exact binary value via long double.
    long double scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    long double scaled = static_cast<long double>(x < 0 ? -x : x) * scale;
    long double n = std::floor(scaled);
    if (scaled - n >= 0.5L) n += 1;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Lf", n);
    std::string digitsText = buf;
    if (digits > 0) {
        while (static_cast<int>(digitsText.size()) <= digits) digitsText.insert(0, "0");
        digitsText.insert(digitsText.size() - digits, ".");
    }
    bool negative = x < 0 && n != 0;
    return negative ? "-" + digitsText : digitsText;
}

}  // namespace kst::num
