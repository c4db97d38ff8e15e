/*
 * Builds robot poses from limb targets and then places them on the floor or around a point.
 * makeRig reads leg, arm and shoulder measures from the model's joint offsets. guardPose replaces
 * GUARD aims with the style's guard targets, lowers and leans the body, and passes the result to
 * buildPose. buildPose shapes the trunk, applies explicit joint angles, then solves feet before
 * hands with two-bone IK, recomputing world transforms for each limb. groundPose, groundOnSurface
 * and centrePose change only the root, so they can run after any pose is built.
 */
#include "gen/pose_solver.h"

#include <algorithm>

namespace kst::gen {
namespace {

double clampd(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

constexpr std::array<int, 2> kHip{HIP_F, HIP_B}, kKnee{KNEE_F, KNEE_B}, kFoot{FOOT_F, FOOT_B};
constexpr std::array<int, 2> kShoulder{SHOULDER_F, SHOULDER_B}, kElbow{ELBOW_F, ELBOW_B},
    kHand{HAND_F, HAND_B};

}  // namespace

Rig makeRig(const Model& m, const Style& style) {
    Rig r;
    r.model = &m;
    r.style = style;
    // Child offsets point down (negative y), so negating them gives bone lengths: a knee offset of
    // -20 and a foot offset of -18 make L = 38.
    r.L = -m.joints[KNEE_F].offset.y + -m.joints[FOOT_F].offset.y;
    r.H = m.hipHeight;
    r.A = -m.joints[ELBOW_F].offset.y + -m.joints[HAND_F].offset.y;
    // Shoulder height is the hip height plus the y offsets of the spine, chest and shoulder, as
    // measured in the rest pose.
    r.S = m.hipHeight + m.joints[SPINE].offset.y + m.joints[CHEST].offset.y + m.joints[SHOULDER_F].offset.y;
    r.ankle = m.ankle;
    return r;
}

Vec2 guardFoot(const Rig& rig, Side side) {
    // The feet are placed symmetrically: stance 0.46 with L = 38 puts the near foot at x = -17.48
    // and the far foot at +17.48, both at ankle height.
    double x = rig.L * rig.style.stance;
    return {side == NEAR ? -x : x, rig.ankle};
}

Vec2 guardHand(const Rig& rig, Side side) {
    // Hand heights follow the shoulders lowered by the style's drop, which is the same drop
    // guardPose applies to the root; guardHand ignores any extra per-pose drop.
    double base = rig.S - rig.L * rig.style.drop;
    if (side == NEAR) return {rig.A * rig.style.rearX, base + rig.A * rig.style.rearY};
    return {rig.A * rig.style.guardX, base + rig.A * rig.style.guardY};
}

void solveLimb(const Model& m, Pose& pose, int upper, int middle, int end, Vec2 target, double bend) {
    // Limbs whose upper joint has no parent are left untouched, because there is no frame to solve
    // in.
    int parent = m.joints[upper].parent;
    if (parent < 0) return;
    auto world = jointTransforms(m, pose);
    const Transform& P = world[parent];
    Vec3 f = world[upper].pos;
    // The target has only x and y, so tz puts it on the plane through the upper joint that is
    // perpendicular to the parent's local z axis, which is the plane the limb bends in. dz is kept
    // at magnitude 0.05 or more so a nearly edge-on parent cannot blow up the division.
    Vec3 d = P.rot * Vec3{0, 0, 1};
    double dz = d.z;
    if (std::fabs(dz) < 0.05) dz = dz < 0 ? -0.05 : 0.05;
    double tz = f.z + (d.x * (f.x - target.x) + d.y * (f.y - target.y)) / dz;
    // The target offset is expressed in the parent's frame, where the joint angles below are
    // measured.
    Vec3 h = transpose(P.rot) * (Vec3{target.x, target.y, tz} - f);
    double l1 = -m.joints[middle].offset.y;
    double l2 = -m.joints[end].offset.y;
    // The reach is clamped to (0.01, l1 + l2 - 0.01), so the cosines stay defined; a target out of
    // reach just straightens the limb toward it.
    double a = clampd(length2(h.x, h.y), 0.01, l1 + l2 - 0.01);
    // o is the direction to the target, measured from straight down toward +x.
    double o = fdlibm::atan2(h.x, -h.y);
    // These follow the law of cosines. With l1 = l2 = a = 10, both cosines are 0.5, so the upper
    // joint turns 60 degrees off the target line and the middle joint bends 120 degrees. The sign
    // of bend picks the side: legs use +1 and arms use -1.
    double cos1 = clampd((l1 * l1 + a * a - l2 * l2) / (2 * l1 * a), -1, 1);
    double cos2 = clampd((l1 * l1 + l2 * l2 - a * a) / (2 * l1 * l2), -1, 1);
    pose.j[upper].z = degrees(o + bend * fdlibm::acos(cos1));
    pose.j[middle].z = degrees(-bend * (kPi - fdlibm::acos(cos2)));
}

Pose buildPose(const Rig& rig, const PoseParams& p) {
    const Model& m = *rig.model;
    Pose pose;
    // Twist is split 0.45/0.55 between spine and chest and lean 0.4/0.6. The head counter-turns by
    // 0.4 of the twist and 0.7 of the lean, less the nod, so it stays roughly level.
    pose.j[SPINE] = {0, 0.45 * p.twist, -0.4 * p.lean};
    pose.j[CHEST] = {0, 0.55 * p.twist, -0.6 * p.lean};
    pose.j[HEAD] = {0, -0.4 * p.twist, 0.7 * p.lean - p.nod};
    // Explicit angles overwrite the shaping above; indices outside the joint range are ignored.
    for (const auto& [joint, angles] : p.joints) {
        if (joint >= 0 && joint < kJointCount) pose.j[joint] = angles;
    }
    pose.root = {p.root.x, p.root.y, 0};
    // Tilt is subtracted after the explicit angles, so it still applies when the pelvis was set
    // explicitly.
    pose.j[PELVIS].z -= p.tilt;
    pose.show = p.show;
    pose.hide = p.hide;
    pose.attach = p.attach;
    for (int side = 0; side < 2; ++side) {
        if (p.foot[side].mode != Aim::AT) continue;
        solveLimb(m, pose, kHip[side], kKnee[side], kFoot[side], p.foot[side].p, 1);
        // The foot angle cancels the summed pelvis, hip and knee rotation, which keeps the sole
        // level (footAngle 0) or at -footAngle degrees.
        pose.j[kFoot[side]].z =
            -(pose.j[PELVIS].z + pose.j[kHip[side]].z + pose.j[kKnee[side]].z) - p.footAngle[side];
    }
    for (int side = 0; side < 2; ++side) {
        if (p.hand[side].mode != Aim::AT) continue;
        solveLimb(m, pose, kShoulder[side], kElbow[side], kHand[side], p.hand[side].p, -1);
    }
    return pose;
}

Pose guardPose(const Rig& rig, PoseParams p) {
    // For example, style drop 0.2 plus p.drop 0.14 with L = 38 lowers the root by 12.92.
    p.root.y -= (rig.style.drop + p.drop) * rig.L;
    p.lean += rig.style.lean;
    for (int side = 0; side < 2; ++side) {
        // Only GUARD aims are replaced; FREE and AT aims pass through unchanged.
        if (p.foot[side].mode == Aim::GUARD)
            p.foot[side] = Aim::at(guardFoot(rig, Side(side)).x, guardFoot(rig, Side(side)).y);
        if (p.hand[side].mode == Aim::GUARD)
            p.hand[side] = Aim::at(guardHand(rig, Side(side)).x, guardHand(rig, Side(side)).y);
    }
    return buildPose(rig, p);
}

double lowestPoint(const Rig& rig, const Pose& pose) {
    auto world = jointTransforms(*rig.model, pose);
    // Feet count at their soles (ankle below the foot joint); every other listed joint counts 4
    // units below itself.
    double low = std::min(world[FOOT_F].pos.y, world[FOOT_B].pos.y) - rig.ankle;
    for (int j : {PELVIS, SPINE, CHEST, HEAD, KNEE_F, KNEE_B, HAND_F, HAND_B, ELBOW_F, ELBOW_B}) {
        low = std::min(low, world[j].pos.y - 4);
    }
    return low;
}

void groundPose(const Rig& rig, Pose& pose, double lift) {
    // If the lowest point is at -3 and lift is 0, the root rises by 3.
    pose.root.y += lift - lowestPoint(rig, pose);
}

namespace {

// How far a shape reaches from its origin along the unit direction u (its own frame).
double support(const Shape& s, const Vec3& u) {
    // For each kind of shape this returns its support distance, the extent along u in the shape's
    // own frame, and side is u's length in the x-z plane. For example, a capsule reaches its
    // half-length a times |u.y| plus its radius in every direction.
    double ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
    double side = std::sqrt(u.x * u.x + u.z * u.z);
    switch (s.kind) {
        case ELLIPSOID:
            return length3(s.a * u.x, s.b * u.y, s.c * u.z);
        case CAPSULE:
            return s.a * ay + s.r;
        case CYLINDER:
            return s.a * ay + s.r * side;
        case CONE:
            return s.a * ay + std::max(s.r, s.b) * side;
        case RCONE:
            return s.a * ay + std::max(s.r, s.b);
        default: {
            // Other kinds are treated as boxes: the sum of each half-extent times the matching |u|
            // component.
            Vec3 e = halfExtents(s);
            return e.x * ax + e.y * ay + e.z * az;
        }
    }
}

}  // namespace

double lowestSurface(const Model& m, const Pose& pose) {
    // An empty shape list yields 0, so grounding on the surface then leaves the root where
    // grounding by joints put it.
    double low = 0;
    bool any = false;
    for (const PlacedShape& s : placePose(m, pose)) {
        // World "down" in the shape's frame is inv applied to (0, -1, 0).
        double y = s.pos.y - support(s.shape, s.inv * Vec3{0, -1, 0});
        if (!any || y < low) low = y;
        any = true;
    }
    return low;
}

void groundOnSurface(const Rig& rig, Pose& pose) {
    groundPose(rig, pose);
    // After grounding by joints, the drawn surface is shifted to y = 0. If a thick part reaches y
    // = -2, subtracting -2 raises the root by 2.
    pose.root.y -= lowestSurface(*rig.model, pose);
}

void centrePose(const Rig& rig, Pose& pose, Vec2 centre) {
    auto world = jointTransforms(*rig.model, pose);
    double sx = 0, sy = 0;
    int n = 0;
    for (int j : {PELVIS, SPINE, CHEST, HEAD, KNEE_F, KNEE_B, ELBOW_F, ELBOW_B}) {
        sx += world[j].pos.x;
        sy += world[j].pos.y;
        ++n;
    }
    // The mean is taken over the eight listed joints, so n is always 8.
    pose.root.x += centre.x - sx / n;
    pose.root.y += centre.y - sy / n;
}

}  // namespace kst::gen
