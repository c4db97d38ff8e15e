#pragma once
// The poses every generated robot shares: stance, walking, blocking, jumping,
// the normal attacks, reactions, victory, defeat and portraits.
#include "gen/pose_solver.h"

namespace kst::gen {

inline double lerp(double p, double q, double t) {
    return p + (q - p) * t;
}

Pose idlePose(const Rig& rig, double t);
Pose walkPose(const Rig& rig, double t);
// The crouch's parameters, for poses laid over it.
PoseParams crouchParams(const Rig& rig);
Pose crouchPose(const Rig& rig);
Pose guardStance(const Rig& rig, double extraDrop = 0);
Pose standingBlockPose(const Rig& rig);
Pose crouchingBlockPose(const Rig& rig);
Pose stunnedPose(const Rig& rig, double t);
PoseParams tuckParams(double t);
Pose jumpPose(const Rig& rig, int frame);

Pose jabPose(const Rig& rig, double t);
Pose straightPunchPose(const Rig& rig, double t);
Pose uppercutPose(const Rig& rig, double t);
Pose frontKickPose(const Rig& rig, double t);
Pose highKickPose(const Rig& rig, double t);
// Crouching attacks: the near or far limb.
Pose crouchPunchPose(const Rig& rig, Side side, double t);
Pose crouchKickPose(const Rig& rig, Side side, double t);
Pose sweepPose(const Rig& rig, int frame);
Pose throwPose(const Rig& rig, int frame);
Pose jumpPunchPose(const Rig& rig, double t);
Pose jumpKickPose(const Rig& rig, double t);

Pose victoryPose(const Rig& rig, int frame);
Pose getUpPose(const Rig& rig, int frame);
Pose defeatPose(const Rig& rig, int frame);
Pose portraitPose(const Rig& rig);
// Reaction letters A to X (move 9's frames); any other letter gives X.
Pose reactionPose(const Rig& rig, char letter);

}  // namespace kst::gen
