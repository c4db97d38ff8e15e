/*
 * Builds the move templates every generated robot gets, each pairing an id and category with a
 * move string, an animation string and sprites drawn from poses of the rig. move() sets the shared
 * fields; attack() and specialMove() add damage, block stun, points and a footer on top of it, and
 * projectileMove() builds on specialMove(). frames() samples a pose function at chosen t values
 * and tags only the listed frames with hitting joints. Footers come from the named reaction table.
 * moveTemplates gathers the groups, adding specials and finisher moves only when the definition
 * provides them.
 */
#include "gen/move_templates.h"

#include <array>

#include "core/error.h"
#include "core/numbers.h"
#include "gen/pose_library.h"

namespace kst::gen {
namespace {

// One entry of the reaction table: the name callers pass and the text copied into a footer.
struct NamedReaction {
    std::string_view name;
    std::string_view text;
};

// Both lookups below scan this table linearly and take the first matching name; the texts are
// copied verbatim.
constexpr std::array<NamedReaction, 12> kReactions{{
    {"highLight", "sp13s1l20sf0A1-B4-A3"},
    {"highMedium", "sp13s1l33sf-6A1-B1-C4-B3-A2"},
    {"highHeavy", "sp13s1l52bl5sf-16A1-B1-C5-B4-A2"},
    {"midLight", "sp13s2l20sf0D1-E4-D3"},
    {"midMedium", "sp13s2l33sf-6D1-E1-F4-E3-D2"},
    {"lowLight", "sp13s3l20sf0D1-E4-D3"},
    {"lowMedium", "sp13s3l33sf-6D1-E1-F4-E3-D2"},
    {"launch", "vx-6y-9s01l60bl6A1-B2-C3-L5-M400"},
    {"sweep", "vx-5y-9s3l55sp13D1-E2-F2-L5-M500"},
    {"air", "sp13s1l37sf-8A1-B1-C4-B3-A2"},
    {"projectile", "s01l50A1-sw20B1-C5-B4-A2"},
    {"knockdown", "vx-8y-8s01l60bl5A1-B2-C3-L5-M300"},
}};

// Shared base for every builder: sets only id, category, move string, animation and sprites, so
// damage, footer and the other fields keep MoveTemplate's defaults until a caller sets them.
MoveTemplate move(int id, int category, std::string moveString, std::string anim,
                  std::vector<SpriteSpec> sprites) {
    MoveTemplate m;
    m.id = id;
    m.category = category;
    m.moveString = std::move(moveString);
    m.anim = std::move(anim);
    m.sprites = std::move(sprites);
    return m;
}

// The footer must name an entry of kReactions: an unknown name throws Error from reactionString
// instead of being kept as literal text, unlike specialMove.
MoveTemplate attack(int id, int category, std::string moveString, int damage, int blockStun, int points,
                    std::string anim, std::string_view footer, std::vector<SpriteSpec> sprites) {
    MoveTemplate m = move(id, category, std::move(moveString), std::move(anim), std::move(sprites));
    m.damage = damage;
    m.blockStun = blockStun;
    m.points = points;
    m.footer = std::string(reactionString(footer));
    return m;
}

// Frames of a pose function at the given t values; frames listed in `hitting` get the hit joints.
template <class F>
std::vector<SpriteSpec> frames(F&& poseAt, std::initializer_list<double> ts, std::vector<int> hitJoints,
                               std::initializer_list<int> hitting) {
    std::vector<SpriteSpec> out;
    int i = 0;
    for (double t : ts) {
        bool hits = false;
        // hitting holds 0-based positions within ts; an index out of range is never matched and a
        // duplicate adds nothing. For ts {0, -0.2, 0.55, 1} with hitting {2, 3}, the frames
        // sampled at 0.55 and 1 get hitJoints.
        for (int h : hitting) hits = hits || h == i;
        // The conditional yields a separate vector, so the same hitJoints list serves every
        // hitting frame.
        out.push_back(sprite(poseAt(t), hits ? hitJoints : std::vector<int>{}));
        ++i;
    }
    return out;
}

}  // namespace

// Strict lookup: throws Error on any name not in the table, which is why attack() rejects unknown
// footers.
std::string_view reactionString(std::string_view name) {
    for (const NamedReaction& r : kReactions) {
        if (r.name == name) return r.text;
    }
    throw Error("unknown reaction string " + std::string(name));
}

namespace {
// Lenient lookup: a known name becomes its reaction text, and any other text is returned unchanged
// to serve as a literal footer.
std::string footerText(const std::string& footer) {
    for (const NamedReaction& r : kReactions) {
        if (r.name == footer) return std::string(r.text);
    }
    return footer;
}
}  // namespace

MoveTemplate specialMove(int id, int category, std::string moveString, int damage, int blockStun, int points,
                         std::string anim, std::string footer, std::vector<SpriteSpec> sprites) {
    MoveTemplate m = move(id, category, std::move(moveString), std::move(anim), std::move(sprites));
    m.damage = damage;
    m.blockStun = blockStun;
    m.points = points;
    m.footer = footerText(footer);
    // Finishers set 2 here instead; projectileMove inherits this value.
    m.extraStringSelector = 5;
    return m;
}

MoveTemplate projectileMove(int id, int damage, int blockStun, int points, std::string anim,
                            std::string footer, std::vector<SpriteSpec> sprites, int successorId) {
    // Projectiles always get category PROJECTILE and move string "!", the same move string the
    // portraits use.
    MoveTemplate m = specialMove(id, PROJECTILE, "!", damage, blockStun, points, std::move(anim),
                                 std::move(footer), std::move(sprites));
    // Stored as given; the header's default is 0.
    m.successorId = successorId;
    return m;
}

// Separators go only between copies: repeated("A1", 3) gives "A1-A1-A1", and a count of 0 or less
// gives an empty string.
std::string repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += "-";
        out += text;
    }
    return out;
}

