/*
 * Palette copying and colour lookup over the flat 768-byte array, plus identity remap tables. The
 * copy helpers clamp or skip out-of-range indices instead of failing, and both lookups scan in
 * index order, so the lowest matching index wins.
 */
#include "core/palette.h"

#include <algorithm>

namespace kst {

void Palette::copyRange(const Palette& other, int from, int to) {
    from = std::clamp(from, 0, 256);
    // Clamping `to` to at least `from` makes an inverted range empty: copyRange(p, 10, 5) copies
    // nothing.
    to = std::clamp(to, from, 256);
    std::copy(other.data.begin() + from * 3, other.data.begin() + to * 3, data.begin() + from * 3);
}

void Palette::copyFrom(const Palette& src, int srcStart, int dstStart, int count) {
    for (int i = 0; i < count; ++i) {
        int s = srcStart + i, d = dstStart + i;
        // Each pair is checked on its own, so a run overhanging an end still copies its in-range
        // part: srcStart 250, dstStart 0, count 10 copies entries 250..255 into 0..5.
        if (s < 0 || s > 255 || d < 0 || d > 255) continue;
        set(d, src.get(s));
    }
}

int Palette::resolve(Rgb c) const {
    for (int i = 0; i < 256; ++i)
        if (get(i) == c) return i;
    // No exact match answers 0, the same as a match at entry 0.
    return 0;
}

int Palette::resolveClosest(Rgb c, int from, int to) const {
    from = std::clamp(from, 0, 255);
    to = std::clamp(to, 0, 255);
    int best = from;
    long bestD = -1;
    for (int i = from; i <= to; ++i) {
        Rgb p = get(i);
        long dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
        long d = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the lowest index among equal distances, and an exact match ends
        // the scan early.
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = i;
            if (d == 0) break;
        }
    }
    return best;
}

RemapTables::RemapTables() {
    for (auto& t : tables)
        for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(i);
}

}  // namespace kst
