// Robot 11: a heavy, broad-shouldered lancer in blue plate with ice weapons.
#include "gen/authoring.h"
#include "gen/builtin_robots.h"
#include "gen/move_templates.h"
#include "gen/pose_library.h"

namespace kst::gen {
namespace {

// The three plate materials share their first argument and differ only in the second.
const Material kPlate = mat(2, 0);
const Material kPlateLight = mat(2, 0.12);
const Material kPlateDark = mat(2, -0.35);
const Material kTrim = mat(0, -0.05);
const Material kTrimDark = mat(0, -0.35);
const Material kAccent = mat(1, 0.05);
const Material kGlow = mat(1, 0, 0.5, true);

// Parts are listed per joint; each back limb uses mirrored copies of the front-limb lists, so
// editing a front list changes both sides.
Model model11() {
    std::array<std::vector<Part>, kJointCount> p;
    p[PELVIS] = {
        part(rbox(5.5, 4, 8.5, 1.5), {0, -1, 0}, kTrimDark),
        part(tbox(5, 2, 9.5, 1.1, 1), {0.5, 3, 0}, kPlateDark),
        part(wedge(3.2, 3.5, 3, 0, 0.6), {4.5, -3.5, 0}, kPlate, Vec3{0, 0, 180}),
    };
    p[SPINE] = {
        part(prism(5.5, 6.2, 7, 8, 1.3), {0, 3, 0}, kTrim),
        part(rbox(1.5, 4.5, 5, 0.8), {6, 3, 0}, kPlateDark),
    };
    p[CHEST] = {
        part(tbox(8, 7.5, 10, 1.25, 2), {0, 5.5, 0}, kPlate),
        part(tbox(2.2, 5.5, 7.5, 1.2, 1), {8.5, 6, 0}, kPlateLight),
        part(cylinder(1.2, 3, 0.4), {11.2, 6.5, 0}, kGlow, Vec3{0, 0, 90}),
        part(rbox(3.5, 6.5, 8, 1.2), {-8.5, 7, 0}, kTrimDark),
        part(prism(1.8, 6.5, 5, 8, 1.2), {0, 14, 0}, kTrim),
        part(capsule(4, 1.4), {-12, 10, 6}, kAccent),
        part(capsule(4, 1.4), {-12, 10, -6}, kAccent),
    };
    p[HEAD] = {
        part(prism(2.4, 2.6, 2.4), {0, -1.6, 0}, kTrimDark),
        part(tbox(5, 5.2, 4.6, 0.78, 0.9), {0.5, 5, 0}, kPlate),
        part(rbox(1.6, 2.2, 3.5, 0.3), {5.1, 2, 0}, mat(0, -0.35, 0.7)),
        part(rbox(0.5, 0.9, 3.4, 0.2), {5.5, 5.8, 0}, kGlow),
        part(wedge(4, 2.6, 0.9, -3.5, 0.4), {-1, 12.5, 0}, kAccent),
        part(ellipsoid(1.6, 2.4, 1.2), {-1, 5, 5}, kTrim),
        part(ellipsoid(1.6, 2.4, 1.2), {-1, 5, -5}, kTrim),
    };
    std::vector<Part> shoulder = {
        jointCap(4.2, 3.2, {0, -1, 1}, kTrimDark),
        part(ellipsoid(7.5, 6.2, 7), {0, 1.5, 2}, kPlate),
        part(tbox(6.5, 1.8, 5.5, 0.8, 1), {0, 6.8, 2.5}, kAccent),
        limbSegment(3, 14, 3.8, 3.3, kTrim, 6),
        part(rbox(3, 3.5, 3.6, 1), {0.5, -9, 0}, kPlateDark),
    };
    std::vector<Part> elbow = {
        jointCap(3.8, 3.6, {0, 0, 0.5}, kTrimDark),
        part(tbox(4, 7, 4.4, 0.78, 1.3), {0.6, -9, 0}, kPlate),
        part(rbox(1.1, 5, 3.2, 0.6), {4.8, -9.5, 0}, kAccent),
    };
    std::vector<Part> hand = {
        part(rbox(3.1, 3.3, 3.2, 1.3), {0.8, -3.2, 0}, kTrim),
        part(rbox(1, 2.8, 3, 0.5), {4.4, -3.2, 0}, kPlateLight),
    };
    std::vector<Part> hip = {
        jointCap(4.4, 3, {0, 0, 1.2}, kTrimDark),
        limbSegment(2, 20, 5.6, 4.4, kPlate, 6),
        part(rbox(1.2, 6, 3.6, 0.6), {5, -9, 0}, kPlateLight),
    };
    std::vector<Part> knee = {
        jointCap(4, 3.6, {0.4, 0, 0.5}, kTrimDark),
        part(wedge(2.5, 3.2, 3, 0.8, 0.6), {3.6, 0.5, 0}, kAccent, Vec3{0, 0, -90}),
        part(tbox(4.6, 9, 4.6, 0.82, 1), {0, -11.5, 0}, kPlate),
        part(rbox(1.2, 6.5, 3.2, 0.6), {5, -11, 0}, kPlateLight),
    };
    std::vector<Part> foot = {
        part(cylinder(2.5, 3.2, 0.8), {0, 0, 0}, kTrimDark, Vec3{90, 0, 0}),
        part(rbox(6.6, 1.6, 4.2, 1.2), {2.6, -3.2, 0}, kTrim),
        part(wedge(3, 1.8, 3.8, -2, 0.5), {8, -3.6, 0}, kPlate),
    };
    p[SHOULDER_F] = shoulder;
    p[ELBOW_F] = elbow;
    p[HAND_F] = hand;
    p[HIP_F] = hip;
    p[KNEE_F] = knee;
    p[FOOT_F] = foot;
    p[SHOULDER_B] = mirrored(shoulder);
    p[ELBOW_B] = mirrored(elbow);
    p[HAND_B] = mirrored(hand);
    p[HIP_B] = mirrored(hip);
    p[KNEE_B] = mirrored(knee);
    p[FOOT_B] = mirrored(foot);
    return buildModel("robot 11", 55, 6, -38, {10, 12, 15.5, 9.5, 14, 16, 17, 7, 24, 23}, std::move(p));
}

// The default tone is 0.1; each prop below passes its own.
Material ice(double tone = 0.1) {
    return effectMat("cyan", tone, 0.9);
}

// The lance: a spear of cones with three blades, turned about its axis.
std::vector<Prop> lance(double turnX) {
    // Two cones form the tip and the tail, with an ellipsoid between them.
    std::vector<Prop> out{
        {cone(9, 3.6, 0.3), {7, 0, 0}, {0, 0, -90}, ice(0.2)},
        {cone(4, 0.6, 3.6), {-6, 0, 0}, {0, 0, -90}, ice(-0.1)},
        {ellipsoid(3.2, 2.6, 2.6), {-2, 0, 0}, {0, 0, 0}, effectMat("blue", 0.3, 0.8, true)},
    };
    // The three blades are 120 degrees apart about x. Because the pattern repeats every 120
    // degrees, turnX 0, 40 and 80 give three evenly spaced frames of one spin.
    for (int i = 0; i < 3; ++i) {
        out.push_back({wedge(4.5, 3.5, 0.5, -4, 0.3), {-6, 0, 0}, {turnX + 120.0 * i, 0, -90}, ice(0)});
    }
    return out;
}

std::vector<Prop> shards(double t) {
    std::vector<Prop> out;
    // Nine wedges sit 40 degrees apart, starting at 10 degrees. They move out from 3 to 31 units
    // as t goes 0 to 1, with y squashed to 0.8, spin 300t degrees about z, and tone falls from 0.2
    // to -0.1.
    for (int i = 0; i < 9; ++i) {
        double a = radians(40.0 * i + 10);
        double d = 3 + 28 * t;
        out.push_back({wedge(1.6, 2.4, 0.6, 0, 0.3),
                       {fdlibm::cos(a) * d, fdlibm::sin(a) * d * 0.8, 0},
                       {30.0 * i, 20.0 * i, 40.0 * i + 300 * t},
                       ice(0.2 - 0.3 * t)});
    }
    return out;
}

std::vector<Prop> spikes(double s) {
    std::vector<Prop> out;
    constexpr double kX[4] = {-12, -3, 6, 14};
    constexpr double kH[4] = {16, 26, 22, 13};
    constexpr double kLean[4] = {14, 4, -6, -16};
    for (int i = 0; i < 4; ++i) {
        double h = kH[i] * s;
        // Each cone's half-length is h/2 and its centre is at h/2 - 1, so its base stays 1 below
        // the origin. At s = 1 the 26-tall spike spans -1 to 25.
        out.push_back({cone(h / 2, 3.6 * s + 0.6, 0.2), {kX[i], h / 2 - 1, 0}, {0, 0, kLean[i]}, ice(0.15)});
    }
    return out;
}

std::vector<MoveTemplate> specials11(const Rig& rig) {
    std::vector<MoveTemplate> out;
    // Shoulder height lowered by the style drop, the same base guardHand uses.
    double sh = rig.S - rig.L * rig.style.drop;
    // The cone is attached to the front hand, and size scales both its length and its offset below
    // the hand.
    auto withCone = [](PoseParams& p, double size) {
        p.attach.push_back(
            {HAND_F, part(cone(4 * size, 0.3, 3 * size), {0, -3 - 4 * size, 0}, mat(1, 0.2, 0.6, true))});
    };
    {
        PoseParams back;
        back.hand[NEAR] = Aim::at(-0.25 * rig.A, sh - 4);
        back.hand[FAR] = Aim::at(-0.05 * rig.A, sh - 2);
        back.twist = -22;
        back.lean = -5;
        withCone(back, 1);
        PoseParams thrust;
        thrust.hand[NEAR] = Aim::at(0.95 * rig.A + 8, sh - 1);
        thrust.hand[FAR] = Aim::at(0.95 * rig.A + 4, sh + 3);
        thrust.twist = 14;
        thrust.lean = 10;
        thrust.root = {5, 0};
        withCone(thrust, 1.6);
        PoseParams follow;
        follow.hand[NEAR] = Aim::at(0.7 * rig.A, sh - 6);
        follow.hand[FAR] = Aim::at(0.75 * rig.A, sh - 2);
        follow.lean = 6;
        follow.root = {3, 0};
        // The thrust frame passes the joints of both hands.
        std::vector<int> both = nearHand();
        for (int j : farHand()) both.push_back(j);
        out.push_back(specialMove(SPECIAL1, HIGH, "P63", 10, 9, 8,
                                  "nA3-nB5-s20l60sp10nC2-mx+56my-64m36nC8-mm15mu36jhnD4-jhnA3", "highLight",
                                  {sprite(guardStance(rig)), sprite(guardPose(rig, back)),
                                   sprite(guardPose(rig, thrust), both), sprite(guardPose(rig, follow))}));
    }
    {
        // Over k = 0 to 2 the root moves forward 2k, the near foot moves back 4k and the far foot
        // forward 3k. Only k = 1 lifts the near foot by 5, for mid-stride. Hand targets subtract
        // 0.14L to match p.drop, so they keep their place relative to the lowered trunk.
        auto charge = [&](int k) {
            PoseParams p;
            p.drop = 0.14;
            p.lean = 24;
            p.tilt = 10;
            p.twist = -32;
            p.nod = -6;
            p.root = {2.0 * k, 0};
            p.foot[NEAR] = Aim::at(guardFoot(rig, NEAR).x - 4.0 * k, rig.ankle + (k == 1 ? 5 : 0));
            p.foot[FAR] = Aim::at(guardFoot(rig, FAR).x + 3.0 * k, rig.ankle);
            p.hand[FAR] = Aim::at(0.35 * rig.A, sh - 0.14 * rig.L - 6);
            p.hand[NEAR] = Aim::at(0.05 * rig.A, sh - 0.14 * rig.L - 8);
            return guardPose(rig, p);
        };
        // Frames 2 and 3 pass these trunk and shoulder joints.
        std::vector<int> body{CHEST, SHOULDER_B, HEAD, SHOULDER_F};
        out.push_back(specialMove(
            SPECIAL2, MEDIUM, "K41", 28, 12, 10,
            "A3-B3-s21l60sp10x+7C2-x+9cpD2-x+10cpC2-x+10cpD2-x+8cpC2-x+4nB4-nA4", "knockdown",
            {sprite(crouchPose(rig)), sprite(charge(0)), sprite(charge(1), body), sprite(charge(2), body)}));
    }
    {
        PoseParams raise;
        // The far knee is raised half a leg length and set 0.42L forward.
        raise.foot[FAR] = Aim::at(0.42 * rig.L, rig.ankle + 0.5 * rig.L);
        raise.footAngle[FAR] = -10;
        raise.lean = -6;
        raise.hand[FAR] = Aim::at(0.6 * rig.A, sh + 6);
        raise.hand[NEAR] = Aim::at(-0.3 * rig.A, sh + 2);
        PoseParams stamp;
        stamp.drop = 0.12;
        // The stamp puts the far foot back at ankle height, further forward at 0.55L; the hands
        // subtract 0.12L to match stamp.drop.
        stamp.foot[FAR] = Aim::at(0.55 * rig.L, rig.ankle);
        stamp.lean = 14;
        stamp.hand[FAR] = Aim::at(0.5 * rig.A, sh - 0.12 * rig.L - 10);
        stamp.hand[NEAR] = Aim::at(-0.2 * rig.A, sh - 0.12 * rig.L - 6);
        out.push_back(specialMove(SPECIAL3, LOW, "K63", 6, 6, 8,
                                  "A5-B2-s22l60sp10bb5mx+62my+0m38B12-mm17mu40nC4-nA3", "lowLight",
                                  {sprite(guardPose(rig, raise)), sprite(guardPose(rig, stamp), farFoot()),
                                   sprite(guardStance(rig, 0.06))}));
    }
    // Three lance sprites step the blade spin. The final FX2 argument names the shard burst move.
    out.push_back(projectileMove(
        FX1, 24, 12, 8, "unbwq1A1-vx+8" + repeated("unA3-unB3-unC3", 8), "projectile",
        {propSprite(lance(0), true), propSprite(lance(40), true), propSprite(lance(80), true)}, FX2));
    {
        std::vector<SpriteSpec> s;
        // Five shard sprites with t rising from 0.05 to 1.
        for (double t : {0.05, 0.25, 0.5, 0.75, 1.0}) s.push_back(propSprite(shards(t), false));
        out.push_back(projectileMove(FX2, 0, 0, 0, "A2-B2-C2-D3-E3", "", s));
    }
    {
        std::vector<SpriteSpec> hit, still;
        // Spike scale grows to full size, then settles to 0.96. Each scale is built once with true
        // and once with false.
        for (double s : {0.3, 0.65, 1.0, 0.96}) {
            hit.push_back(propSprite(spikes(s), true));
            still.push_back(propSprite(spikes(s), false));
        }
        out.push_back(projectileMove(FX3, 18, 10, 6, "unq1A2-B2-C3-D10-nC3-nB2-nA2",
                                     "vx-3y-10s01l50D1-E2-F2-L5-M300", hit));
        out.push_back(projectileMove(FX4, 0, 0, 0, "nA2-nB2-nC3-nD30-nC3-nB2-nA2", "", still));
    }
    return out;
}

Finisher finisher11(const Rig& rig) {
    double sh = rig.S - rig.L * rig.style.drop;
    Finisher f;
    f.scrap = "P25852";
    f.destruction = "K85258";
    f.strikeTags = "mx+56my+0m39";
    // gather and slam start from the crouch's parameters, so their crouch settings carry over
    // beneath the hand targets.
    PoseParams gather = crouchParams(rig);
    gather.hand[NEAR] = Aim::at(-0.3 * rig.A, sh - 0.34 * rig.L + 4);
    gather.hand[FAR] = Aim::at(-0.1 * rig.A, sh - 0.34 * rig.L + 6);
    gather.twist = -20;
    PoseParams raise;
    // A negative drop raises the root 0.1L above the standing guard, while the hands reach about
    // 0.9 arm lengths above shoulder height.
    raise.drop = -0.1;
    raise.hand[NEAR] = Aim::at(0.1 * rig.A, rig.S + 0.9 * rig.A);
    raise.hand[FAR] = Aim::at(0.3 * rig.A, rig.S + 0.85 * rig.A);
    raise.lean = -12;
    raise.nod = -10;
    raise.attach.push_back({HAND_F, part(ellipsoid(4), {0, -5, 0}, mat(1, 0.3, 0.5, true))});
    PoseParams slam = crouchParams(rig);
    slam.drop = 0.4;
    slam.tilt = 18;
    // Hand targets at y = 6 put both hands just above the floor.
    slam.hand[NEAR] = Aim::at(0.6 * rig.A, 6);
    slam.hand[FAR] = Aim::at(0.75 * rig.A, 6);
    // hold copies slam's crouch base, drop, tilt and hands, and changes only the nod and lean.
    PoseParams hold = slam;
    hold.nod = -8;
    hold.lean = 2;
    f.power = {guardPose(rig, gather), guardPose(rig, raise), guardPose(rig, slam), guardPose(rig, hold)};
    return f;
}

}  // namespace

RobotDefinition robot11() {
    RobotDefinition d;
    d.id = 11;
    d.name = "robot 11";
    d.model = model11();
    // Fields follow Style's order. Stance 0.46 puts the guard feet at ±0.46L, and drop 0.2 lowers
    // the guard by 0.2L.
    d.style = {0.46, 0.2, 6, 0.86, -0.2, -0.1, -0.56, 1.2};
    d.stats = {230, 15360, 3.8, 3.1, -12.4, 1.12};
    d.colors = {Rgb{150, 160, 180}, Rgb{150, 230, 255}, Rgb{60, 110, 220}};
    d.sounds = {{20, 62}, {21, 55}, {22, 40}};
    d.links = {SPECIAL1, SPECIAL2};
    d.specials = specials11;
    d.finisher = finisher11;
    d.specialNames = {{SPECIAL1, "FROST LANCE"}, {SPECIAL2, "GLACIER RAM"}, {SPECIAL3, "ICE STOMP"}};
    d.computerRoles = {SPECIAL1, SPECIAL2, SPECIAL3};
    return d;
}

}  // namespace kst::gen
