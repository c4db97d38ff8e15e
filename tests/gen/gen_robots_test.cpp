/*
 * Checks the four built-in robots end to end. It covers animation strings that parse cleanly, move
 * references that resolve, fighter files that pass size and content checks and write back byte for
 * byte, hit points on hitting frames, poses that meet their targets and stand on the floor, and
 * output that stays the same across thread counts. Each robot is built through built(), which
 * caches behind a mutex so tests share one build. The build runs rig, then templates, then
 * fighter, then file bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "core/fnv.h"
#include "formats/af.h"
#include "formats/anim_parser.h"
#include "gen/builtin_robots.h"
#include "gen/fighter_file.h"
#include "gen/move_templates.h"
#include "gen/pose_library.h"

namespace kst::gen {
namespace {

// One robot's build products, kept together so that the tests can compare templates with the built
// moves and bytes.
struct Built {
    RobotDefinition def;
    std::vector<MoveTemplate> templates;
    BuiltFighter fighter;
    std::vector<uint8_t> bytes;
};

// Each robot is built once per test run (two workers, as the game does).
const Built& built(int id) {
    // The mutex serialises lookups and builds, so a robot is built at most once even if tests call
    // built() concurrently.
    static std::mutex lock;
    static std::map<int, std::unique_ptr<Built>> cache;
    std::lock_guard<std::mutex> guard(lock);
    // Indexing the map creates an empty slot on first use, and the build below fills it.
    auto& slot = cache[id];
    if (!slot) {
        // The definition is moved out of the vector returned by this call, so the cached copy owns
        // it.
        for (RobotDefinition& d : builtinDefinitions()) {
            if (d.id != id) continue;
            slot = std::make_unique<Built>();
            slot->def = std::move(d);
            // The same definition is used for the rig, the move templates, the fighter built with
            // 2 workers, and the serialised bytes.
            Rig rig = makeRig(slot->def.model, slot->def.style);
            slot->templates = moveTemplates(slot->def, rig);
            slot->fighter = buildFighter(slot->def, 2);
            slot->bytes = writeAf(fighterFile(slot->fighter));
        }
    }
    return *slot;
}

constexpr int kRobots[] = {11, 12, 13, 14};

// Counts capital letters. In an animation string each one starts a frame, so this is the expected
// frame count.
int frameLetters(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

TEST(GenRobots, DefinitionsInOrder) {
    auto defs = builtinDefinitions();
    ASSERT_EQ(defs.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(defs[i].id, 11 + i);
}

// For every template string (its animation, footer and extras), parsing must keep one frame per
// capital letter and produce no INVALID tag.
TEST(GenRobots, EveryStringParsesWithNoFrameLostAndNoInvalidTag) {
    for (int id : kRobots) {
        for (const MoveTemplate& t : built(id).templates) {
            std::vector<std::string> texts{t.anim, t.footer};
            texts.insert(texts.end(), t.extras.begin(), t.extras.end());
            for (const std::string& s : texts) {
                AnimationScript script = parseAnimationScript(s);
                EXPECT_EQ(script.frameCount(), frameLetters(s)) << id << " move " << t.id << ": " << s;
                for (const AnimationFrame& f : script.frames()) {
                    for (const AnimationTag& tag : f.tags()) {
                        EXPECT_NE(tag.key, AnimTag::INVALID) << id << " move " << t.id << ": " << s;
                    }
                }
            }
            // Frame letters of the move's own string name its sprites; Z (robot 14's
            // teleport) is the deliberately empty frame.
            AnimationScript own = parseAnimationScript(t.anim);
            for (const AnimationFrame& f : own.frames()) {
                // Letters map to sprites from A as 0, so Z is 25. That frame is skipped, and every
                // other frame must index an existing sprite.
                if (f.sprite() == 25) continue;
                EXPECT_LT(f.sprite(), static_cast<int>(t.sprites.size())) << id << " move " << t.id;
            }
        }
    }
}

// M and JN tags name other moves by number. A named move is valid if it is a shared robot move or
// a built move in slots 0 to 69.
TEST(GenRobots, ReferencedMovesExist) {
    std::set<int> shared(kSharedRobotMoves.begin(), kSharedRobotMoves.end());
    for (int id : kRobots) {
        const Built& b = built(id);
        auto exists = [&](int m) {
            return shared.count(m) || (m >= 0 && m < 70 && b.fighter.moves[m].has_value());
        };
        for (const MoveTemplate& t : b.templates) {
            std::vector<std::string> texts{t.anim, t.footer};
            for (const std::string& s : texts) {
                AnimationScript script = parseAnimationScript(s);
                for (const AnimationFrame& f : script.frames()) {
                    for (const AnimationTag& tag : f.tags()) {
                        if (tag.key == AnimTag::M || tag.key == AnimTag::JN) {
                            EXPECT_TRUE(exists(tag.value))
                                << id << " move " << t.id << " names " << tag.value;
                        }
                    }
                }
            }
            // A projectile's successor must also exist. A successor id of 0 means none.
            if (t.category == PROJECTILE && t.successorId) {
                EXPECT_TRUE(exists(t.successorId)) << id << " move " << t.id;
            }
        }
    }
}

// Parses each written file and checks it: the required moves are present, health and endurance
// come from the definition, sound slots 9 and 29 hold fixed values and slot 20 comes from the
// definition, sprites are at most 1024 on a side, and drawn pixels total at most 33554432 (32 *
// 1024 * 1024).
TEST(GenRobots, FighterFilesPassTheChecks) {
    for (int id : kRobots) {
        const Built& b = built(id);
        AfFile af = parseAf(b.bytes);
        for (int m : {1, 2, 3, 4, 5, 6, 9, 10, 11, 48, 49})
            EXPECT_TRUE(af.moves[m].has_value()) << id << " " << m;
        EXPECT_GT(af.health, 0);
        EXPECT_GT(af.endurance, 0u);
        EXPECT_EQ(af.health, b.def.stats.health);
        EXPECT_EQ(af.endurance, static_cast<uint32_t>(b.def.stats.endurance));
        EXPECT_EQ(af.soundTable[20], b.def.sounds.at(20));
        EXPECT_EQ(af.soundTable[9], 19);
        EXPECT_EQ(af.soundTable[29], 68);
        uint64_t pixels = 0;
        for (const auto& m : af.moves) {
            if (!m) continue;
            for (const Sprite& s : m->body.sprites) {
                EXPECT_LE(s.width, 1024);
                EXPECT_LE(s.height, 1024);
                // Missing sprites carry no pixel data, so they are left out of the total.
                if (!s.missing) pixels += s.pixelCount();
            }
        }
        EXPECT_LE(pixels, 33554432u);
        // What was written reads back the same.
        std::vector<uint8_t> again = writeAf(af);
        // The first differing byte is located so that the failure message can show the 8 bytes on
        // either side of it in both files.
        auto diff = std::mismatch(again.begin(), again.end(), b.bytes.begin(), b.bytes.end());
        EXPECT_TRUE(again == b.bytes)
            << id << ": first difference at byte " << (diff.first - again.begin()) << " of " << again.size()
            << " and " << b.bytes.size() << " "
            << testing::PrintToString(std::vector<int>(diff.first - 8, diff.first + 8)) << " "
            << testing::PrintToString(std::vector<int>(diff.second - 8, diff.second + 8));
    }
}

// Hit points are matched to frames by frameId. A frame whose template names hitting joints must
// get 1 to 24 points, and a frame that names none must get none.
TEST(GenRobots, EveryHittingFrameHasHitPoints) {
    for (int id : kRobots) {
        const Built& b = built(id);
        for (const MoveTemplate& t : b.templates) {
            const BuiltMove& m = *b.fighter.moves[t.id];
            for (size_t i = 0; i < t.sprites.size(); ++i) {
                int n =
                    static_cast<int>(std::count_if(m.hitPoints.begin(), m.hitPoints.end(),
                                                   [&](const HitPoint& h) { return h.frameId == int(i); }));
                if (t.sprites[i].hit.empty()) {
                    EXPECT_EQ(n, 0) << id << " move " << t.id << " frame " << i;
                } else {
                    EXPECT_GT(n, 0) << id << " move " << t.id << " frame " << i;
                    EXPECT_LE(n, 24);
                }
            }
        }
    }
}

// Robot 12's first template is move 1. Its first sprite is stored 60 rows below where the bare
// drawing puts it, and it carries no hit points.
TEST(GenRobots, MoveOneIsStoredSixtyRowsLower) {
    const Built& b = built(12);
    const SpriteSpec& frame = b.templates.front().sprites[0];
    ASSERT_EQ(b.templates.front().id, 1);
    Picture pic = drawFrame(frameShapes(b.def.model, frame), frame);
    EXPECT_EQ(b.fighter.moves[1]->sprites[0].posY, pic.y + 60);
    EXPECT_TRUE(b.fighter.moves[1]->hitPoints.empty());
}

// Link and strike tags chosen by the generator must appear verbatim in the built move's animation
// string.
TEST(GenRobots, LinksAndStrikeTagsReachTheStrings) {
    EXPECT_NE(built(13).fighter.moves[2]->tmpl.anim.find("jn16"), std::string::npos);
    EXPECT_NE(built(14).fighter.moves[42]->tmpl.anim.find("jhjn15"), std::string::npos);
    EXPECT_NE(built(13).fighter.moves[42]->tmpl.anim.find("jhjn17"), std::string::npos);
    EXPECT_NE(built(11).fighter.moves[26]->tmpl.anim.find("uabewB8-mx+56my+0m39s29l63"), std::string::npos);
    EXPECT_NE(built(12).fighter.moves[26]->tmpl.anim.find("uabewB8-s29l63sp20"), std::string::npos);
}

// The picture of a pose: the lowest opaque row (rows are 1.2 units, row -1 sits on the floor).
int lowestRow(const Model& model, const Pose& pose) {
    // Rows are scanned top to bottom and the last opaque one wins, so this returns the lowest row.
    // It returns -1000 if nothing is drawn.
    Picture p = draw(placePose(model, pose), 1, 1.2);
    int low = -1000;
    for (int m = 0; m < p.h; ++m) {
        for (int n = 0; n < p.w; ++n) {
            if (p.data[static_cast<size_t>(m) * p.w + n]) low = p.y + m;
        }
    }
    return low;
}

// The guard stance must put each foot joint exactly at the rig's guard foot x and ankle height.
// The drawn soles must end within the rows -2 to 0.
TEST(GenPoses, GuardSolesOnTheFloor) {
    for (int id : kRobots) {
        const Built& b = built(id);
        Rig rig = makeRig(b.def.model, b.def.style);
        Pose guard = guardStance(rig);
        auto world = jointTransforms(b.def.model, guard);
        for (Side side : {NEAR, FAR}) {
            const Vec3& foot = world[side == NEAR ? FOOT_F : FOOT_B].pos;
            EXPECT_NEAR(foot.x, guardFoot(rig, side).x, 1e-6) << id;
            EXPECT_NEAR(foot.y, rig.ankle, 1e-6) << id;
        }
        int low = lowestRow(b.def.model, guard);
        EXPECT_GE(low, -2) << id;
        EXPECT_LE(low, 0) << id;
    }
}

// Hand and foot targets are moved by 30%, 50% and 70% of small offsets from the guard positions,
// while leaning (drop 0.1) and twisting (10). Each target must be reached to 1e-6, and the back
// foot must stay at ankle height.
TEST(GenPoses, ReachableTargetsAreMet) {
    for (int id : kRobots) {
        const Built& b = built(id);
        Rig rig = makeRig(b.def.model, b.def.style);
        for (double k : {0.3, 0.5, 0.7}) {
            PoseParams p;
            p.hand[FAR] = Aim::at(guardHand(rig, FAR).x + 10 * k, guardHand(rig, FAR).y - 8 * k);
            p.hand[NEAR] = Aim::at(guardHand(rig, NEAR).x - 6 * k, guardHand(rig, NEAR).y + 5 * k);
            p.foot[NEAR] = Aim::at(guardFoot(rig, NEAR).x + 12 * k, rig.ankle + 14 * k);
            p.drop = 0.1;
            p.twist = 10;
            Pose pose = guardPose(rig, p);
            auto w = jointTransforms(b.def.model, pose);
            EXPECT_NEAR(w[HAND_B].pos.x, p.hand[FAR].p.x, 1e-6) << id;
            EXPECT_NEAR(w[HAND_B].pos.y, p.hand[FAR].p.y, 1e-6) << id;
            EXPECT_NEAR(w[HAND_F].pos.x, p.hand[NEAR].p.x, 1e-6) << id;
            EXPECT_NEAR(w[HAND_F].pos.y, p.hand[NEAR].p.y, 1e-6) << id;
            EXPECT_NEAR(w[FOOT_F].pos.x, p.foot[NEAR].p.x, 1e-6) << id;
            EXPECT_NEAR(w[FOOT_F].pos.y, p.foot[NEAR].p.y, 1e-6) << id;
            EXPECT_NEAR(w[FOOT_B].pos.y, rig.ankle, 1e-6) << id;
        }
        // Out of reach: the limb points straight at the target.
        PoseParams far;
        // A target 200 units out is beyond the arm's reach. The arm then lies straight, so
        // shoulder, elbow and hand x values must increase in that order.
        far.hand[FAR] = Aim::at(200, rig.S);
        auto w = jointTransforms(b.def.model, guardPose(rig, far));
        EXPECT_GT(w[HAND_B].pos.x, w[ELBOW_B].pos.x);
        EXPECT_GT(w[ELBOW_B].pos.x, w[SHOULDER_B].pos.x);
    }
}

// Get-up, defeat and each lettered reaction pose must touch the floor exactly by the model's
// surface, and their drawn lowest row must fall in -3 to 0.
TEST(GenPoses, GroundedPosesTouchTheFloor) {
    for (int id : kRobots) {
        const Built& b = built(id);
        Rig rig = makeRig(b.def.model, b.def.style);
        std::vector<Pose> poses{getUpPose(rig, 0), getUpPose(rig, 2), defeatPose(rig, 1)};
        for (char c : std::string("KLMNORUVW")) poses.push_back(reactionPose(rig, c));
        for (const Pose& p : poses) {
            EXPECT_NEAR(lowestSurface(b.def.model, p), 0, 1e-9) << id;
            int low = lowestRow(b.def.model, p);
            EXPECT_GE(low, -3) << id;
            EXPECT_LE(low, 0) << id;
        }
    }
}

// The cached build used 2 workers. Building again with 1 must give the same bytes.
TEST(GenBuild, SameBytesWhateverTheThreadCount) {
    const Built& b = built(14);
    EXPECT_EQ(fighterFileBytes(b.def, 1), b.bytes);
}

// FNV-1a hashes of each robot's whole file are pinned, so any change to generated output fails
// here. The message shows the size to help tell a layout change from a content change.
TEST(GenBuild, FighterFileHashesArePinned) {
    const std::map<int, uint32_t> pins{
        {11, 3012872497u}, {12, 1791603255u}, {13, 55042059u}, {14, 946701368u}};
    for (int id : kRobots) {
        EXPECT_EQ(fnv1a(built(id).bytes), pins.at(id))
            << "robot " << id << " size " << built(id).bytes.size();
    }
}

}  // namespace
}  // namespace kst::gen
