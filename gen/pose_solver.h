#pragma once
// The pose solver: poses built from targets for the feet and hands (two-bone
// inverse kinematics in the picture plane), body shaping, the guard-based pose
// of a fighting style, grounding and centring.
#include <map>

#include "gen/skeleton.h"

namespace kst::gen {

struct Style {
    double stance, drop, lean, guardX, guardY, rearX, rearY, bob;
};

struct Rig {
    const Model* model = nullptr;
    Style style{};
    double L = 0;  // leg length
    double H = 0;  // hip height
    double A = 0;  // arm length
    double S = 0;  // shoulder height
    double ankle = 0;
};

Rig makeRig(const Model& m, const Style& style);

// A limb target: the guard target (guard-based poses only; the plain solver
// treats it as free), free (the limb keeps its joint angles) or a point.
struct Aim {
    enum Mode { GUARD, FREE, AT } mode = GUARD;
    Vec2 p;
    static Aim at(double x, double y) { return {AT, {x, y}}; }
    static Aim free() { return {FREE, {}}; }
};

enum Side : int { NEAR = 0, FAR = 1 };

struct PoseParams {
    Vec2 root;
    double tilt = 0, lean = 0, twist = 0, nod = 0;
    double drop = 0;            // extra guard drop, fraction of L (guard-based only)
    std::array<Aim, 2> foot{};  // near, far
    std::array<double, 2> footAngle{};
    std::array<Aim, 2> hand{};   // near, far
    std::map<int, Vec3> joints;  // explicit joint angles, replacing body shaping
    std::set<std::string> show, hide;
    std::vector<Attach> attach;
};

// Guard targets: feet and hands of the standing guard.
Vec2 guardFoot(const Rig& rig, Side side);
Vec2 guardHand(const Rig& rig, Side side);

// Two-bone IK of one limb toward (tx, ty) in the picture plane, bend +1 or -1.
void solveLimb(const Model& m, Pose& pose, int upper, int middle, int end, Vec2 target, double bend);

// The plain solver: targets given as GUARD count as FREE.
Pose buildPose(const Rig& rig, const PoseParams& p);
// The guard-based pose: GUARD targets take the guard targets, the guard's drop and lean apply.
Pose guardPose(const Rig& rig, PoseParams p);

// Moves root y so the lowest point of the pose lies at `lift`.
void groundPose(const Rig& rig, Pose& pose, double lift = 0);
// The lowest point of the pose's drawn surface (each shape's extent straight down).
double lowestSurface(const Model& m, const Pose& pose);
// Grounds the pose and then lifts or lowers it so its drawn surface meets the floor:
// the joint rule alone lets thick parts of a lying robot sink below it.
void groundOnSurface(const Rig& rig, Pose& pose);
// Moves the root so the mean of the trunk, head, knees and elbows is at (x, y).
void centrePose(const Rig& rig, Pose& pose, Vec2 centre);
// The lowest point used by grounding (feet at their soles, other joints 4 below).
double lowestPoint(const Rig& rig, const Pose& pose);

}  // namespace kst::gen
