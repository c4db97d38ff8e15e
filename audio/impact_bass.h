#pragma once
// Which fight impacts thump, and how hard. Event types are the fight's effect
// event codes: HIT 1, BLOCK 2, PROJECTILE_HIT 3, HAZARD_HIT 4, WALL_SLAM 5,
// LANDING 6, KO 7.
#include <algorithm>
#include <optional>

namespace kst {

struct ThumpCall {
    double strength;
    double weight;
    double pan;
};

inline std::optional<ThumpCall> impactThump(int type, double x, double power) {
    const double p = std::clamp(power, 0.0, 60.0);
    const double pan = (x - 160) / 160 * 40;
    switch (type) {
        case 1:
        case 3:
        case 4:
            if (p >= 6) return ThumpCall{(p - 4) / 36, 0.1 + p / 120, pan};
            return std::nullopt;
        case 7:
            return ThumpCall{1, 1, pan};
        case 5:
            return ThumpCall{0.85, 0.75, pan};
        case 6:
            if (p >= 15) return ThumpCall{(p - 10) / 40, 0.4, pan};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace kst
