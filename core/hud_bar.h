#pragma once
// The HUD bar record: what the remastered look needs to redraw a bar that the
// classic commands drew.
#include <array>

namespace kst {

// A HUD bar drawn by the commands recorded just before it.
struct HudBar {
    int x = 0, y = 0, w = 0, h = 0;
    double value = 0;  // 0..1
    double trail = 0;  // 0..1, the trailing (recently lost) value
    int dir = 0;       // 1: anchored at the right end
    std::array<int, 7> colors{};
    int palOffset = 0;
    bool clearTrack = false;
    double flash = 0;
    double low = 0;
};

}  // namespace kst
