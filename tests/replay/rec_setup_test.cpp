/*
 * Checks recSetup, which turns a recording's header and opening records into the fight's setup. A
 * fixture recording round-tripped through writeRec and readRec gives back its robots, pilots,
 * arena, seed and rules. Rule values the fight cannot take are clamped, while out-of-range
 * identifiers make recSetup throw an Error with a fixed message.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "replay/rec_setup.h"
#include "tests/replay/rec_fixtures.h"

namespace kst {
namespace {

// Returns the message of the Error that recSetup throws, or an empty string when it accepts the
// recording, so acceptance and each refusal are compared with one EXPECT_EQ.
std::string refusal(const RecFile& rec) {
    try {
        recSetup(rec);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST(RecSetup, InstallsTheHeader) {
    RecFile rec = fixtures::recording(100);
    // Passing through writeRec and readRec makes the test cover the file format as well as the
    // setup.
    RecSetup s = recSetup(readRec(writeRec(rec)));
    EXPECT_EQ(s.robots, (std::array{3, 7}));
    EXPECT_EQ(s.pilots, (std::array{1, 2}));
    EXPECT_EQ(s.exact, (std::array{false, true}));
    EXPECT_EQ(s.arenaId, 4);
    EXPECT_EQ(s.arenaPalette, 2);
    EXPECT_EQ(s.secretStage, 1);
    EXPECT_EQ(s.stageFlags, 5);
    EXPECT_TRUE(s.tournament);
    EXPECT_EQ(s.seed, 0xDEADBEEFu);
    EXPECT_EQ(s.rules.knockDown, KnockDown::BOTH);
    EXPECT_TRUE(s.rules.rehit);
    EXPECT_FALSE(s.rules.defensiveThrows);
    EXPECT_TRUE(s.rules.hazards);
    EXPECT_EQ(s.rules.rounds, 2);
    EXPECT_EQ(s.rules.fightMode, 1);
    EXPECT_EQ(s.rules.vitality, 100);
    EXPECT_FALSE(s.rules.sim);
}

// Headers another program wrote: settings the fight cannot take are clamped.
TEST(RecSetup, HostileRulesAreClamped) {
    struct Case {
        const char* what;
        void (*set)(RecFile&);
        bool (*ok)(const MatchSettings&);
    };
    const Case cases[] = {
        {"power 31", [](RecFile& r) { r.power1 = r.power2 = 31; },
         [](const MatchSettings& m) { return m.power1 == 8 && m.power2 == 8; }},
        {"vitality 0", [](RecFile& r) { r.vitality = 0; },
         [](const MatchSettings& m) { return m.vitality == 1; }},
        {"vitality -5", [](RecFile& r) { r.vitality = -5; },
         [](const MatchSettings& m) { return m.vitality == 1; }},
        {"vitality 32767", [](RecFile& r) { r.vitality = 32767; },
         [](const MatchSettings& m) { return m.vitality == 1000; }},
        {"negative distances", [](RecFile& r) { r.throwRange = r.jumpHeight = -100; },
         [](const MatchSettings& m) { return m.throwRange == 0 && m.jumpHeight == 0; }},
        {"hit pause and block damage", [](RecFile& r) { r.hitPause = -1, r.blockDamage = 30000; },
         [](const MatchSettings& m) { return m.hitPause == 0 && m.blockDamage == 100; }},
    };
    // Both recMatchSettings and recSetup are checked, so the clamping must hold on either path
    // into the match settings.
    for (const Case& c : cases) {
        RecFile rec = fixtures::recording(10);
        c.set(rec);
        RecFile read = readRec(writeRec(rec));
        EXPECT_TRUE(c.ok(recMatchSettings(read))) << c.what;
        EXPECT_TRUE(c.ok(recSetup(read).rules)) << c.what;
    }
}

TEST(RecSetup, ValuesOutOfRangeRefuseTheRecording) {
    struct Case {
        void (*set)(RecFile&);
        const char* message;
    };
    // moves[1][1] is the second record of tick 1 in the fixture; recStageMove replaces it to set
    // the stage flags.
    const Case cases[] = {
        {[](RecFile& r) { r.pilots[1].record.player.harId = 200; }, "REC: robot 200 is out of range"},
        {[](RecFile& r) { r.pilots[0].record.player.harId = 255; }, "REC: robot 255 is out of range"},
        {[](RecFile& r) { r.pilots[0].record.pilotId = 64; }, "REC: pilot 64 is out of range"},
        {[](RecFile& r) { r.p1Controller = 0; }, "REC: controller code 0 is out of range"},
        {[](RecFile& r) { r.p2Controller = 6; }, "REC: controller code 6 is out of range"},
        {[](RecFile& r) { r.secretStage = 3; }, "REC: hidden stage 3 is out of range"},
        {[](RecFile& r) { r.secretStage = -1; }, "REC: hidden stage -1 is out of range"},
        {[](RecFile& r) { r.arenaPalette = -2; }, "REC: arena palette -2 is out of range"},
        {[](RecFile& r) { r.moves[1][1] = recStageMove(8); }, "REC: stage flags 8 is out of range"},
    };
    for (const Case& c : cases) {
        RecFile rec = fixtures::recording(10);
        c.set(rec);
        EXPECT_EQ(refusal(readRec(writeRec(rec))), c.message);
    }
    // Values just inside the limits must pass: pilot 63 where 64 is refused, hidden stage 2 where
    // 3 is refused, and stage flags 7 where 8 is refused; robot 63 is accepted as well.
    RecFile edge = fixtures::recording(10);
    edge.pilots[0].record.player.harId = 63;
    edge.pilots[1].record.pilotId = 63;
    edge.secretStage = 2;
    edge.moves[1][1] = recStageMove(7);
    EXPECT_EQ(refusal(readRec(writeRec(edge))), "");
}

}  // namespace
}  // namespace kst