// Each limb helper lists the end joint first and then the joint above it; the lists become
// SpriteSpec::hit on hitting frames.
std::vector<int> farHand() {
    return {HAND_B, ELBOW_B};
}
std::vector<int> nearHand() {
    return {HAND_F, ELBOW_F};
}
std::vector<int> nearFoot() {
    return {FOOT_F, KNEE_F};
}
std::vector<int> farFoot() {
    return {FOOT_B, KNEE_B};
}

SpriteSpec sprite(Pose pose, std::vector<int> hit) {
    SpriteSpec s;
    s.pose = std::move(pose);
    s.hit = std::move(hit);
    return s;
}

// No pose is set; a hitting prop sprite gets propsHit(), the single entry -1, instead of joint
// indices.
SpriteSpec propSprite(std::vector<Prop> props, bool hits) {
    SpriteSpec s;
    s.props = std::move(props);
    if (hits) s.hit = propsHit();
    return s;
}

// Only turn changes; the portraits build their own rigs from such copies, leaving def.model as it
// is.
Model turnedModel(const Model& m, double turn) {
    Model t = m;
    t.turn = turn;
    return t;
}

// Fixed-id templates shared by all robots: jump 1, get-up 2, stun 3, crouch 4, the two blocks 5
// and 6, the reaction sheet 9, walk 10, idle 11, victory 48 and defeat 49.
std::vector<MoveTemplate> basicMoves(const RobotDefinition& def, const Rig& rig) {
    std::vector<MoveTemplate> out;
    std::vector<SpriteSpec> jump;
    // The loop index is passed as jumpPose's frame, so sprites 4 to 7 carry the extra pelvis roll.
    for (int f = 0; f < 8; ++f) jump.push_back(sprite(jumpPose(rig, f)));
    out.push_back(
        move(1, ANIM, "0", "A120-B20-C10-D10-E10-F10-G10-rfE10-rfF10-rfG10-rfH10-D10-C10-B20-A120", jump));

    // The reversal link id is spliced into the get-up animation twice, so changing
    // def.links.reversal changes that string.
    std::string rev = std::to_string(def.links.reversal);
    std::vector<SpriteSpec> up;
    for (int f = 0; f < 4; ++f) up.push_back(sprite(getUpPose(rig, f)));
    out.push_back(move(2, ANIM, "0", "A5-B4-jn" + rev + "C4-jgjn" + rev + "D4", up));

    out.push_back(
        move(3, ANIM, "0", "A6-B6-C6-B6",
             {sprite(stunnedPose(rig, -1)), sprite(stunnedPose(rig, 0)), sprite(stunnedPose(rig, 1))}));
    out.push_back(move(4, ANIM, "0", "A5", {sprite(crouchPose(rig))}));
    out.push_back(move(5, ANIM, "0", "A2", {sprite(standingBlockPose(rig))}));
    out.push_back(move(6, ANIM, "0", "A2", {sprite(crouchingBlockPose(rig))}));

    std::vector<SpriteSpec> reactions;
    // Twenty-four sprites, 'A' through 'X' in order; 'X' has no case of its own in reactionPose
    // and takes its default lying pose.
    for (char c = 'A'; c <= 'X'; ++c) reactions.push_back(sprite(reactionPose(rig, c)));
    out.push_back(move(9, BASIC, "0", "A1-B1-C1-D1", reactions));

    std::vector<SpriteSpec> walk, idle;
    // Walk and idle share the same five t samples, so both hold five sprites with no hitting
    // joints.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        walk.push_back(sprite(walkPose(rig, t)));
        idle.push_back(sprite(idlePose(rig, t)));
    }
    out.push_back(move(10, ANIM, "0", "A3-B2-C2-D1-E2-D1-C2-B2", walk));
    out.push_back(move(11, ANIM, "0", "A3-B2-C2-D2-E3-D2-C2-B2", idle));

    std::vector<SpriteSpec> victory;
    for (int f = 0; f < 7; ++f) victory.push_back(sprite(victoryPose(rig, f)));
    // Victory uses all seven victoryPose frames; defeat uses frame 0, which is reaction 'N', and
    // frame 1.
    out.push_back(move(48, VICTORY, "n", "beA3-beB3-beC3-s27l63sp12beD3-jfbeE3-jfF3-jfG1500", victory));
    out.push_back(
        move(49, VICTORY, "n", "A5-B30-A1400", {sprite(defeatPose(rig, 0)), sprite(defeatPose(rig, 1))}));
    return out;
}

