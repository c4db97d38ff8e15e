/*
 * Turns named body actions into poses of a rig, each described by a PoseParams of hand and foot
 * targets, root offset, drop, lean, tilt, twist, nod and explicit joint angles. Most are resolved
 * by guardPose; airborne, tucked, lying and a few set-angle poses go straight to buildPose.
 * Continuous moves take t, usually 0..1, and interpolate targets with lerp, lerp2 or the two-piece
 * path, while sequences take a frame index and switch between fixed parameter sets. Distances
 * scale with the rig's L, A, H, S and ankle values and its style, so one set of numbers fits any
 * robot. Poses touching the floor go through groundOnSurface, and tucked or lying ones may instead
 * be placed by centrePose.
 */
#include "gen/pose_library.h"

#include <algorithm>

namespace kst::gen {
namespace {

// at and shifted wrap Aim::at so targets read as plain coordinates; shifted offsets an existing
// point, usually a guard hand or foot.
Aim at(double x, double y) {
    return Aim::at(x, y);
}
Aim at(Vec2 v) {
    return Aim::at(v.x, v.y);
}
Aim shifted(Vec2 v, double dx, double dy) {
    return Aim::at(v.x + dx, v.y + dy);
}
// 0 at t = 0 and t = 1 with a peak of 1 at t = 0.5, giving one rise and fall per cycle.
double sinPi(double t) {
    return fdlibm::sin(kPi * t);
}
// Piecewise linear path p -> q (t in 0..k) -> r (t in k..1).
Vec2 path(Vec2 p, Vec2 q, Vec2 r, double k, double t) {
    // With k = 0.4, t = 0.2 lands halfway from p to q, and t = 0.7 gives u = 0.5, halfway from q
    // to r. k has to lie strictly between 0 and 1, since the pieces divide by k and by 1 - k.
    if (t <= k) return {lerp(p.x, q.x, t / k), lerp(p.y, q.y, t / k)};
    double u = (t - k) / (1 - k);
    return {lerp(q.x, r.x, u), lerp(q.y, r.y, u)};
}
Vec2 lerp2(Vec2 p, Vec2 q, double t) {
    return {lerp(p.x, q.x, t), lerp(p.y, q.y, t)};
}

// Takes the pose by value, lets groundOnSurface adjust it in place and returns the adjusted copy.
Pose grounded(const Rig& rig, Pose pose) {
    groundOnSurface(rig, pose);
    return pose;
}

}  // namespace

// Only drop is set; every other parameter is left to guardPose.
Pose guardStance(const Rig& rig, double extraDrop) {
    PoseParams p;
    p.drop = extraDrop;
    return guardPose(rig, p);
}

Pose idlePose(const Rig& rig, double t) {
    // n runs from -1 to 1 while the bob terms fade out as t reaches 1: at t = 0 the body drops
    // bob/L and the near hand sits bob lower; at t = 1 only the sideways hand shifts (+1.2 far,
    // -0.8 near) and a nod of -1.5 remain.
    double n = 2 * t - 1, b = rig.style.bob;
    PoseParams p;
    p.drop = b / rig.L * (1 - t);
    p.hand[FAR] = shifted(guardHand(rig, FAR), 1.2 * n, -0.8 * b * (1 - t));
    p.hand[NEAR] = shifted(guardHand(rig, NEAR), -0.8 * n, -b * (1 - t));
    p.nod = -1.5 * n;
    return guardPose(rig, p);
}

Pose walkPose(const Rig& rig, double t) {
    // r lifts the near foot: 0 at both ends and 0.12 L at t = 0.5, while the far foot stays at
    // ankle height and slides only 0.1 L against the near foot's 0.3 L.
    double r = sinPi(t) * 0.12 * rig.L;
    Vec2 nf = guardFoot(rig, NEAR), ff = guardFoot(rig, FAR);
    PoseParams p;
    // The root drifts forward 0.08 L over the step and rises by a quarter of the foot lift.
    p.root = {0.08 * rig.L * t, 0.25 * r};
    p.drop = 0.03 * sinPi(t);
    p.foot[NEAR] = at(lerp(nf.x, nf.x + 0.3 * rig.L, t), rig.ankle + r);
    p.foot[FAR] = at(lerp(ff.x, ff.x + 0.1 * rig.L, t), rig.ankle);
    p.footAngle[NEAR] = 12 * sinPi(t);
    p.hand[FAR] = shifted(guardHand(rig, FAR), 2 * t, -1);
    p.hand[NEAR] = shifted(guardHand(rig, NEAR), -2 * t, 0);
    return guardPose(rig, p);
}

PoseParams crouchParams(const Rig& rig) {
    PoseParams p;
    p.drop = 0.34;
    p.tilt = 8;
    p.lean = 4;
    p.foot[NEAR] = shifted(guardFoot(rig, NEAR), -3, 0);
    p.foot[FAR] = shifted(guardFoot(rig, FAR), 3, 0);
    p.hand[NEAR] = shifted(guardHand(rig, NEAR), 2, -0.34 * rig.L);
    p.hand[FAR] = shifted(guardHand(rig, FAR), 0, -0.34 * rig.L);
    return p;
}

Pose crouchPose(const Rig& rig) {
    return guardPose(rig, crouchParams(rig));
}

Pose standingBlockPose(const Rig& rig) {
    // base is S lowered by the style's drop; the block hands sit a fraction of A above it, the far
    // hand 2 behind and the near hand 4 ahead of guard.
    double base = rig.S - rig.L * rig.style.drop;
    PoseParams p;
    p.lean = -4;
    p.root = {-2, 0};
    p.nod = 6;
    p.hand[FAR] = at(guardHand(rig, FAR).x - 2, base + 0.28 * rig.A);
    p.hand[NEAR] = at(guardHand(rig, NEAR).x + 4, base + 0.22 * rig.A);
    return guardPose(rig, p);
}

Pose crouchingBlockPose(const Rig& rig) {
    // Same layout as the standing block, but 0.34 L lower to match the crouch and with slightly
    // higher hand fractions.
    double base = rig.S - rig.L * rig.style.drop - 0.34 * rig.L;
    PoseParams p = crouchParams(rig);
    p.nod = 8;
    p.hand[FAR] = at(guardHand(rig, FAR).x - 2, base + 0.3 * rig.A);
    p.hand[NEAR] = at(guardHand(rig, NEAR).x + 4, base + 0.24 * rig.A);
    return guardPose(rig, p);
}

// basicMoves passes -1, 0 and 1: tilt sways by 4 per unit, both hands slide 3 per unit and the
// head joint turns 14 per unit.
Pose stunnedPose(const Rig& rig, double t) {
    PoseParams p;
    p.drop = 0.06;
    p.tilt = 4 * t;
    p.lean = 10;
    p.nod = 18;
    p.hand[NEAR] = at(-2 + 3 * t, 0.72 * rig.H);
    p.hand[FAR] = at(6 + 3 * t, 0.78 * rig.H);
    p.joints[HEAD] = {14 * t, 0, -10};
    return guardPose(rig, p);
}

// t scales the tuck from none to full; shoulders and elbows keep a base bend (45/55 and 70/80)
// even at t = 0, while hips, knees and feet bend only with t.
PoseParams tuckParams(double t) {
    PoseParams p;
    p.lean = 18 * t;
    p.nod = 10 * t;
    p.joints[HIP_F] = {0, 0, 118 * t};
    p.joints[HIP_B] = {0, 0, 105 * t};
    p.joints[KNEE_F] = {0, 0, -135 * t};
    p.joints[KNEE_B] = {0, 0, -128 * t};
    p.joints[FOOT_F] = {0, 0, 20 * t};
    p.joints[FOOT_B] = {0, 0, 22 * t};
    p.joints[SHOULDER_F] = {0, 0, 45 + 20 * t};
    p.joints[SHOULDER_B] = {0, 0, 55 + 15 * t};
    p.joints[ELBOW_F] = {0, 0, 70 + 30 * t};
    p.joints[ELBOW_B] = {0, 0, 80 + 20 * t};
    return p;
}

// Frames 0 and 1 are guarded take-off stances; frame 2 and up are tucked poses placed by
// centrePose, frame 2 at tuck 0.6 around {4, 60} and later frames fully tucked around {4, 66}.
Pose jumpPose(const Rig& rig, int frame) {
    double lowered = rig.S - rig.L * rig.style.drop;
    if (frame == 0) {
        PoseParams p;
        p.root = {0, 10 - 0.04 * rig.L};
        p.foot[NEAR] = at(-4, rig.ankle + 8);
        p.foot[FAR] = at(5, rig.ankle + 11);
        p.footAngle = {35, 30};
        p.hand[NEAR] = at(-3, lowered - 9);
        p.hand[FAR] = at(7, lowered - 7);
        return guardPose(rig, p);
    }
    if (frame == 1) {
        PoseParams p;
        p.root = {0, 12};
        p.foot[FAR] = at(0.35 * rig.L, rig.ankle + 12 + 0.4 * rig.L);
        p.footAngle = {30, 10};
        p.hand[NEAR] = shifted(guardHand(rig, NEAR), -2, 6);
        p.hand[FAR] = shifted(guardHand(rig, FAR), 0, 10);
        return guardPose(rig, p);
    }
    PoseParams p = tuckParams(frame == 2 ? 0.6 : 1);
    // From frame 4 the pelvis rolls a further -45 per frame: frame 4 gives -45, frame 7 gives
    // -180.
    if (frame >= 4) p.joints[PELVIS] = {0, 0, -45.0 * (frame - 3)};
    Pose pose = buildPose(rig, p);
    centrePose(rig, pose, frame == 2 ? Vec2{4, 60} : Vec2{4, 66});
    return pose;
}

Pose jabPose(const Rig& rig, double t) {
    Vec2 g = guardHand(rig, FAR);
    PoseParams p;
    // The far hand travels from guard to 0.95 A plus 0.6 L times the style's stance, rising 3 on
    // the way; no clamp is applied to t here.
    p.hand[FAR] = at(lerp(g.x, 0.95 * rig.A + 0.6 * rig.L * rig.style.stance, t), g.y + 3 * t);
    p.twist = -14 * t;
    p.lean = 6 * t;
    p.root = {3 * t, 0};
    return guardPose(rig, p);
}

Pose straightPunchPose(const Rig& rig, double t) {
    Vec2 g = guardHand(rig, NEAR);
    PoseParams p;
    // Negative t is the wind-up, handled apart from the lerp: t = -1 puts the near hand 8 behind
    // and 2 below guard.
    if (t < 0) {
        p.hand[NEAR] = at(g.x - 8 * -t, g.y - 2 * -t);
    } else {
        p.hand[NEAR] = at(lerp(g.x, 0.95 * rig.A + 0.9 * rig.L * rig.style.stance, t),
                          lerp(g.y, guardHand(rig, FAR).y + 2, t));
    }
    // Twist and lean follow t even when it is negative (t = -1 gives twist -30), while root and
    // far hand use max(0, t) and stay at guard during the wind-up.
    p.twist = 30 * t;
    p.lean = 10 * t;
    p.root = {4 * std::max(0.0, t), 0};
    p.hand[FAR] = shifted(guardHand(rig, FAR), -4 * std::max(0.0, t), 2 * std::max(0.0, t));
    return guardPose(rig, p);
}

Pose uppercutPose(const Rig& rig, double t) {
    // The fist moves along two straight pieces split at t = 0.5: from 0.35 A at 0.9 H out to 0.7 A
    // at height S, then up to 0.95 A above S while drawing back to 0.45 A.
    Vec2 h =
        path({0.35 * rig.A, 0.9 * rig.H}, {0.7 * rig.A, rig.S}, {0.45 * rig.A, rig.S + 0.95 * rig.A}, 0.5, t);
    PoseParams p;
    p.hand[NEAR] = at(h);
    // Drop, lean and tilt change sign over the move, bent forward and lowered at t = 0 and leaning
    // back and raised at t = 1.
    p.drop = lerp(0.16, -0.06, t);
    p.lean = lerp(12, -10, t);
    p.tilt = lerp(6, -4, t);
    p.twist = 25 * t;
    p.root = {4 * t, 0};
    p.footAngle[NEAR] = 20 * t;
    return guardPose(rig, p);
}

Pose frontKickPose(const Rig& rig, double t) {
    // The kicking foot first rises to a knee-up point by t = 0.4, then extends to 1.05 L forward
    // at height 1.05 H.
    Vec2 f = path(guardFoot(rig, NEAR), {0.3 * rig.L, rig.ankle + 0.6 * rig.L}, {1.05 * rig.L, 1.05 * rig.H},
                  0.4, t);
    PoseParams p;
    p.foot[NEAR] = at(f);
    p.footAngle[NEAR] = -30 * t;
    p.tilt = -12 * t;
    p.lean = -4 * t;
    p.root = {5 * t, 0};
    p.hand[FAR] = shifted(guardHand(rig, FAR), -2 * t, 2 * t);
    p.hand[NEAR] = shifted(guardHand(rig, NEAR), -3 * t, 3 * t);
    return guardPose(rig, p);
}

Pose highKickPose(const Rig& rig, double t) {
    // Against the front kick, the knee lifts earlier (k = 0.35) and higher, the foot ends just
    // above S, and the body leans and tilts back further.
    Vec2 f = path(guardFoot(rig, NEAR), {0.15 * rig.L, rig.ankle + 0.75 * rig.L},
                  {rig.L, rig.S + 0.05 * rig.A}, 0.35, t);
    PoseParams p;
    p.foot[NEAR] = at(f);
    p.footAngle[NEAR] = -15 * t;
    p.tilt = -20 * t;
    p.lean = -10 * t;
    p.twist = 10 * t;
    p.root = {-3 * t, 0};
    p.hand[FAR] = shifted(guardHand(rig, FAR), -6 * t, 4 * t);
    p.hand[NEAR] = shifted(guardHand(rig, NEAR), -8 * t, -6 * t);
    return guardPose(rig, p);
}

Pose crouchPunchPose(const Rig& rig, Side side, double t) {
    PoseParams p = crouchParams(rig);
    // start is that side's crouch hand, so the punch begins from crouchParams' position.
    Vec2 start = p.hand[side].p;
    // The near hand reaches 0.95 A + 0.9 L times stance at 0.95 H; the far hand uses 0.6 and 0.7,
    // ending shorter and lower.
    double reach = side == NEAR ? 0.9 : 0.6;
    double height = side == NEAR ? 0.95 : 0.7;
    Vec2 end{0.95 * rig.A + rig.L * rig.style.stance * reach, rig.H * height};
    p.hand[side] = at(lerp2(start, end, t));
    p.twist = side == NEAR ? 24 * t : -12 * t;
    // Added to the crouch lean of 4 rather than replacing it.
    p.lean += 6 * t;
    p.root = {3 * std::max(0.0, t), 0};
    return guardPose(rig, p);
}

Pose crouchKickPose(const Rig& rig, Side side, double t) {
    PoseParams p = crouchParams(rig);
    Vec2 start = p.foot[side].p;
    // The kicking foot slides out low, to 1.25 L (near) or 1.1 L (far), only 0.12 L above the
    // ankle.
    Vec2 end{rig.L * (side == NEAR ? 1.25 : 1.1), rig.ankle + 0.12 * rig.L};
    p.foot[side] = at(lerp2(start, end, t));
    p.footAngle[side] = -20 * t;
    // Reduced from the crouch values of 8 and 4, so at t = 1 tilt is -2 and lean is -2.
    p.tilt -= 10 * t;
    p.lean -= 6 * t;
    // Only a near-side kick draws the far foot 6 back and the root 2 back at t = 1.
    if (side == NEAR) {
        p.foot[FAR] = shifted(p.foot[FAR].p, -6 * t, 0);
        p.root = {-2 * t, 0};
    }
    return guardPose(rig, p);
}

Pose sweepPose(const Rig& rig, int frame) {
    // Frame 0 or below is the plain crouch and 6 or above a slightly deeper one; frames 1 to 5
    // read the tables below.
    if (frame <= 0) return crouchPose(rig);
    PoseParams p = crouchParams(rig);
    if (frame >= 6) {
        p.drop = 0.38;
        return guardPose(rig, p);
    }
    // Per-frame foot x in units of L and twist: the foot swings back to -0.8 L at frame 1, then
    // out to 1.15 L at frame 4.
    static constexpr double kFootX[6] = {0, -0.8, -0.15, 0.5, 1.15, 0.6};
    static constexpr double kTwist[6] = {0, -20, -5, 15, 30, 15};
    p.drop = 0.42;
    p.tilt = 20;
    p.lean = 8;
    p.twist = kTwist[frame];
    p.foot[NEAR] = at(kFootX[frame] * rig.L, rig.ankle + 2);
    p.footAngle[NEAR] = frame >= 3 ? -20 : 10;
    // Frames 2 to 4 set both hands to fixed points (2, 5) and (13, 5) while the foot swings.
    if (frame >= 2 && frame <= 4) {
        p.hand[NEAR] = at(2, 5);
        p.hand[FAR] = at(13, 5);
    }
    return guardPose(rig, p);
}

Pose throwPose(const Rig& rig, int frame) {
    // The hands start 0.9 to 0.95 A ahead just below S and pass over the body to behind it,
    // leaning back further each frame; frame 4 and any later frame take the default case.
    double A = rig.A, S = rig.S;
    PoseParams p;
    switch (frame) {
        case 0:
            p.hand[FAR] = at(0.95 * A, S - 6);
            p.hand[NEAR] = at(0.9 * A, S - 10);
            p.lean = 8;
            p.root = {2, 0};
            break;
        case 1:
            p.hand[FAR] = at(0.6 * A, S - 6);
            p.hand[NEAR] = at(0.55 * A, S - 9);
            p.lean = 4;
            p.twist = -10;
            break;
        case 2:
            p.hand[FAR] = at(0.35 * A, S + 0.3 * A);
            p.hand[NEAR] = at(0.3 * A, S + 0.25 * A);
            p.drop = 0.1;
            p.lean = -8;
            break;
        case 3:
            p.hand[FAR] = at(0.05 * A, S + 0.85 * A);
            p.hand[NEAR] = at(0.0, S + 0.8 * A);
            p.lean = -20;
            p.nod = -8;
            break;
        default:
            p.hand[FAR] = at(-0.3 * A, S + 0.6 * A);
            p.hand[NEAR] = at(-0.35 * A, S + 0.5 * A);
            // The style's lean is subtracted on top of -30.
            p.lean = -30 - rig.style.lean;
            p.tilt = -6;
            p.nod = -12;
            break;
    }
    return guardPose(rig, p);
}

namespace {

// Shared airborne base for the jump attacks: root raised 8 and both feet lifted by that same 8
// above their leg-length offsets.
PoseParams airborne(const Rig& rig) {
    PoseParams p;
    p.root = {0, 8};
    p.foot[NEAR] = at(-8, 8 + rig.ankle + 0.32 * rig.L);
    p.foot[FAR] = at(10, 8 + rig.ankle + 0.4 * rig.L);
    p.footAngle = {40, 35};
    p.lean = 10;
    p.nod = 4;
    return p;
}

}  // namespace

Pose jumpPunchPose(const Rig& rig, double t) {
    PoseParams p = airborne(rig);
    double sh = rig.S + 8;
    p.hand[NEAR] = at(lerp2({2, sh - 6}, {0.95 * rig.A + 8, sh - 4}, t));
    p.hand[FAR] = at(0.45 * rig.A, sh + 2);
    p.twist = 20 * t;
    // Jump attacks go straight to buildPose, not guardPose.
    return buildPose(rig, p);
}

Pose jumpKickPose(const Rig& rig, double t) {
    PoseParams p = airborne(rig);
    double sh = rig.S + 8;
    // The far foot kicks from its airborne spot out to 0.95 L at half H plus the 8 lift, its angle
    // turning from 35 to -20.
    p.foot[FAR] = at(lerp2(p.foot[FAR].p, {0.95 * rig.L, 8 + 0.5 * rig.H}, t));
    p.footAngle[FAR] = lerp(35, -20, t);
    p.tilt = -10 * t;
    p.lean = 10 - 14 * t;
    p.hand[NEAR] = at(-4, sh + 2);
    p.hand[FAR] = at(0.4 * rig.A, sh + 6);
    return buildPose(rig, p);
}

Pose victoryPose(const Rig& rig, int frame) {
    // r ramps from frame 0 and is capped at 1 from frame 6; i starts only at frame 2 and is
    // floored at 0. Frame 4 gives r = 0.667 and i = 0.5.
    double r = std::min(1.0, frame / 6.0);
    double i = std::max(0.0, (frame - 2) / 4.0);
    PoseParams p;
    // Drop and lean undo up to 80 percent of the style's drop and lean as r reaches 1.
    p.drop = -0.8 * rig.style.drop * r;
    p.foot[NEAR] = at(-0.12 * rig.L, rig.ankle);
    p.foot[FAR] = at(0.14 * rig.L, rig.ankle);
    p.hand[FAR] = at(lerp2(guardHand(rig, FAR), {0.25 * rig.A, rig.S + 0.9 * rig.A}, i));
    p.hand[NEAR] = at(lerp2(guardHand(rig, NEAR), {0.1 * rig.A, rig.H + 4}, r));
    p.lean = -0.8 * rig.style.lean * r;
    p.nod = -6 * i;
    return guardPose(rig, p);
}

Pose getUpPose(const Rig& rig, int frame) {
    // Frame 0 lies tilted -70 with the root lowered H - 14, frame 1 reuses reaction 'R', frame 2
    // is a near copy of reaction 'U', and frame 3 or later is an almost upright crouch.
    switch (frame) {
        case 0: {
            PoseParams p;
            p.tilt = -70;
            p.lean = 24;
            p.nod = 10;
            p.root = {0, -(rig.H - 14)};
            p.joints[HIP_F] = {0, 0, 30};
            p.joints[KNEE_F] = {0, 0, -50};
            p.joints[HIP_B] = {0, 0, 10};
            p.joints[KNEE_B] = {0, 0, -20};
            p.joints[SHOULDER_F] = {0, 0, -40};
            p.joints[ELBOW_F] = {0, 0, 10};
            p.joints[SHOULDER_B] = {0, 0, -30};
            p.joints[ELBOW_B] = {0, 0, 10};
            return grounded(rig, buildPose(rig, p));
        }
        case 1:
            return reactionPose(rig, 'R');
        case 2: {
            PoseParams p;
            // drop is given relative to the style's drop, as in reaction 'U'.
            p.drop = 0.62 - rig.style.drop;
            p.lean = 10;
            p.foot[FAR] = at(0.3 * rig.L, rig.ankle);
            p.foot[NEAR] = at(-0.6 * rig.L, rig.ankle + 2);
            p.footAngle[NEAR] = 50;
            p.hand[FAR] = at(0.35 * rig.L, 0.62 * rig.H);
            p.hand[NEAR] = at(0.1 * rig.A, 0.5 * rig.H);
            return grounded(rig, guardPose(rig, p));
        }
        default: {
            PoseParams p = crouchParams(rig);
            p.drop = 0.02;
            p.nod = 4;
            return guardPose(rig, p);
        }
    }
}

Pose defeatPose(const Rig& rig, int frame) {
    // Frame 0 is reaction 'N'; any other frame lies tilted -84 with the back shoulder joint at
    // 170.
    if (frame == 0) return reactionPose(rig, 'N');
    PoseParams p;
    p.tilt = -84;
    p.joints[HIP_F] = {0, 0, 4};
    p.joints[KNEE_F] = {0, 0, -12};
    p.joints[HIP_B] = {0, 0, 24};
    p.joints[KNEE_B] = {0, 0, -50};
    p.joints[SHOULDER_F] = {30, 0, 10};
    p.joints[ELBOW_F] = {0, 0, 10};
    p.joints[SHOULDER_B] = {0, 0, 170};
    p.joints[ELBOW_B] = {0, 0, 20};
    Pose pose = buildPose(rig, p);
    return grounded(rig, pose);
}

// Uses set shoulder, elbow and hand angles instead of hand targets; the portraits call it on rigs
// built from turned models.
Pose portraitPose(const Rig& rig) {
    PoseParams p;
    p.root = {0, -0.03 * rig.L};
    p.lean = -2;
    p.nod = -3;
    p.foot[NEAR] = at(-0.16 * rig.L, rig.ankle);
    p.foot[FAR] = at(0.16 * rig.L, rig.ankle);
    p.footAngle[NEAR] = -4;
    p.joints[SHOULDER_F] = {-18, 0, 8};
    p.joints[SHOULDER_B] = {18, 0, 8};
    p.joints[ELBOW_F] = {0, 0, 28};
    p.joints[ELBOW_B] = {0, 0, 28};
    p.joints[HAND_F] = {0, 0, 10};
    p.joints[HAND_B] = {0, 0, 10};
    return buildPose(rig, p);
}

namespace {

// Lying on the back (pelvis turned -90 or so): legs along the floor, arms spread.
PoseParams lyingOnBack(double tilt) {
    // Only the tilt differs between callers; 'N', 'O' and the default reaction share these limb
    // angles.
    PoseParams p;
    p.tilt = tilt;
    p.nod = -6;
    p.joints[HIP_F] = {0, 0, 2};
    p.joints[KNEE_F] = {0, 0, -6};
    p.joints[HIP_B] = {0, 0, 6};
    p.joints[KNEE_B] = {0, 0, -12};
    p.joints[SHOULDER_F] = {35, 0, 20};
    p.joints[ELBOW_F] = {0, 0, 15};
    p.joints[SHOULDER_B] = {-35, 0, 40};
    p.joints[ELBOW_B] = {0, 0, 25};
    return p;
}

}  // namespace

Pose reactionPose(const Rig& rig, char letter) {
    // Guard hand and foot spots are read once; cases offset from them or from crouchParams.
    Vec2 hf = guardHand(rig, FAR), hn = guardHand(rig, NEAR);
    Vec2 fn = guardFoot(rig, NEAR);
    double A = rig.A, H = rig.H, L = rig.L, S = rig.S;
    PoseParams p;
    switch (letter) {
        case 'A':
        case 'B':
        case 'C': {
            // 'A' to 'C' give k = 1 to 3 for one scaled recoil: 'B' leans -16, nods -16, moves the
            // root back 5, tilts -6 and drops 0.02; only 'C' also steps the near foot back 4.
            int k = letter - 'A' + 1;
            p.lean = -8.0 * k;
            p.nod = -8.0 * k;
            p.root = {-2.5 * k, 0};
            p.tilt = -3.0 * k;
            p.drop = 0.02 * (k - 1);
            p.hand[FAR] = shifted(hf, -4.5 * k, 4.0 * k);
            p.hand[NEAR] = shifted(hn, -3.5 * k, 3.5 * k);
            if (k == 3) p.foot[NEAR] = shifted(fn, -4, 0);
            return guardPose(rig, p);
        }
        case 'D':
        case 'E':
        case 'F': {
            // 'D' to 'F' fold forward more with k: 'F' leans 37, tilts 16, nods 26 and drops 0.14,
            // the hands lowering 6 per step.
            int k = letter - 'D' + 1;
            p.lean = 10 + 9.0 * k;
            p.tilt = 4 + 4.0 * k;
            p.nod = 8 + 6.0 * k;
            p.drop = 0.04 * k + 0.02;
            p.root = {-1.5 * k, 0};
            p.hand[FAR] = at(0.32 * A, H + 8 - 6.0 * k);
            p.hand[NEAR] = at(0.12 * A, H + 4 - 6.0 * k);
            return guardPose(rig, p);
        }
        case 'G':
        case 'H':
        case 'I': {
            // 'G' to 'I' apply the same k scaling to the crouch base, subtracting from its lean
            // and tilt instead of replacing them.
            int k = letter - 'G' + 1;
            p = crouchParams(rig);
            p.lean -= 7.0 * k;
            p.nod = -7.0 * k;
            p.root = {-2.5 * k, 0};
            p.tilt -= 4.0 * k;
            p.hand[FAR] = shifted(p.hand[FAR].p, -4.0 * k, 4.0 * k);
            p.hand[NEAR] = shifted(p.hand[NEAR].p, -3.0 * k, 3.0 * k);
            return guardPose(rig, p);
        }
        case 'J':
            p.lean = -18;
            p.nod = -12;
            p.root = {-6, 0};
            p.tilt = -8;
            p.foot[NEAR] = at(fn.x - 0.22 * L, rig.ankle + 7);
            p.footAngle[NEAR] = 20;
            p.hand[FAR] = shifted(hf, -10, 14);
            p.hand[NEAR] = shifted(hn, -12, 12);
            return guardPose(rig, p);
        case 'K':
            p.tilt = -38;
            p.lean = -6;
            p.nod = -12;
            p.foot[NEAR] = at(0.08 * L, rig.ankle + 3);
            p.foot[FAR] = at(0.34 * L, rig.ankle + 10);
            p.hand[FAR] = at(0.55 * A, S - 4);
            p.hand[NEAR] = at(0.25 * A, S);
            // Poses that touch the floor pass through grounded; the standing recoils do not.
            return grounded(rig, guardPose(rig, p));
        case 'L':
            p.tilt = -72;
            p.lean = -4;
            p.nod = -10;
            // 'L' and 'M' lower the root by H minus a margin, and 'M', tilted further, gets the
            // lower root at H - 12.
            p.root = {0, -(H - 22)};
            p.foot[NEAR] = at(0.55 * L, rig.ankle + 6);
            p.foot[FAR] = at(0.75 * L, rig.ankle + 16);
            p.hand[FAR] = at(0.35 * A, 44);
            p.hand[NEAR] = at(0.05 * A, 40);
            return grounded(rig, buildPose(rig, p));
        case 'M':
            p.tilt = -88;
            p.nod = -8;
            p.root = {0, -(H - 12)};
            p.foot[NEAR] = at(0.75 * L, rig.ankle + 8);
            p.foot[FAR] = at(0.9 * L, rig.ankle + 18);
            p.hand[FAR] = at(0.2 * A, 34);
            p.hand[NEAR] = at(-0.1 * A, 28);
            return grounded(rig, buildPose(rig, p));
        case 'N':
            // 'N' and 'O' build on lyingOnBack(-90); 'O' bends the back leg and raises the back
            // shoulder joint to 165.
            return grounded(rig, buildPose(rig, lyingOnBack(-90)));
        case 'O': {
            p = lyingOnBack(-90);
            p.joints[HIP_B] = {0, 0, 48};
            p.joints[KNEE_B] = {0, 0, -96};
            p.joints[SHOULDER_B] = {-20, 0, 165};
            return grounded(rig, buildPose(rig, p));
        }
        case 'P':
            p.lean = -6;
            p.nod = 10;
            p.joints[HIP_F] = {0, 0, 12};
            p.joints[KNEE_F] = {0, 0, -26};
            p.joints[FOOT_F] = {0, 0, 22};
            p.joints[HIP_B] = {0, 0, 20};
            p.joints[KNEE_B] = {0, 0, -18};
            p.joints[FOOT_B] = {0, 0, 18};
            p.joints[SHOULDER_F] = {0, 0, 72};
            p.joints[ELBOW_F] = {0, 0, 18};
            p.joints[SHOULDER_B] = {0, 0, 84};
            p.joints[ELBOW_B] = {0, 0, 14};
            // 'P' and 'Q' are set by joint angles alone and are neither guarded nor grounded.
            return buildPose(rig, p);
        case 'Q':
            p.tilt = -30;
            p.lean = -12;
            p.nod = -16;
            p.joints[HIP_F] = {0, 0, -14};
            p.joints[KNEE_F] = {0, 0, -34};
            p.joints[HIP_B] = {0, 0, 6};
            p.joints[KNEE_B] = {0, 0, -20};
            p.joints[SHOULDER_F] = {0, 0, 158};
            p.joints[ELBOW_F] = {0, 0, 12};
            p.joints[SHOULDER_B] = {0, 0, 172};
            p.joints[ELBOW_B] = {0, 0, 8};
            return buildPose(rig, p);
        case 'R':
            p.tilt = -18;
            p.lean = 22;
            p.nod = 8;
            p.root = {0, -(H - 16)};
            p.joints[HIP_F] = {0, 0, 86};
            p.joints[KNEE_F] = {0, 0, -64};
            p.joints[FOOT_F] = {0, 0, -4};
            p.joints[HIP_B] = {0, 0, 100};
            p.joints[KNEE_B] = {0, 0, -84};
            p.joints[FOOT_B] = {0, 0, -10};
            p.joints[SHOULDER_F] = {0, 0, -34};
            p.joints[ELBOW_F] = {0, 0, 8};
            p.joints[SHOULDER_B] = {0, 0, -24};
            p.joints[ELBOW_B] = {0, 0, 8};
            return grounded(rig, buildPose(rig, p));
        case 'S':
            p.lean = 26;
            p.nod = 18;
            p.tilt = 8;
            p.drop = 0.1;
            p.hand[FAR] = at(0.3 * A, 0.58 * H);
            p.hand[NEAR] = at(0.14 * A, 0.52 * H);
            return guardPose(rig, p);
        case 'T':
            p.lean = 40;
            p.tilt = 28;
            p.nod = 22;
            p.drop = 0.05;
            p.hand[FAR] = at(0.55 * A, 0.45 * H);
            p.hand[NEAR] = at(0.42 * A, 0.38 * H);
            return guardPose(rig, p);
        case 'U':
            // As in get-up frame 2, drop is relative to the style's drop.
            p.drop = 0.62 - rig.style.drop;
            p.lean = 22;
            p.nod = 16;
            p.tilt = 10;
            p.foot[FAR] = at(0.28 * L, rig.ankle);
            p.foot[NEAR] = at(-0.58 * L, rig.ankle + 2);
            p.footAngle[NEAR] = 50;
            p.hand[FAR] = at(0.45 * A, 0.4 * H);
            p.hand[NEAR] = at(0.3 * A, 0.3 * H);
            return grounded(rig, guardPose(rig, p));
        case 'V':
            p.tilt = 58;
            p.lean = 8;
            p.nod = -14;
            p.joints[HIP_F] = {0, 0, -8};
            p.joints[KNEE_F] = {0, 0, -24};
            p.joints[HIP_B] = {0, 0, 4};
            p.joints[KNEE_B] = {0, 0, -12};
            p.joints[SHOULDER_F] = {0, 0, 96};
            p.joints[ELBOW_F] = {0, 0, 24};
            p.joints[SHOULDER_B] = {0, 0, 110};
            p.joints[ELBOW_B] = {0, 0, 20};
            return grounded(rig, buildPose(rig, p));
        case 'W':
            p.tilt = 88;
            p.nod = -24;
            p.joints[HIP_F] = {0, 0, 2};
            p.joints[KNEE_F] = {0, 0, -8};
            p.joints[HIP_B] = {0, 0, -4};
            p.joints[KNEE_B] = {0, 0, -14};
            p.joints[SHOULDER_F] = {30, 0, 150};
            p.joints[ELBOW_F] = {0, 0, 20};
            p.joints[SHOULDER_B] = {-30, 0, 165};
            p.joints[ELBOW_B] = {0, 0, 16};
            return grounded(rig, buildPose(rig, p));
        // Every other letter, 'X' included, lies at tilt -95 with shoulder joints at 150 and 165,
        // placed by centrePose at {8, 0} instead of grounded.
        default: {
            p = lyingOnBack(-95);
            p.joints[HIP_F] = {0, 0, -10};
            p.joints[HIP_B] = {0, 0, -4};
            p.joints[SHOULDER_F] = {0, 0, 150};
            p.joints[SHOULDER_B] = {0, 0, 165};
            Pose pose = buildPose(rig, p);
            centrePose(rig, pose, {8, 0});
            return pose;
        }
    }
}

}  // namespace kst::gen
