#pragma once
// The blend-mode vocabulary draw commands carry: option bits plus a remap round
// count decide how a sprite changes the indexed frame.
#include <cstdint>

namespace kst {

enum class BlendMode : uint8_t { SET = 0, REMAP = 1, SHADOW = 2, ADD = 3, DARK_TINT = 4 };

// Option bits of a draw command.
inline constexpr int kOptRemap = 1;         // pass drawn indices through remap table `remapOffset`
inline constexpr int kOptShadow = 2;        // draw as a shadow (count of covering texels)
inline constexpr int kOptAdd = 4;           // add 60 x index to the index beneath at resolve time
inline constexpr int kOptRemapLowOnly = 8;  // with kOptRemap: indices above 48 stay as they are
inline constexpr int kOptDarkTint = 16;     // dark tint

// The order matters: a tint wins over a shadow, a shadow over remap rounds, those over add.
constexpr BlendMode blendModeOf(int options, int remapRounds) {
    if (options & kOptDarkTint) return BlendMode::DARK_TINT;
    if (options & kOptShadow) return BlendMode::SHADOW;
    if (remapRounds > 0) return BlendMode::REMAP;
    if (options & kOptAdd) return BlendMode::ADD;
    return BlendMode::SET;
}

// Frame-wide option bit: resolve without remaps and tints (the credits use it).
inline constexpr int kFramebufferPlainResolve = 1;

}  // namespace kst
