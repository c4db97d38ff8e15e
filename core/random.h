#pragma once
// The game's random generator: a 32-bit linear congruential generator
// (seed * 1664525 + 1013904223 mod 2^32). The fight draws only from the one in
// GameState, so a seed and the inputs replay a fight exactly; cosmetic effects
// and the computer opponent use a second one seeded from the clock.
#include <cstdint>

namespace kst {

// A 64-bit seed for the 32-bit generator: its two halves folded together, so
// that every bit counts and a seed below 2^32 stays itself.
constexpr uint32_t foldSeed(uint64_t seed) {
    return static_cast<uint32_t>(seed) ^ static_cast<uint32_t>(seed >> 32);
}

class Random {
  public:
    explicit Random(int64_t seed = 0) { setSeed(seed); }

    // The next raw value.
    uint32_t next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_;
    }
    // 0..n-1 with n taken as unsigned 32-bit; 0 when n is 0 (and then no value is drawn).
    uint32_t nextInt(int64_t n);
    // 0..1 inclusive: the next value divided by 2^32 - 1.
    double nextFloat();
    // Stores s modulo 2^32 (negative seeds wrap as unsigned).
    void setSeed(int64_t s) { seed_ = static_cast<uint32_t>(s); }
    uint32_t seed() const { return seed_; }
    Random clone() const { return *this; }

  private:
    uint32_t seed_ = 0;
};

}  // namespace kst