std::vector<MoveTemplate> normalAttacks(const RobotDefinition& def, const Rig& rig) {
    // The chain link id is converted once and spliced into several animation strings below.
    const std::string chain = std::to_string(def.links.chain);
    std::vector<MoveTemplate> out;
    // Each lambda binds rig so frames() can call a pose with t alone.
    auto jab = [&](double t) { return jabPose(rig, t); };
    auto front = [&](double t) { return frontKickPose(rig, t); };
    auto straight = [&](double t) { return straightPunchPose(rig, t); };
    auto high = [&](double t) { return highKickPose(rig, t); };
    auto upper = [&](double t) { return uppercutPose(rig, t); };

    // The jab hits with the far hand on frames 2 and 3 (t 0.55 and 1); the second sample of -0.2
    // lies outside 0..1 and is passed to jabPose as it is.
    out.push_back(attack(P, HIGH, "P", 8, 9, 2,
                         "A1-sp7sf10l20s5B1-C1-cpD2-nC1-njhjn" + chain + "B2-njhjn" + chain + "A1",
                         "highLight", frames(jab, {0, -0.2, 0.55, 1}, farHand(), {2, 3})));
    out.push_back(attack(K, MEDIUM, "K", 22, 12, 4, "A1-sp7sf-3l33s5B2-C2-cpD3-nC3-jmnB3-jmnA2", "midMedium",
                         frames(front, {0.15, 0.4, 0.72, 1}, nearFoot(), {2, 3})));
    // The second sample, t = -1, is straightPunchPose's wind-up: near hand 8 behind and 2 below
    // guard.
    out.push_back(attack(P4, HIGH, "P4", 22, 12, 6,
                         "A1-sp7sf-3l33s5B2-C2-cpD3-jhnC3-jhjn" + chain + "nB2-jhjn" + chain + "nA2",
                         "highMedium", frames(straight, {0, -1, 0.5, 1}, nearHand(), {2, 3})));
    {
        // Seven high-kick samples go out and back (0.15 up to 1, then 0.6, 0.3, 0.1) with frames 2
        // to 4 hitting; a guard stance is appended as an eighth sprite.
        std::vector<SpriteSpec> s = frames(high, {0.15, 0.35, 0.68, 1, 0.6, 0.3, 0.1}, nearFoot(), {2, 3, 4});
        s.push_back(sprite(guardStance(rig)));
        out.push_back(attack(K4, HIGH, "K4", 35, 14, 7, "sp7sf-22l52s5A1-B2-cpC2-cpD2-cpE3-nF3-nG3-nH3",
                             "highHeavy", s));
    }
    // The uppercut hits on the last three of its five frames and uses the launch reaction.
    out.push_back(attack(P1, HIGH, "P1", 35, 13, 7,
                         "A2-sp7sf-22l52s5B2-C3-cpD3-cpE2-nE4-nD4-jmnC3-jmnB2-jmnA2", "launch",
                         frames(upper, {0, 0.25, 0.5, 0.75, 1}, nearHand(), {2, 3, 4})));
    out.push_back(attack(P2, MEDIUM, "P2", 22, 12, 4,
                         "A1-sp7sf-3l33s5B2-C2-cpD3-jlnC3-njn" + chain + "jlB2-njn" + chain + "jlA2",
                         "midMedium",
                         frames([&](double t) { return crouchPunchPose(rig, NEAR, t); }, {0, -0.15, 0.55, 1},
                                nearHand(), {2, 3})));
    out.push_back(attack(
        P3, MEDIUM, "P3", 8, 9, 2, "sp7sf10l20s5A1-B1-cpC2-njlB2-njlA1", "midLight",
        frames([&](double t) { return crouchPunchPose(rig, FAR, t); }, {0, 0.55, 1}, farHand(), {1, 2})));
    out.push_back(attack(
        K3, LOW, "K3", 10, 9, 2, "sp7sf10l20s5A1-B2-cpC2-nB2-nA1", "lowLight",
        frames([&](double t) { return crouchKickPose(rig, FAR, t); }, {0, 0.55, 1}, farFoot(), {1, 2})));
    out.push_back(attack(
        K2, LOW, "K2", 22, 12, 4, "sp7sf-3l33s5A2-B3-cpC4-jhnB3-jhnA3", "lowMedium",
        frames([&](double t) { return crouchKickPose(rig, NEAR, t); }, {0, 0.55, 1}, nearFoot(), {1, 2})));
    {
        std::vector<SpriteSpec> s;
        for (int f = 0; f < 7; ++f)
            s.push_back(sprite(sweepPose(rig, f), f == 3 || f == 4 ? nearFoot() : std::vector<int>{}));
        out.push_back(
            attack(K1, LOW, "K1", 32, 13, 6, "A1-B2-sp7sf-18l48s5C2-cpD2-cpE3-jmnF3-jmnG3", "sweep", s));
    }
    {
        std::vector<SpriteSpec> s;
        for (int f = 0; f < 5; ++f) s.push_back(sprite(throwPose(rig, f)));
        // The throw is built with move() rather than attack(): its footer is literal text,
        // blockStun keeps its default, and successorId and throwDuration are set by hand.
        MoveTemplate m = move(THROW, CLOSE, "P6", "A4-B4-C4-uD4-bb5cpE4-D1-C2-B1", s);
        m.damage = 45;
        m.points = 10;
        m.footer =
            "egx-34B4-egx-24y-22C4-frex+6y-84M4-rfex+30y-88L4-rfex+34y-78m56my+78C1-rfl40s4ex+34y-78m12my+"
            "78C3-"
            "gy-1M1-vx+4y-8M2-M200";
        m.successorId = 38;
        m.throwDuration = 21;
        out.push_back(m);
    }
    {
        MoveTemplate m =
            attack(JUMP_P, JUMPING, "P", 25, 12, 6, "A2-cpsp7sf-7l37s5B2-cpC10-nB2-nA1", "air",
                   frames([&](double t) { return jumpPunchPose(rig, t); }, {0, 0.55, 1}, nearHand(), {1, 2}));
        // Both jump attacks set posConstraint to 4; the ground attacks leave it at its default.
        m.posConstraint = 4;
        out.push_back(m);
    }
    {
        MoveTemplate m = attack(
            JUMP_K, JUMPING, "K", 25, 12, 6, "A1-sp7sf-7l37s5B2-cpC2-cpD10-nC2-nB1-nA1", "air",
            frames([&](double t) { return jumpKickPose(rig, t); }, {0, 0.4, 0.75, 1}, farFoot(), {2, 3}));
        m.posConstraint = 4;
        out.push_back(m);
    }
    return out;
}

