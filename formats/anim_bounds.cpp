/*
 * Turns a frame's raw spawn and sound numbers into bounded values that playback can use directly.
 */
#include "formats/anim_bounds.h"

#include <algorithm>

namespace kst {

int spawnCount(const AnimationFrame& frame) {
    int n = frame.get(AnimTag::MI);
    // Zero stands for both a missing mi and an explicit mi0, since get returns 0 for an absent
    // tag.
    if (n == 0) return 1;
    return std::clamp(n, 0, kMaxSpawnsPerEntry);
}

int spawnRandomSpan(const AnimationFrame& frame, AnimTag axis) {
    int margin = frame.get(AnimTag::MM);
    // Example: mrx40 without mm gives 320 - 80 = 240.
    if (margin == 0) margin = frame.get(axis);
    return std::max(0, 320 - 2 * margin);
}

int soundIdForEntry(std::span<const uint8_t> table, int entry) {
    if (entry < 0 || static_cast<size_t>(entry) >= table.size()) return -1;
    // A stored 0 yields -1, the same as an entry outside the table.
    return static_cast<int>(table[static_cast<size_t>(entry)]) - 1;
}

}  // namespace kst
