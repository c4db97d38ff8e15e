/*
 * Draws derived from next(); each advances the generator at most once.
 */
#include "core/random.h"

namespace kst {

uint32_t Random::nextInt(int64_t n) {
    uint32_t m = static_cast<uint32_t>(n);
    if (m == 0) return 0;
    return next() % m;
}

double Random::nextFloat() {
    return static_cast<double>(next()) / 4294967295.0;
}

}  // namespace kst
