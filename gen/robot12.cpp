// Robot 12: a lean, long-legged striker in green with gold trim; spinning kicks and whirlwinds.
#include "gen/authoring.h"
#include "gen/builtin_robots.h"
#include "gen/move_templates.h"
#include "gen/pose_library.h"

namespace kst::gen {
namespace {

// File-local palette reused by the parts below. The anonymous namespace gives each constant
// internal linkage, so the same names declared in the other robot files do not clash at link time.
const Material kPlate = mat(2, 0);
const Material kPlateLight = mat(2, 0.12);
const Material kPlateDark = mat(2, -0.35);
const Material kTrim = mat(0, -0.05);
const Material kTrimDark = mat(0, -0.35);
const Material kAccent = mat(1, 0.05, 0.7);
const Material kGlow = mat(1, 0.2, 0.5, true);

// Fills one part list per joint slot and hands the whole array to buildModel. Each near-side limb
// list is built once, and the far side gets a mirrored copy, so a change to a limb shape is made
// in one place only.
Model model12() {
    // Indexed by the joint constants; a slot that is never assigned stays an empty vector.
    std::array<std::vector<Part>, kJointCount> p;
    p[PELVIS] = {
        part(prism(3, 5, 6, 8, 1.4), {0, -1, 0}, kTrimDark),
        part(wedge(3.4, 4, 2.6, 0, 0.5), {3.6, -3, 0}, kAccent, Vec3{0, 0, 180}),
        part(tbox(3, 1.4, 7.2, 1, 0.8), {0, 2.6, 0}, kAccent),
    };
    // The spine comes from a generated ribbed stack, and the extra plate is appended afterwards,
    // so it adds to the generated parts rather than replacing them.
    p[SPINE] = ribbedStack(-9, 2, 3, 5.4, 4.6, kTrim, kTrimDark);
    p[SPINE].push_back(part(rbox(1.2, 4, 3.4, 0.6), {5, 4, 0}, kPlateDark));
    p[CHEST] = {
        part(tbox(6.5, 7, 6.5, 1.5, 1.6), {0.5, 5, 0}, kPlate),
        part(wedge(4.6, 5, 5.5, 3, 0.6), {5.6, 5, 0}, kPlateLight, Vec3{0, 0, -90}),
        part(ellipsoid(1.6, 1.6, 1.2), {8.4, 6, 0}, kGlow),
        part(prism(1.4, 4.8, 4, 8), {0, 13.2, 0}, kTrimDark),
        part(wedge(2, 7, 1, -5, 0.4), {-8, 12, 0}, kAccent, Vec3{0, 0, 20}),
    };
    p[HEAD] = {
        part(prism(2.2, 2.2, 2), {0, -1.2, 0}, kTrimDark),
        part(ellipsoid(5.2, 5.6, 4.6), {0.6, 4.8, 0}, kPlate),
        part(tbox(2.2, 1.4, 3.8, 0.8, 0.4), {4.4, 4.6, 0}, mat(0, -0.35, 0.8)),
        part(rbox(0.4, 0.5, 3.6, 0.2), {5.7, 4.8, 0}, kGlow),
        part(cone(6, 1.6, 0.2), {-3.4, 10, 2.6}, kAccent, Vec3{0, 0, 62}),
        part(cone(6, 1.6, 0.2), {-3.4, 10, -2.6}, kAccent, Vec3{0, 0, 62}),
        part(wedge(2.2, 1.6, 1.2, 2, 0.4), {2.6, 1, 0}, kPlateLight, Vec3{0, 0, 180}),
    };
    // Near-side limb lists; each is assigned to its front joint below and also mirrored for the
    // matching back joint.
    std::vector<Part> shoulder = {
        jointCap(3.4, 2.8, {0, 0, 0.6}, kTrimDark),
        part(ellipsoid(4.6, 4.2, 4.6), {0, 1.4, 1}, kPlate),
        part(wedge(3, 2, 0.8, -2, 0.3), {-1, 5.2, 1.5}, kAccent),
        limbSegment(3, 13.5, 2.8, 2.5, kTrim, 6),
    };
    std::vector<Part> elbow = {
        jointCap(2.8, 3, {0, 0, 0.4}, kTrimDark),
        limbSegment(2, 12, 3, 3.4, kPlate, 6),
        part(rbox(0.9, 4, 2.4, 0.5), {3.4, -7, 0}, kAccent),
    };
    std::vector<Part> hand = {
        part(rbox(2.5, 3, 2.5, 1.1), {0.6, -2.8, 0}, kTrim),
        part(wedge(1.4, 2.2, 2.2, 1, 0.3), {3.2, -2.6, 0}, kAccent, Vec3{0, 0, -90}),
    };
    std::vector<Part> hip = {
        jointCap(3.6, 2.6, {0, 0, 0.8}, kTrimDark),
        limbSegment(2, 22, 4.6, 3.4, kPlate, 6),
        part(rbox(1, 6, 2.6, 0.5), {4, -10, 0}, kAccent),
    };
    std::vector<Part> knee = {
        jointCap(3.2, 3, {0.2, 0, 0.4}, kTrimDark),
        part(cone(3, 3, 0.5), {2.6, 1.6, 0}, kAccent, Vec3{0, 0, -70}),
    };
    // The ribbed shin is appended after the cap and the knee cone, so those two stay first in the
    // list.
    append(knee, ribbedStack(2.5, 20.5, 4, 3.6, 2.8, kPlate, kTrim));
    std::vector<Part> foot = {
        part(cylinder(2, 2.4, 0.6), {0, 0, 0}, kTrimDark, Vec3{90, 0, 0}),
        part(wedge(6.5, 1.9, 3, 5, 0.6), {2.4, -2.5, 0}, kTrim),
        part(rbox(2.8, 1.2, 3.2, 0.6), {-1.4, -3.6, 0}, kPlateDark),
    };
    // The front slots take copies of the local vectors, which leaves the locals intact for the
    // mirrored calls that follow.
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
    // p is moved in because nothing uses it afterwards; the same name literal is stored in d.name
    // by robot12.
    return buildModel("robot 12", 57, 5, -38, {10, 11, 14, 9, 12, 16, 16, 6, 25, 25}, std::move(p));
}

// Shared material for the whirlwind pieces; tone shades it, and the middle cylinder uses the
// default of 0.
Material wind(double tone = 0) {
    return effectMat("green", tone, 0.8);
}

// One whirlwind frame: three cylinders stacked at heights 7, 0 and -7, each rolled about x by
// turn, plus a ring of four gold wedges at 90-degree steps on radius 9.
std::vector<Prop> whirlwind(double turn) {
    std::vector<Prop> out{
        {cylinder(3, 9, 1.5), {0, 7, 0}, {turn, 0, 0}, wind(0.2)},
        {cylinder(3, 6.5, 1.5), {0, 0, 0}, {turn, 0, 0}, wind(0)},
        {cylinder(3, 4, 1.2), {0, -7, 0}, {turn, 0, 0}, wind(-0.2)},
    };
    for (int i = 0; i < 4; ++i) {
        // Each wedge sits 90 degrees further round. For turn 30 and i 1, a is 120, which gives x =
        // cos(120)*9 = -4.5 and z = sin(120)*9 ≈ 7.79. The y term 2*(i%2)-1 gives -1, 1, -1, 1, so
        // neighbouring wedges are staggered, and the yaw of -a turns each wedge with its angle.
        double a = turn + 90.0 * i;
        out.push_back({wedge(4, 1.2, 0.5, 3, 0.3),
                       {fdlibm::cos(radians(a)) * 9, 2.0 * (i % 2) - 1, fdlibm::sin(radians(a)) * 9},
                       {0, -a, 0},
                       effectMat("gold", 0.2, 0.9)});
    }
    return out;
}

// One frame of the six-blade burst for progress t. The blades sit at 60-degree steps, starting 20
// degrees off the axes, and move outward as t grows.
std::vector<Prop> blades(double t) {
    std::vector<Prop> out;
    for (int i = 0; i < 6; ++i) {
        double a = radians(60.0 * i + 20);
        // The radius grows linearly: 6.4 at t 0.1 and 28 at t 1.0. The y offset is scaled by 0.9,
        // so the ring is slightly flattened.
        double d = 4 + 24 * t;
        // The roll adds 400*t, so each blade keeps turning across frames. The tone falls from 0.16
        // at t 0.1 to -0.2 at t 1.0.
        out.push_back({wedge(3, 1, 0.5, 2.5, 0.3),
                       {fdlibm::cos(a) * d, fdlibm::sin(a) * d * 0.9, 0},
                       {0, 0, 60.0 * i + 400 * t},
                       effectMat("gold", 0.2 - 0.4 * t, 0.9)});
    }
    return out;
}

// Builds the templates in a fixed order: two ground specials, the air special, then the FX1
// projectile and the FX2 move that FX1 names as its follow-up. Every pose is derived from rig, so
// the moves scale with the rig's proportions.
std::vector<MoveTemplate> specials12(const Rig& rig) {
    std::vector<MoveTemplate> out;
    // Computed once and shared by every pose below that places a hand relative to it.
    double sh = rig.S - rig.L * rig.style.drop;
    {
        PoseParams wind;
        wind.hand[NEAR] = Aim::at(-0.2 * rig.A, sh - 2);
        wind.hand[FAR] = Aim::at(0.1 * rig.A, sh + 2);
        wind.twist = -18;
        wind.lean = -4;
        wind.drop = 0.05;
        PoseParams push;
        push.hand[NEAR] = Aim::at(0.95 * rig.A + 6, sh + 1);
        push.hand[FAR] = Aim::at(0.95 * rig.A + 9, sh + 5);
        push.lean = 12;
        push.root = {6, 0};
        push.foot[NEAR] = Aim::at(guardFoot(rig, NEAR).x - 4, rig.ankle);
        // Copies push so the root shift and the planted near foot carry over; only the hands and
        // the lean change.
        PoseParams follow = push;
        follow.hand[NEAR] = Aim::at(0.7 * rig.A, sh - 4);
        follow.hand[FAR] = Aim::at(0.75 * rig.A, sh);
        follow.lean = 6;
        // Joins the joint lists of both hands; this list goes with the push sprite, so that frame
        // names both hands rather than one.
        std::vector<int> both = nearHand();
        for (int j : farHand()) both.push_back(j);
        // Four sprites in order: guard stance, wind-up, push and follow-through.
        out.push_back(specialMove(SPECIAL1, HIGH, "P41", 10, 9, 8,
                                  "nA3-nB4-s20l55sp10nC2-mx+48my-60m36nC8-mm15mu30jhnD4-jhnA3", "highLight",
                                  {sprite(guardStance(rig)), sprite(guardPose(rig, wind)),
                                   sprite(guardPose(rig, push), both), sprite(guardPose(rig, follow))}));
    }
    {
        // Starts from the crouch parameters and lifts the near foot by 0.3*rig.L with a -10 angle,
        // giving the launch frame after the plain crouch.
        PoseParams start = crouchParams(rig);
        start.foot[NEAR] = Aim::at(0.3 * rig.L, rig.ankle + 0.3 * rig.L);
        start.footAngle[NEAR] = -10;
        start.lean = 2;
        std::vector<SpriteSpec> s{sprite(crouchPose(rig)), sprite(guardPose(rig, start))};
        // Four spin frames turn the pelvis by 0, 90, 180 and 270 degrees, one full turn across the
        // set. Every hand and foot target is freed, so the listed joint angles alone place the
        // limbs.
        for (int k = 0; k < 4; ++k) {
            PoseParams spin;
            spin.root = {0, 6};
            spin.drop = 0.12;
            spin.joints[PELVIS] = {0, 90.0 * k, 0};
            spin.joints[HIP_F] = {0, 0, 88};
            spin.joints[KNEE_F] = {0, 0, -4};
            spin.joints[FOOT_F] = {0, 0, -80};
            spin.foot[NEAR] = Aim::free();
            spin.foot[FAR] = Aim::free();
            spin.hand[NEAR] = Aim::free();
            spin.hand[FAR] = Aim::free();
            spin.joints[HIP_B] = {0, 0, 12};
            spin.joints[KNEE_B] = {0, 0, -34};
            spin.joints[FOOT_B] = {0, 0, 30};
            spin.joints[SHOULDER_F] = {-40, 0, 60};
            spin.joints[ELBOW_F] = {0, 0, 60};
            spin.joints[SHOULDER_B] = {40, 0, 70};
            spin.joints[ELBOW_B] = {0, 0, 70};
            spin.lean = -8;
            // Each spin frame carries the near-foot joint list. With the crouch, the launch and
            // the landing frames, the move ends up with seven sprites.
            s.push_back(sprite(guardPose(rig, spin), nearFoot()));
        }
        PoseParams land = crouchParams(rig);
        land.drop = 0.1;
        s.push_back(sprite(guardPose(rig, land)));
        out.push_back(
            specialMove(SPECIAL2, HIGH, "K63", 26, 12, 10,
                        "zzA2-zzs21l50sp12B2-vx+2y-11zzaiq1k20C2-aiq2k20D2-aiq3k20E2-aiq4k20F2-d-5cgC3-"
                        "d-5cgD3-d-5cgE40-gG3-gA2",
                        "l40s02x-1D1-x-1E1-F5-E4-D3", s));
    }
    {
        // Both feet are raised and angled. The root is lifted by 8, and the foot heights include
        // the same 8.
        PoseParams start;
        start.root = {0, 8};
        start.foot[NEAR] = Aim::at(-8, 8 + rig.ankle + 0.3 * rig.L);
        start.foot[FAR] = Aim::at(12, 8 + rig.ankle + 0.42 * rig.L);
        start.footAngle = {40, 35};
        start.lean = 12;
        start.hand[NEAR] = Aim::at(-4, rig.S + 8);
        start.hand[FAR] = Aim::at(0.4 * rig.A, rig.S + 10);
        // dive starts as a copy of start, so the root lift and the hands carry over; the far foot
        // is swung out to 0.7*rig.L.
        PoseParams dive = start;
        dive.tilt = 28;
        dive.lean = 6;
        dive.foot[FAR] = Aim::at(0.7 * rig.L, 8 - 0.1 * rig.L);
        dive.footAngle[FAR] = 40;
        dive.foot[NEAR] = Aim::at(-12, 8 + rig.ankle + 0.35 * rig.L);
        MoveTemplate m =
            specialMove(AIR1, JUMPING, "K2", 22, 12, 8, "A2-s22l50sp10vx+7y+9ubcpB60", "highMedium",
                        {sprite(buildPose(rig, start)), sprite(buildPose(rig, dive), farFoot())});
        // Set on this template only, after specialMove returns; no other move in this file changes
        // posConstraint.
        m.posConstraint = 4;
        out.push_back(m);
    }
    // Three whirlwind frames at turns 0, 30 and 60. The wedges are 90 degrees apart, so a turn of
    // 90 would put them back on the turn-0 positions. The script repeats its three-frame cycle 12
    // times, and FX2 is named as the follow-up.
    out.push_back(projectileMove(
        FX1, 20, 11, 8, "unbwq1A1-vx+7" + repeated("unA2-unB2-unC2", 12), "projectile",
        {propSprite(whirlwind(0), true), propSprite(whirlwind(30), true), propSprite(whirlwind(60), true)},
        FX2));
    {
        std::vector<SpriteSpec> s;
        // Four blade frames at t 0.1, 0.4, 0.7 and 1.0. FX2 passes zeros where FX1 passes 20, 11
        // and 8, and an empty second text argument.
        for (double t : {0.1, 0.4, 0.7, 1.0}) s.push_back(propSprite(blades(t), false));
        out.push_back(projectileMove(FX2, 0, 0, 0, "A2-B2-C2-D3", "", s));
    }
    return out;
}

// f.power holds four poses in play order: coil, rise, axe, hold.
Finisher finisher12(const Rig& rig) {
    double sh = rig.S - rig.L * rig.style.drop;
    Finisher f;
    f.scrap = "P25858";
    f.destruction = "K85252";
    PoseParams coil = crouchParams(rig);
    coil.twist = -30;
    coil.hand[NEAR] = Aim::at(-0.35 * rig.A, sh - 0.34 * rig.L + 6);
    PoseParams rise;
    rise.drop = -0.1;
    rise.foot[NEAR] = Aim::at(0.2 * rig.L, rig.ankle + 0.85 * rig.L);
    rise.hand[NEAR] = Aim::at(-0.3 * rig.A, sh + 10);
    rise.hand[FAR] = Aim::at(0.2 * rig.A, rig.S + 0.8 * rig.A);
    rise.tilt = -10;
    PoseParams axe;
    axe.drop = 0.1;
    axe.foot[NEAR] = Aim::at(0.8 * rig.L, rig.ankle + 0.5 * rig.L);
    axe.footAngle[NEAR] = 30;
    axe.lean = 16;
    axe.hand[FAR] = Aim::at(0.1 * rig.A, sh);
    // hold copies axe and brings the near foot down to ankle height at 0.75*rig.L; it keeps the
    // drop, lean and far hand of axe.
    PoseParams hold = axe;
    hold.foot[NEAR] = Aim::at(0.75 * rig.L, rig.ankle);
    hold.nod = -6;
    f.power = {guardPose(rig, coil), guardPose(rig, rise), guardPose(rig, axe), guardPose(rig, hold)};
    return f;
}

}  // namespace

// Gathers the model, the tuning tables and the move and finisher generators into one definition.
// specials12 and finisher12 are stored here, not called, so they run later with whatever Rig they
// are given.
RobotDefinition robot12() {
    RobotDefinition d;
    d.id = 12;
    d.name = "robot 12";
    d.model = model12();
    d.style = {0.42, 0.16, 4, 0.8, -0.1, -0.2, -0.36, 1};
    d.stats = {190, 12800, 5, 4.3, -14.8, 0.84};
    d.colors = {Rgb{140, 150, 160}, Rgb{255, 235, 120}, Rgb{40, 170, 120}};
    d.sounds = {{20, 46}, {21, 47}, {22, 53}};
    // AIR1 is named in specialNames but appears neither here nor in computerRoles.
    d.links = {SPECIAL1, SPECIAL2};
    d.specials = specials12;
    d.finisher = finisher12;
    d.specialNames = {{SPECIAL1, "GALE PALM"}, {SPECIAL2, "CYCLONE KICK"}, {AIR1, "FALCON DIVE"}};
    // SPECIAL2 appears twice in this list.
    d.computerRoles = {SPECIAL1, SPECIAL2, SPECIAL2};
    return d;
}

}  // namespace kst::gen
