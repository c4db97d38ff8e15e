/*
 * Implements the palette effect primitives. Each one clamps its entry range to [from, to) within
 * 0..256 and rewrites components in place with truncating integer arithmetic. The two entry-based
 * ones first return without change when the reference index is outside 0..255.
 */
#include "core/palette_transforms.h"

#include <algorithm>

namespace kst {

namespace {

struct Range {
    int from, to;
};

Range clampRange(int from, int to) {
    from = std::clamp(from, 0, 256);
    return {from, std::clamp(to, from, 256)};
}

int maxComponent(Rgb c) {
    return std::max({int(c.r), int(c.g), int(c.b)});
}

}  // namespace

void darkenPalette(Palette& p, int t) {
    t = std::clamp(t, 0, 255);
    // With t clamped, t 0 maps 255 to 255*255>>8 = 254, and t 255 gives black.
    for (auto& c : p.data) c = static_cast<uint8_t>((c * (255 - t)) >> 8);
}

double darkenFactor(int t) {
    // Unlike darkenPalette, t is not clamped: t above 255 gives 0, and a negative t gives more
    // than 1.
    return std::max(0, 255 - t) / 256.0;
}

// The reference colour is read once, before the range (which may hold it) changes.
void tintTowardEntry(Palette& p, int from, int to, int k, int a) {
    if (k < 0 || k > 255) return;
    const Rgb ref = p.get(k);
    auto [f, t] = clampRange(from, to);
    for (int i = f; i < t; ++i) {
        Rgb c = p.get(i);
        int l = (a * maxComponent(c)) >> 8;
        auto move = [l](int v, int target) {
            return static_cast<uint8_t>((v + ((l * (target - v)) >> 8)) & 255);
        };
        p.set(i, move(c.r, ref.r), move(c.g, ref.g), move(c.b, ref.b));
    }
}

void blendTowardEntry(Palette& p, int from, int to, int k, int a) {
    if (k < 0 || k > 255) return;
    const Rgb ref = p.get(k);
    auto [f, t] = clampRange(from, to);
    auto mix = [a](int v, int target) { return static_cast<uint8_t>((v * (255 - a) + target * a) >> 8); };
    for (int i = f; i < t; ++i) {
        Rgb c = p.get(i);
        p.set(i, mix(c.r, ref.r), mix(c.g, ref.g), mix(c.b, ref.b));
    }
}

void tintTowardValue(Palette& p, int from, int to, int v, int a) {
    auto [f, t] = clampRange(from, to);
    for (int i = f; i < t; ++i) {
        Rgb c = p.get(i);
        int m = maxComponent(c);
        auto move = [&](int x) {
            // Each division truncates before the next multiply. For v 255, a 128, c (100,0,0), the
            // red step is (155*128/256)*100/256 = 77*100/256 = 30, so red becomes 130.
            int step = ((v - x) * a / 256) * m / 256;
            return static_cast<uint8_t>(std::clamp(x + step, 0, 255));
        };
        p.set(i, move(c.r), move(c.g), move(c.b));
    }
}

}  // namespace kst