std::vector<MoveTemplate> finisherMoves(const RobotDefinition& def, const Rig& rig) {
    // Called only when def.finisher is set, as moveTemplates checks; the Finisher supplies the
    // move strings, the power poses and the strike tags.
    Finisher fin = def.finisher(rig);
    std::vector<MoveTemplate> out;
    {
        // Eight sprites: guard stance, the five throw frames, a crouch and victory frame 4.
        std::vector<SpriteSpec> s{sprite(guardStance(rig))};
        for (int f = 0; f < 5; ++f) s.push_back(sprite(throwPose(rig, f)));
        s.push_back(sprite(crouchPose(rig)));
        s.push_back(sprite(victoryPose(rig, 4)));
        MoveTemplate m =
            move(SCRAP, SCRAP_CATEGORY, fin.scrap,
                 "bm10amebewx+30A1-bewA3-uabewB4-uabewC4-uabewD6-uabewE14-uabewC4-uabejf2wG30-uabewH8", s);
        m.points = 7;
        m.footer =
            "O4-egx-30A4-egx-26y-18C4-ex-12y-52P6-ex+2y-84X14-ex-24y-40L2-ex-32gsp13s4l60bb8m56m12mi14N2-ex-"
            "32O4000";
        m.extraStringSelector = 2;
        out.push_back(m);
    }
    {
        std::vector<SpriteSpec> s;
        // The sprite count follows fin.power plus one closing victory frame, and fin.strikeTags is
        // spliced between the fixed parts of the animation.
        for (const Pose& p : fin.power) s.push_back(sprite(p));
        s.push_back(sprite(victoryPose(rig, 6)));
        MoveTemplate m =
            move(DESTRUCTION, DESTRUCTION_CATEGORY, fin.destruction,
                 "uabewA4-uabewB8-" + fin.strikeTags + "s29l63sp20uabewbb8C6-uabewD30-uabegwE40", s);
        m.points = 100;
        m.footer =
            "ex-32O4-ex-33y-10P3-ex-34y-20P3-ex-35y-26P2-ex-38y-26m55my-30m12mi24F2-ex-46y-30m56my-20J2-ex-"
            "56y-34m57my-"
            "24bb10K2-m55my-26m12mi20Z4000";
        m.extraStringSelector = 2;
        out.push_back(m);
    }
    return out;
}

