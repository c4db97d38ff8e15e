// Robot 13: a hunched, heavy mining robot with a drill on the near arm and a claw on the far one.
#include "gen/authoring.h"
#include "gen/builtin_robots.h"
#include "gen/move_templates.h"
#include "gen/pose_library.h"

namespace kst::gen {
namespace {

// Same palette as the other robot files except kGlow, whose first argument is 2 here instead of 1.
// Internal linkage keeps these names file-local.
const Material kPlate = mat(2, 0);
const Material kPlateLight = mat(2, 0.12);
const Material kPlateDark = mat(2, -0.35);
const Material kTrim = mat(0, -0.05);
const Material kTrimDark = mat(0, -0.35);
const Material kAccent = mat(1, 0.05, 0.7);
const Material kGlow = mat(2, 0.3, 0.5, true);

// Uses the same per-joint layout as the other robots, but the two arms differ. The back elbow and
// hand take their own part lists rather than mirrored copies of the front ones.
Model model13() {
    std::array<std::vector<Part>, kJointCount> p;
    p[PELVIS] = {
        part(rbox(6, 4, 8.5, 1.6), {0, -1, 0}, kTrimDark),
        part(tbox(6.4, 2.2, 9.4, 1.05, 1), {0, 3, 0}, kAccent),
    };
    p[SPINE] = {
        part(cylinder(5, 6.5, 1.5), {0, 3, 0}, kTrim),
        part(rbox(2, 3.6, 5, 0.8), {5.4, 3, 0}, kTrimDark),
    };
    p[CHEST] = {
        part(ellipsoid(10.5, 9.5, 12), {0, 6, 0}, kAccent),
        part(tbox(3, 6.5, 8, 0.85, 1.2), {7.6, 5, 0}, kPlate),
        part(ellipsoid(2.4, 2.4, 2), {10.2, 6.5, 0}, kGlow),
        part(cylinder(6, 1.8, 0.5), {-9, 14, 5}, kTrimDark, Vec3{0, 0, 18}),
        part(cylinder(6, 1.8, 0.5), {-9, 14, -5}, kTrimDark, Vec3{0, 0, 18}),
        part(rbox(4, 6, 9, 1.4), {-8, 4, 0}, kPlateDark),
    };
    p[HEAD] = {
        part(prism(2, 3, 2.6), {0, -2.5, 0}, kTrimDark),
        part(rbox(4.6, 3.8, 4.4, 1.8), {1.6, 2.4, 0}, kAccent),
        part(cylinder(1.2, 2.4, 0.4), {6.6, 2.6, 0}, kGlow, Vec3{0, 0, 90}),
        part(cylinder(1.4, 3.2, 0.6), {5.8, 2.6, 0}, kTrimDark, Vec3{0, 0, 90}),
        part(rbox(3.6, 1, 5, 0.6), {1.2, 7, 0}, kPlate),
        part(capsule(2.4, 0.6), {-2, 9.5, 3}, kTrim),
    };
    std::vector<Part> shoulder = {
        jointCap(4.4, 3.2, {0, 0, 1}, kTrimDark),
        part(tbox(6.5, 4, 6.5, 0.7, 1.6), {0, 2.4, 2}, kPlate),
        limbSegment(3, 13, 4.2, 3.6, kTrim, 6),
    };
    std::vector<Part> elbowNear = {
        jointCap(4, 3.4, {0, 0, 0.6}, kTrimDark),
        part(cylinder(5.5, 4.6, 1), {0, -7, 0}, kPlate),
        part(cylinder(0.9, 5.2, 0.4), {0, -12, 0}, kAccent),
    };
    std::vector<Part> handNear = {
        part(cylinder(1.4, 4, 0.6), {0, -1.6, 0}, kTrimDark),
        part(cone(6, 3.8, 0.3), {0, -9, 0}, kTrim, Vec3{0, 0, 180}),
        part(cylinder(0.5, 3.4, 0.3), {0, -5.6, 0}, kAccent),
        part(cylinder(0.5, 2.4, 0.3), {0, -9, 0}, kAccent),
    };
    // This list never goes through mirrored, so its cap z offset is written as -0.6, the negative
    // of the near elbow's 0.6.
    std::vector<Part> elbowFar = {
        jointCap(4, 3.4, {0, 0, -0.6}, kTrimDark),
        part(tbox(4.2, 6.5, 4.4, 1.2, 1.2), {0.6, -7.5, 0}, kPlate),
    };
    std::vector<Part> handFar = {
        part(rbox(3.2, 2.2, 3.4, 1), {0.4, -1.8, 0}, kTrimDark),
        part(wedge(1.6, 4.5, 1.1, 1.8, 0.4), {2.6, -7.5, 1.8}, kAccent, Vec3{0, 0, 170}),
        part(wedge(1.6, 4.5, 1.1, 1.8, 0.4), {2.6, -7.5, -1.8}, kAccent, Vec3{0, 0, 170}),
        part(wedge(1.4, 3.8, 1.1, -1.6, 0.4), {-2.4, -6.5, 0}, kAccent, Vec3{0, 0, 190}),
    };
    std::vector<Part> hip = {
        jointCap(4.6, 3, {0, 0, 1.2}, kTrimDark),
        limbSegment(2, 20, 5.4, 4.8, kPlate, 8),
    };
    std::vector<Part> knee = {
        jointCap(4.4, 3.4, {0.4, 0, 0.5}, kAccent),
        limbSegment(2, 19, 4.4, 5.2, kPlate, 8),
        part(rbox(1.4, 5, 3.6, 0.6), {5, -11, 0}, kTrimDark),
    };
    std::vector<Part> foot = {
        part(cylinder(2.6, 3.4, 0.8), {0, 0, 0}, kTrimDark, Vec3{90, 0, 0}),
        part(rbox(7, 2, 5, 1), {2.2, -3, 0}, kTrim),
        part(rbox(2, 1.4, 4.6, 0.6), {8.2, -3.6, 0}, kAccent),
    };
    p[SHOULDER_F] = shoulder;
    p[ELBOW_F] = elbowNear;
    p[HAND_F] = handNear;
    p[HIP_F] = hip;
    p[KNEE_F] = knee;
    p[FOOT_F] = foot;
    p[SHOULDER_B] = mirrored(shoulder);
    // The back arm slots take the far-side lists directly, while the shoulder and legs are still
    // mirrored.
    p[ELBOW_B] = elbowFar;
    p[HAND_B] = handFar;
    p[HIP_B] = mirrored(hip);
    p[KNEE_B] = mirrored(knee);
    p[FOOT_B] = mirrored(foot);
    // p is moved in; it is not used after this call.
    return buildModel("robot 13", 53, 6, -38, {9, 12, 12, 9.5, 13.5, 15, 15, 7, 23, 22}, std::move(p));
}

// One drill frame laid along x, from the tip at 6 to the flame cone at -10. Every piece is rolled
// about x by turn, so the frames at 0, 40 and 80 show it turning.
std::vector<Prop> flyingDrill(double turn) {
    // steel and fire are built once and shared by two props each; each gold ring gets its own
    // effectMat call.
    Material steel = effectMat("steel", 0.1, 0.9);
    Material fire = effectMat("fire", 0.2, 0.5, true);
    return {
        {cone(8, 0.3, 5), {6, 0, 0}, {turn, 0, -90}, steel},
        {cylinder(1, 5.8, 0.4), {-1, 0, 0}, {turn, 0, 90}, effectMat("gold", 0.1, 0.9)},
        {cylinder(1, 4.6, 0.4), {4, 0, 0}, {turn, 0, 90}, effectMat("gold", 0.1, 0.9)},
        {cylinder(3, 3.6, 0.6), {-5, 0, 0}, {turn, 0, 90}, steel},
        {cone(3, 3, 0.4), {-10, 0, 0}, {turn, 0, 90}, fire},
    };
}

// One spark-burst frame for progress t: eight capsules at 45-degree steps, starting 15 degrees off
// the axis.
std::vector<Prop> sparks(double t) {
    std::vector<Prop> out;
    for (int i = 0; i < 8; ++i) {
        double a = radians(45.0 * i + 15);
        // d is 5.2 at t 0.1 and 25 at t 1.0, and the capsule length goes from 1.35 to 2.7 over the
        // same range. The orientation depends only on i, and the tone falls from 0.25 to -0.2.
        double d = 3 + 22 * t;
        out.push_back({capsule(1.2 + 1.5 * t, 0.8),
                       {fdlibm::cos(a) * d, fdlibm::sin(a) * d, 0},
                       {0, 0, 45.0 * i - 75},
                       effectMat("fire", 0.3 - 0.5 * t, 0.5, true)});
    }
    return out;
}

// Builds three ground specials, then the FX1 projectile and the FX2 move it names as its
// follow-up.
std::vector<MoveTemplate> specials13(const Rig& rig) {
    std::vector<MoveTemplate> out;
    // Shared reference height for the hand targets below.
    double sh = rig.S - rig.L * rig.style.drop;
    {
        PoseParams wind;
        wind.hand[NEAR] = Aim::at(-0.3 * rig.A, sh - 6);
        wind.twist = -20;
        wind.drop = 0.06;
        std::vector<SpriteSpec> s{sprite(guardStance(rig)), sprite(guardPose(rig, wind))};
        // Three lunge frames. The near foot x steps back from its guard position by 0, 2 and 4,
        // while the front hand joint turns 0, 40 and 80 degrees about y.
        for (int k = 0; k < 3; ++k) {
            PoseParams lunge;
            // The reach goes past 0.95*rig.A by 0.8*rig.L*rig.style.stance, so a larger stance
            // value pushes the hand further out.
            lunge.hand[NEAR] = Aim::at(0.95 * rig.A + 0.8 * rig.L * rig.style.stance, sh - 2);
            lunge.twist = 24;
            lunge.lean = 8;
            lunge.root = {5, 0};
            lunge.foot[NEAR] = Aim::at(guardFoot(rig, NEAR).x - 2.0 * k, rig.ankle);
            lunge.joints[HAND_F] = {0, 40.0 * k, 0};
            s.push_back(sprite(guardPose(rig, lunge), nearHand()));
        }
        // Closes with a guard stance at 0.05, for six sprites: stance, wind-up, three lunges and
        // recovery.
        s.push_back(sprite(guardStance(rig, 0.05)));
        out.push_back(
            specialMove(SPECIAL1, MEDIUM, "P63", 9, 8, 10,
                        "A3-B3-s20l55sp10x+8C2-x+9q1cpD2-x+9q2cpE2-x+9q3cpC2-x+8q4cpD2-x+6q5cpE2-x+3nF4-"
                        "nA4",
                        "sp13s2l30sf4D1-E2-D1", s));
    }
    {
        // Opens with two uppercut frames at 0 and 0.5, followed by three spin frames, a landing
        // and a rise, for seven sprites in all.
        std::vector<SpriteSpec> s{sprite(uppercutPose(rig, 0)), sprite(uppercutPose(rig, 0.5))};
        for (int k = 0; k < 3; ++k) {
            PoseParams spin;
            spin.root = {0, 10};
            spin.drop = -0.05;
            // A pelvis yaw of 0, 120 and 240 degrees spreads one full turn over the three frames.
            spin.joints[PELVIS] = {0, 120.0 * k, 0};
            // Joint angles, not targets: the limbs must stay sane seen from any side.
            spin.foot[NEAR] = Aim::free();
            spin.foot[FAR] = Aim::free();
            spin.hand[NEAR] = Aim::free();
            spin.hand[FAR] = Aim::free();
            spin.joints[SHOULDER_F] = {0, 0, 168};
            spin.joints[ELBOW_F] = {0, 0, 6};
            spin.joints[SHOULDER_B] = {0, 0, 30};
            spin.joints[ELBOW_B] = {0, 0, 70};
            spin.joints[HIP_F] = {0, 0, 24};
            spin.joints[KNEE_F] = {0, 0, -40};
            spin.joints[FOOT_F] = {0, 0, 20};
            spin.joints[HIP_B] = {0, 0, 6};
            spin.joints[KNEE_B] = {0, 0, -22};
            spin.joints[FOOT_B] = {0, 0, 20};
            spin.lean = -6;
            s.push_back(sprite(guardPose(rig, spin), nearHand()));
        }
        // Both frames start from the crouch parameters; landing drops deeper (0.24) than rise
        // (0.1).
        PoseParams landing = crouchParams(rig);
        landing.drop = 0.24;
        s.push_back(sprite(guardPose(rig, landing)));
        PoseParams rise = crouchParams(rig);
        rise.drop = 0.1;
        s.push_back(sprite(guardPose(rig, rise)));
        out.push_back(
            specialMove(SPECIAL2, HIGH, "P326", 26, 12, 12,
                        "zzA3-zzs21l50sp11B2-vx+1y-12zzaiq1k30C2-aiq2k30D2-aiq3k30E2-aiq4k30C2-d-5cgD3-"
                        "d-5cgE3-d-5cgF40-gG3-gA2",
                        "l40s02x-1D1-x-1E1-F5-E4-D3", s));
    }
    {
        // Three poses: wind, thrust and follow. follow copies thrust to keep its root shift and
        // lean, then lowers the hand and eases the twist from 28 to 10.
        PoseParams wind;
        wind.hand[NEAR] = Aim::at(-0.25 * rig.A, sh);
        wind.twist = -24;
        wind.lean = -4;
        PoseParams thrust;
        thrust.hand[NEAR] = Aim::at(0.95 * rig.A + 8, sh + 2);
        thrust.twist = 28;
        thrust.lean = 10;
        thrust.root = {4, 0};
        PoseParams follow = thrust;
        follow.hand[NEAR] = Aim::at(0.6 * rig.A, sh - 6);
        follow.twist = 10;
        out.push_back(
            specialMove(SPECIAL3, HIGH, "P41", 10, 9, 8,
                        "nA3-nB5-s22l60sp10nC2-mx+58my-62m36nC8-mm17mu36jhnD4-jhnA3", "highLight",
                        {sprite(guardStance(rig)), sprite(guardPose(rig, wind)),
                         sprite(guardPose(rig, thrust), nearHand()), sprite(guardPose(rig, follow))}));
    }
    // Three drill frames, each turned 40 degrees further than the last. The script repeats its
    // cycle 10 times, and FX2 follows.
    out.push_back(projectileMove(FX1, 24, 12, 8, "unbwq1A1-vx+9" + repeated("unA2-unB2-unC2", 10),
                                 "projectile",
                                 {propSprite(flyingDrill(0), true), propSprite(flyingDrill(40), true),
                                  propSprite(flyingDrill(80), true)},
                                 FX2));
    {
        std::vector<SpriteSpec> s;
        // Four spark frames at t 0.1, 0.4, 0.7 and 1.0.
        for (double t : {0.1, 0.4, 0.7, 1.0}) s.push_back(propSprite(sparks(t), false));
        out.push_back(projectileMove(FX2, 0, 0, 0, "A2-B2-C2-D3", "", s));
    }
    return out;
}

// f.power holds four poses in play order: brace, bore, bore2, roar.
Finisher finisher13(const Rig& rig) {
    double sh = rig.S - rig.L * rig.style.drop;
    Finisher f;
    f.scrap = "P65454";
    f.destruction = "K45656";
    PoseParams brace;
    brace.drop = 0.12;
    brace.hand[NEAR] = Aim::at(-0.3 * rig.A, sh - 8);
    brace.twist = -28;
    PoseParams bore;
    bore.hand[NEAR] = Aim::at(0.95 * rig.A + 6, sh - 14);
    bore.lean = 20;
    bore.drop = 0.1;
    bore.root = {6, 0};
    bore.joints[HAND_F] = {0, 60, 0};
    // bore2 copies bore, resets the front hand joint from 60 degrees to 0, and moves the hand
    // target 2 further out and 4 lower.
    PoseParams bore2 = bore;
    bore2.joints[HAND_F] = {0, 0, 0};
    bore2.hand[NEAR] = Aim::at(0.95 * rig.A + 8, sh - 18);
    PoseParams roar;
    roar.hand[NEAR] = Aim::at(0.2 * rig.A, rig.S + 0.8 * rig.A);
    roar.hand[FAR] = Aim::at(0.5 * rig.A, rig.S + 0.6 * rig.A);
    roar.lean = -14;
    roar.nod = -12;
    f.power = {guardPose(rig, brace), guardPose(rig, bore), guardPose(rig, bore2), guardPose(rig, roar)};
    return f;
}

}  // namespace

// Stores specials13 and finisher13 uncalled, so they run later with a Rig.
RobotDefinition robot13() {
    RobotDefinition d;
    d.id = 13;
    d.name = "robot 13";
    d.model = model13();
    d.style = {0.44, 0.19, 11, 0.78, -0.24, -0.02, -0.5, 1.2};
    d.stats = {210, 14080, 4.2, 3.5, -13, 1};
    d.colors = {Rgb{90, 90, 100}, Rgb{235, 235, 235}, Rgb{240, 170, 30}};
    d.sounds = {{20, 58}, {21, 53}, {22, 62}};
    d.links = {SPECIAL3, SPECIAL2};
    d.specials = specials13;
    d.finisher = finisher13;
    d.specialNames = {{SPECIAL1, "DRILL RUSH"}, {SPECIAL2, "AUGER SPIN"}, {SPECIAL3, "BORE SHOT"}};
    // Each of the three specials appears exactly once, with SPECIAL3 first.
    d.computerRoles = {SPECIAL3, SPECIAL1, SPECIAL2};
    return d;
}

}  // namespace kst::gen
