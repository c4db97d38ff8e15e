// Robot 14: a tall, slender marksman in lavender plate with magenta lights and an arm cannon.
#include "gen/authoring.h"
#include "gen/builtin_robots.h"
#include "gen/move_templates.h"
#include "gen/pose_library.h"

namespace kst::gen {
namespace {

// File-local palette with internal linkage, so it shares names with the other robot files without
// clashing.
const Material kPlate = mat(2, 0);
const Material kPlateLight = mat(2, 0.12);
const Material kPlateDark = mat(2, -0.35);
const Material kTrim = mat(0, -0.05);
const Material kTrimDark = mat(0, -0.35);
const Material kAccent = mat(1, 0.05, 0.7);
const Material kGlow = mat(1, 0.3, 0.5, true);

// The back elbow takes the unmirrored elbowFar list. The shoulders, hands and legs on the back
// side are mirrored from the front.
Model model14() {
    std::array<std::vector<Part>, kJointCount> p;
    p[PELVIS] = {
        part(prism(3.2, 5.4, 4.6, 6, 1.5), {0, -1, 0}, kTrimDark),
        part(wedge(3, 4.5, 2.4, 0, 0.5), {3.4, -3, 0}, kPlate, Vec3{0, 0, 180}),
    };
    p[SPINE] = {
        part(rcone(5.5, 3.8, 5.2), {0, 3, 0}, kPlateDark),
        part(ellipsoid(1.4, 2.2, 1.2), {4.6, 3, 0}, kGlow),
    };
    p[CHEST] = {
        part(prism(6.5, 5.5, 8, 6, 1.35), {0, 5, 0}, kPlate),
        part(wedge(3, 5.4, 6, 2, 0.5), {6, 6, 0}, kPlateLight, Vec3{0, 0, -90}),
        part(wedge(3, 8, 0.8, -6, 0.3), {-6, 13, 6}, kAccent, Vec3{0, 0, 30}),
        part(wedge(3, 8, 0.8, -6, 0.3), {-6, 13, -6}, kAccent, Vec3{0, 0, 30}),
        part(prism(1.6, 4.4, 3.6, 8), {0, 12.6, 0}, kTrimDark),
    };
    p[HEAD] = {
        part(prism(2.2, 2.2, 2), {0, -1.2, 0}, kTrimDark),
        part(tbox(3.6, 5.4, 3.8, 0.7, 1.4), {0.8, 4.8, 0}, kPlate),
        part(rbox(1, 2, 3.2, 0.3), {4.6, 4.6, 0}, kTrimDark),
        part(ellipsoid(0.8, 1.2, 1), {5.4, 5.4, 1.6}, kGlow),
        part(capsule(5, 0.5), {-2, 13, 0}, kAccent, Vec3{0, 0, 20}),
        part(ellipsoid(1, 1, 1), {-3.8, 18, 0}, kGlow),
    };
    std::vector<Part> shoulder = {
        jointCap(3.2, 2.6, {0, 0, 0.6}, kTrimDark),
        part(wedge(4.5, 3, 3.6, -3, 0.8), {0, 2.6, 1}, kPlate),
        limbSegment(2.5, 14.5, 2.5, 2.2, kTrim, 6),
    };
    std::vector<Part> elbowNear = {
        jointCap(2.8, 2.8, {0, 0, 0.4}, kTrimDark),
        limbSegment(2, 13, 2.6, 3.2, kPlate, 6),
        part(rbox(0.8, 3.5, 2, 0.4), {3.2, -8, 0}, kAccent),
    };
    // This list never goes through mirrored, so the cap z offset is written as -0.4. Its last
    // cylinder sits at y -15.5, just above the y -16 where the specials attach a glow to this
    // joint.
    std::vector<Part> elbowFar = {
        jointCap(2.8, 2.8, {0, 0, -0.4}, kTrimDark),
        part(cylinder(6.5, 3.6, 0.8), {0, -8, 0}, kPlate),
        part(cylinder(1, 4.2, 0.4), {0, -3, 0}, kAccent),
        part(cylinder(2, 1.6, 0.4), {0, -15.5, 0}, kTrimDark),
    };
    std::vector<Part> hand = {
        part(rbox(2.2, 2.8, 2.4, 1), {0.5, -2.8, 0}, kTrim),
        part(rbox(0.8, 2, 2, 0.4), {3, -2.4, 0}, kAccent),
    };
    std::vector<Part> hip = {
        jointCap(3.4, 2.6, {0, 0, 0.8}, kTrimDark),
        limbSegment(2, 22.5, 4.4, 3.2, kPlate, 6),
        part(rbox(1, 5, 2.6, 0.5), {3.8, -8, 0}, kPlateLight),
    };
    std::vector<Part> knee = {
        jointCap(3, 3, {0.2, 0, 0.4}, kAccent),
        part(wedge(2.4, 4, 2.6, 2, 0.4), {2.6, -1, 0}, kPlateLight, Vec3{0, 0, -90}),
        limbSegment(2.5, 21, 3.4, 2.6, kPlate, 6),
        part(rbox(0.8, 6, 2.2, 0.4), {3.4, -12, 0}, kAccent),
    };
    std::vector<Part> foot = {
        part(cylinder(1.8, 2.2, 0.6), {0, 0, 0}, kTrimDark, Vec3{90, 0, 0}),
        part(wedge(6, 1.6, 2.8, 4, 0.6), {2.6, -2.8, 0}, kTrim),
        part(cone(2.5, 1.2, 2.4), {-1.6, -2.2, 0}, kPlateDark, Vec3{0, 0, 90}),
    };
    p[SHOULDER_F] = shoulder;
    p[ELBOW_F] = elbowNear;
    p[HAND_F] = hand;
    p[HIP_F] = hip;
    p[KNEE_F] = knee;
    p[FOOT_F] = foot;
    p[SHOULDER_B] = mirrored(shoulder);
    p[ELBOW_B] = elbowFar;
    p[HAND_B] = mirrored(hand);
    p[HIP_B] = mirrored(hip);
    p[KNEE_B] = mirrored(knee);
    p[FOOT_B] = mirrored(foot);
    return buildModel("robot 14", 57, 5, -38, {11, 12, 13.5, 9, 11.5, 17, 17, 6, 25, 25}, std::move(p));
}

// One beam frame laid along x by a 90-degree roll: an outer capsule sized from length/2, a thinner
// core sized from length/2 - 1, and a tip ellipsoid at length/2 + 1. For beam(16) the tip sits at
// x 9; for beam(18) it sits at 10.
std::vector<Prop> beam(double length) {
    Material core = effectMat("purple", 0.4, 0.5, true);
    return {
        {capsule(length / 2, 2.4), {0, 0, 0}, {0, 0, 90}, effectMat("purple", 0, 0.9)},
        {capsule(length / 2 - 1, 1.2), {1, 0, 1}, {0, 0, 90}, core},
        {ellipsoid(4.2), {length / 2 + 1, 0, 0}, {0, 0, 0}, effectMat("purple", 0.2, 0.9)},
    };
}

// One burst frame for progress t. The central sphere radius 7*(1-t)+1 shrinks from 8 at t 0 to 1
// at t 1, and six capsules sit at 60-degree steps.
std::vector<Prop> burst(double t) {
    std::vector<Prop> out{
        {ellipsoid(7 * (1 - t) + 1), {0, 0, 0}, {0, 0, 0}, effectMat("purple", 0.3, 0.8, true)}};
    for (int i = 0; i < 6; ++i) {
        double a = 60.0 * i;
        // The spokes move from radius 5 to 19, while the length term 2+3*(1-t) shrinks from 5 to
        // 2. Each spoke is rolled by a-90.
        double d = 5 + 14 * t;
        out.push_back({capsule(2 + 3 * (1 - t), 0.7),
                       {fdlibm::cos(radians(a)) * d, fdlibm::sin(radians(a)) * d, 0},
                       {0, 0, a - 90},
                       effectMat("purple", 0.1, 0.8)});
    }
    return out;
}

// Builds three specials, then the FX1 beam and the FX2 burst that FX1 names as its follow-up.
std::vector<MoveTemplate> specials14(const Rig& rig) {
    std::vector<MoveTemplate> out;
    double sh = rig.S - rig.L * rig.style.drop;
    {
        PoseParams aim;
        aim.hand[FAR] = Aim::at(0.95 * rig.A + 2, sh + 2);
        aim.hand[NEAR] = Aim::at(0.5 * rig.A, sh - 4);
        aim.twist = -16;
        // Hangs a glowing part on the back elbow at y -16, just past the end cylinder of elbowFar.
        aim.attach.push_back({ELBOW_B, part(ellipsoid(3.6), {0, -16, 0}, mat(1, 0.4, 0.5, true))});
        PoseParams fire = aim;
        // fire starts from aim but clears attach, so the glow shows only in the aim frame.
        fire.attach.clear();
        fire.hand[FAR] = Aim::at(0.95 * rig.A + 4, sh + 3);
        fire.lean = -6;
        fire.root = {-3, 0};
        PoseParams recover;
        recover.hand[FAR] = Aim::at(0.7 * rig.A, sh - 2);
        recover.lean = -2;
        out.push_back(
            specialMove(SPECIAL1, HIGH, "P63", 8, 9, 8,
                        "nA2-nB5-s20l50sp10nC2-mx+58my-66m36nC6-mm15mu26jhnD4-jhnA3", "highLight",
                        {sprite(guardStance(rig)), sprite(guardPose(rig, aim)),
                         sprite(guardPose(rig, fire), farHand()), sprite(guardPose(rig, recover))}));
    }
    {
        PoseParams hunch = crouchParams(rig);
        hunch.drop = 0.05;
        hunch.lean = 16;
        hunch.nod = 14;
        // Has only two sprites, a hunched crouch and a guard stance, and passes 0, 0 and 4 where
        // the other specials pass larger values.
        MoveTemplate m =
            specialMove(SPECIAL2, MEDIUM, "K41", 0, 0, 4,
                        "A1-bf230s21l50sp15zzA2-bf190zzA2-bf140zzA2-bf100zzA2-bf60zzA2-bf30zzA2-atZ2-"
                        "bf30s21l50sp15zzA2-bf80A2-bf140A2-bf190jhA2-bf230jhA2-jhB3",
                        "", {sprite(guardPose(rig, hunch)), sprite(guardStance(rig))});
        out.push_back(m);
    }
    {
        // Captures rig and sh by reference and returns a guard pose for progress t in 0 to 1. The
        // far foot moves linearly from (0.3*rig.L, rig.ankle+0.5*rig.L) to (1.05*rig.L,
        // 0.75*rig.H). At t 0.6 the root lifts by 8.4, the far foot angle is -12, the tilt is -9.6
        // and the lean is -4.8.
        auto flying = [&](double t) {
            PoseParams p;
            p.root = {0, 6 + 4 * t};
            p.foot[FAR] =
                Aim::at(lerp(0.3 * rig.L, 1.05 * rig.L, t), lerp(rig.ankle + 0.5 * rig.L, 0.75 * rig.H, t));
            p.footAngle[FAR] = -20 * t;
            p.foot[NEAR] = Aim::at(-0.2 * rig.L, rig.ankle + 14 + 6 * t);
            p.footAngle[NEAR] = 40;
            p.tilt = -16 * t;
            p.lean = -8 * t;
            p.hand[FAR] = Aim::at(-0.1 * rig.A, sh + 8);
            p.hand[NEAR] = Aim::at(-0.35 * rig.A, sh + 4);
            return guardPose(rig, p);
        };
        // Sprites in order: stance, flying at 0, 0.6 and 1 (the last two with the far-foot list),
        // then a guard stance at 0.05.
        out.push_back(
            specialMove(SPECIAL3, MEDIUM, "K63", 26, 12, 10,
                        "A2-ubs22l50sp10B2-ubx+11C2-ubx+11cpD2-ubx+6cpD4-nE3-nA3", "knockdown",
                        {sprite(guardStance(rig)), sprite(flying(0)), sprite(flying(0.6), farFoot()),
                         sprite(flying(1), farFoot()), sprite(guardStance(rig, 0.05))}));
    }
    // Two beam frames, 16 and 18 long. The script repeats its two-frame cycle 12 times.
    out.push_back(projectileMove(FX1, 18, 10, 8, "unbwq1A1-vx+12" + repeated("unA2-unB2", 12), "projectile",
                                 {propSprite(beam(16), true), propSprite(beam(18), true)}, FX2));
    {
        std::vector<SpriteSpec> s;
        // Burst frames at t 0, 0.35, 0.7 and 1.0.
        for (double t : {0.0, 0.35, 0.7, 1.0}) s.push_back(propSprite(burst(t), false));
        out.push_back(projectileMove(FX2, 0, 0, 0, "A2-B2-C2-D2", "", s));
    }
    return out;
}

// f.power holds four poses in play order: charge, level, blast, pose.
Finisher finisher14(const Rig& rig) {
    double sh = rig.S - rig.L * rig.style.drop;
    Finisher f;
    f.scrap = "P85852";
    f.destruction = "K25258";
    PoseParams charge;
    charge.hand[FAR] = Aim::at(0.1 * rig.A, rig.S + 0.8 * rig.A);
    charge.lean = -8;
    // Same joint and offset as the special's glow, but with size 4.5 instead of 3.6.
    charge.attach.push_back({ELBOW_B, part(ellipsoid(4.5), {0, -16, 0}, mat(1, 0.4, 0.5, true))});
    PoseParams level;
    level.hand[FAR] = Aim::at(0.95 * rig.A + 4, sh - 10);
    level.hand[NEAR] = Aim::at(0.6 * rig.A, sh - 12);
    level.drop = 0.08;
    // level copies the glow from charge, so it shows for two frames; blast copies level and then
    // clears it.
    level.attach = charge.attach;
    PoseParams blast = level;
    blast.attach.clear();
    blast.root = {-4, 0};
    blast.lean = -10;
    PoseParams pose;
    pose.hand[FAR] = Aim::at(0.2 * rig.A, sh + 12);
    pose.hand[NEAR] = Aim::at(-0.2 * rig.A, sh - 10);
    pose.lean = -4;
    pose.nod = -8;
    f.power = {guardPose(rig, charge), guardPose(rig, level), guardPose(rig, blast), guardPose(rig, pose)};
    return f;
}

}  // namespace

// Stores specials14 and finisher14 uncalled, to run later with a Rig.
RobotDefinition robot14() {
    RobotDefinition d;
    d.id = 14;
    d.name = "robot 14";
    d.model = model14();
    d.style = {0.4, 0.14, 3, 0.82, -0.06, -0.22, -0.3, 0.8};
    d.stats = {200, 13440, 4.7, 4.1, -13.8, 0.95};
    d.colors = {Rgb{60, 60, 80}, Rgb{255, 60, 200}, Rgb{150, 150, 200}};
    d.sounds = {{20, 49}, {21, 42}, {22, 43}};
    d.links = {SPECIAL1, SPECIAL3};
    d.specials = specials14;
    d.finisher = finisher14;
    d.specialNames = {{SPECIAL1, "PHASE BEAM"}, {SPECIAL2, "BLINK STEP"}, {SPECIAL3, "COMET KICK"}};
    // The third role is 0 rather than a special constant.
    d.computerRoles = {SPECIAL1, SPECIAL3, 0};
    return d;
}

}  // namespace kst::gen