// The caller's rig is not used here: each portrait builds a rig from a turned copy of def.model,
// so pose and view share the same turn.
std::vector<MoveTemplate> portraitMoves(const RobotDefinition& def) {
    std::vector<MoveTemplate> out;
    {
        Model turned = turnedModel(def.model, -48);
        Rig rig = makeRig(turned, def.style);
        Pose pose = portraitPose(rig);
        // The head joint's position in the turned model fixes where the cell portrait's 51 by 36
        // crop sits.
        Vec3 head = jointTransforms(turned, pose)[HEAD].pos;
        View v;
        v.turn = -48;
        v.scale = 1.45;
        // Worked example: head.x = 10 gives 1.45*10 - 25.5 + 2 = -9, so x = -9; head.y = 50 gives
        // -67*1.45/1.2, about -80.96, so y = -81.
        int x = static_cast<int>(num::roundHalfUpInt(1.45 * head.x - 51.0 / 2 + 2));
        int y = static_cast<int>(num::roundHalfUpInt(-(head.y + 17) * 1.45 / 1.2));
        v.rect = std::array<int, 4>{x, y, 51, 36};
        v.background = 208;
        SpriteSpec s = sprite(pose);
        s.view = v;
        out.push_back(move(PORTRAIT_CELL, BASIC, "!", "A1", {s}));
    }
    {
        Model turned = turnedModel(def.model, -70);
        Rig rig = makeRig(turned, def.style);
        View v;
        v.turn = -70;
        // The versus portrait leaves rect unset and relies on turn and scale alone.
        v.scale = 1.55;
        SpriteSpec s = sprite(portraitPose(rig));
        s.view = v;
        out.push_back(move(PORTRAIT_VS, BASIC, "!", "A1", {s}));
    }
    return out;
}

// Groups are appended in a fixed sequence, each moved out of its own vector; specials and the
// finisher contribute nothing when the definition leaves them empty.
std::vector<MoveTemplate> moveTemplates(const RobotDefinition& def, const Rig& rig) {
    std::vector<MoveTemplate> out = basicMoves(def, rig);
    for (auto& m : normalAttacks(def, rig)) out.push_back(std::move(m));
    if (def.specials) {
        for (auto& m : def.specials(rig)) out.push_back(std::move(m));
    }
    if (def.finisher) {
        for (auto& m : finisherMoves(def, rig)) out.push_back(std::move(m));
    }
    for (auto& m : portraitMoves(def)) out.push_back(std::move(m));
    return out;
}

}  // namespace kst::gen
