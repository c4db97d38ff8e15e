#pragma once
// Hit points of a frame: points spread evenly by angle around the outline of
// the striking limbs (or of the free props).
#include <vector>

#include "formats/animation_body.h"
#include "gen/raster.h"

namespace kst::gen {

inline constexpr int kMaxHitPointsPerFrame = 24;
// Stands for the free props (owner -1) in a frame's list of hit joints.
inline constexpr int kPropsOwner = -1;

// owners: joint indices (kPropsOwner for the props). yOffset is the move's offset.
std::vector<HitPoint> hitPoints(const Picture& pic, const std::vector<int>& owners, int yOffset, int frameId);

}  // namespace kst::gen
