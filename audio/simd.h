#pragma once
// Four-float vectors for the reverb's inner loops, through the compiler's
// vector extension (GCC and Clang) so they build on every target.
#include <cstring>

namespace kst::simd {

typedef float V4 __attribute__((vector_size(16)));

inline V4 load(const float* p) {
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(float* p, V4 v) {
    std::memcpy(p, &v, sizeof v);
}

}  // namespace kst::simd
