#pragma once
// The blend-mode vocabulary draw commands carry: option bits plus a remap round
// count decide how a sprite changes the indexed frame.
#include <cstdint>

namespace kst {

enum class BlendMode : uint8_t { SET = 0, REMAP = 1, SHADOW = 2, ADD = 3, DARK_TINT = 4 };

// Option bits of a draw command.
inline constexpr uint32_t kOptRemapSprite = 1;   // pass drawn indices through table `remapOffset` first
inline constexpr uint32_t kOptShadow = 2;        // draw as a shadow (count of covering texels)
inline constexpr uint32_t kOptAdd = 4;           // add 60 x index to the index beneath when resolving
inline constexpr uint32_t kOptRemapLowOnly = 8;  // with kOptRemapSprite: indices above 48 stay as they are
inline constexpr uint32_t kOptDarkTint = 16;

// A tint wins over a shadow, a shadow over remap rounds, those over add.
constexpr BlendMode blendModeFor(uint32_t options, int remapRounds) {
    if (options & kOptDarkTint) return BlendMode::DARK_TINT;
    if (options & kOptShadow) return BlendMode::SHADOW;
    if (remapRounds > 0) return BlendMode::REMAP;
    if (options & kOptAdd) return BlendMode::ADD;
    return BlendMode::SET;
}

}  // namespace kst
