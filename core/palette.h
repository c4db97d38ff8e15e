#pragma once
// 256-colour palettes (8-bit components in memory, 6-bit in files) and the 19
// colour remap tables.
#include <array>
#include <cstdint>
#include <span>

namespace kst {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// 6-bit file value to 8-bit: 0 stays 0, 63 becomes 255.
constexpr uint8_t expand6(uint8_t v) {
    return static_cast<uint8_t>(((v & 63) << 2) | ((v & 63) >> 4));
}
constexpr uint8_t shrink8(uint8_t c) {
    return static_cast<uint8_t>(c >> 2);
}

class Palette {
  public:
    std::array<uint8_t, 768> data{};  // r, g, b per entry, index order

    Rgb get(int i) const { return {data[i * 3], data[i * 3 + 1], data[i * 3 + 2]}; }
    void set(int i, uint8_t r, uint8_t g, uint8_t b) {
        data[i * 3] = r;
        data[i * 3 + 1] = g;
        data[i * 3 + 2] = b;
    }
    void set(int i, Rgb c) { set(i, c.r, c.g, c.b); }
    // Entries [from, to) taken from the same positions of another palette.
    void copyRange(const Palette& other, int from, int to);
    // count entries from src[srcStart] to this[dstStart].
    void copyFrom(const Palette& src, int srcStart, int dstStart, int count);
    int resolve(Rgb c) const;
    int resolveClosest(Rgb c, int from = 0, int to = 255) const;
    bool operator==(const Palette&) const = default;
};

inline constexpr int kRemapTableCount = 19;

struct RemapTables {
    RemapTables();  // identity tables
    std::array<std::array<uint8_t, 256>, kRemapTableCount> tables;
    bool operator==(const RemapTables&) const = default;
};

}  // namespace kst
