// The match saved to bytes and put back: the same bytes again, the same fight
// from a restored state, every tick of kit fights run again alike, a
// difference named by its field, and damaged states refused with the fight
// left as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_state.h"
#include "fight/arena_scene.h"
#include "fight/match_state.h"
#include "modes/headless_fight.h"
#include "modes/sync_test.h"
#include "tests/modes/kit_fight_files.h"

namespace kst {
namespace {

void stepTo(HeadlessFight& f, int64_t ticks) {
    while (f.ticks() < ticks) ASSERT_TRUE(f.step());
}

const StateField& field(const std::vector<StateField>& layout, const std::string& path) {
    for (const StateField& f : layout) {
        if (f.path == path) return f;
    }
    throw std::runtime_error("no field " + path);
}

TEST(MatchState, SaveLoadSaveGivesTheSameBytesAndTheSameFight) {
    auto files = fixture::kitFightFiles();
    // The power plant: hazards, debris and projectiles come and go.
    HeadlessFight f(*files, fixture::kitWatchFight(3, 4));
    stepTo(f, 400);
    FightRuntime& rt = f.runtime();
    const std::vector<uint8_t> at400 = rt.saveState();
    EXPECT_GT(rt.gs.objects.size(), 5u);

    // The next 200 ticks as they were played, with their records.
    std::vector<TickInput> records;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(f.step());
        records.push_back(rt.gs.lastTickInput());
    }
    const std::vector<uint8_t> at600 = rt.saveState();
    ASSERT_NE(at400, at600);

    rt.loadState(at400);
    EXPECT_EQ(rt.saveState(), at400);
    for (const TickInput& in : records) rt.gs.dynamicTick(in);
    EXPECT_EQ(rt.saveState(), at600);
    EXPECT_EQ(matchStateHash(rt.saveState()), matchStateHash(at600));
}

TEST(MatchState, EveryTickOfKitFightsRunsAgainAlike) {
    auto files = fixture::kitFightFiles();
    for (int arena : {0, 3}) {
        for (int64_t seed : {1, 2}) {
            HeadlessOptions o = fixture::kitWatchFight(arena, seed);
            const HeadlessResult plain = runHeadlessFight(*files, o);
            o.syncTest = 8;
            const HeadlessResult checked = runHeadlessFight(*files, o);
            EXPECT_EQ(checked.syncError, "") << "arena " << arena << " seed " << seed;
            // Going back and forth leaves the fight as it would have been.
            EXPECT_EQ(checked.ticks, plain.ticks);
            EXPECT_EQ(checked.checksum, plain.checksum);
            EXPECT_EQ(checked.winner, plain.winner);
        }
    }
}

TEST(MatchState, TheSyncTestNamesTheFieldThatCameOutOtherwise) {
    auto files = fixture::kitFightFiles();
    HeadlessFight f(*files, fixture::kitWatchFight(0, 1));
    SyncTest sync(f.runtime(), 4);
    int restores = 0;
    sync.afterRestore = [&](FightRuntime& rt) {
        // A field a restore would lose: from the fifth restore on it is off.
        if (++restores >= 5) fighterOf(dynamic_cast<ArenaScene&>(*rt.gs.sc).fighterObject(1))->stunTimer += 7;
    };
    std::optional<std::string> why;
    while (!why) {
        sync.beforeTick();
        ASSERT_TRUE(f.step());
        why = sync.afterTick(f.ticks());
    }
    EXPECT_EQ(f.ticks(), 8);
    EXPECT_TRUE(why->starts_with("synctest: tick=5 field=fighters[1].stunTimer a=")) << *why;
}

TEST(MatchState, ADifferenceIsNamedWithBothValues) {
    auto files = fixture::kitFightFiles();
    HeadlessFight f(*files, fixture::kitWatchFight(0, 1));
    stepTo(f, 50);
    FightRuntime& rt = f.runtime();
    std::vector<uint8_t> a, b;
    std::vector<StateField> layout;
    saveMatchState(rt, a, &layout);
    auto& arena = dynamic_cast<ArenaScene&>(*rt.gs.sc);
    SceneObject* p1 = arena.fighterObject(1);
    p1->velY = 2.5;
    saveMatchState(rt, b);
    const StateField* d = firstDifference(layout, a, b);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->path, "fighters[1].velY");
    EXPECT_EQ(stateFieldValue(*d, b), "2.5");
    EXPECT_EQ(firstDifference(layout, a, a), nullptr);
}

TEST(MatchState, DamagedStatesAreRefusedAndTheFightStaysAsItWas) {
    auto files = fixture::kitFightFiles();
    HeadlessFight f(*files, fixture::kitWatchFight(3, 4));
    stepTo(f, 300);
    FightRuntime& rt = f.runtime();
    std::vector<uint8_t> good;
    std::vector<StateField> layout;
    saveMatchState(rt, good, &layout);
    // Restores land somewhere else first, so a refused one has something to spoil.
    ASSERT_TRUE(f.step());
    const std::vector<uint8_t> now = rt.saveState();

    struct Case {
        const char* field;  // "" for the whole buffer
        int64_t value;      // written over the field's first byte(s)
        const char* message;
    };
    const Case cases[] = {
        {"setup.magic", 0, "these bytes are no match state"},
        {"setup.version", 9, "the state is of another version"},
        {"setup.seed", 99, "it was saved in another fight"},
        {"setup.player[1].robot", 3, "it was saved in another fight"},
        {"game.speed", 40, "speed is out of range"},
        {"game.nextObjectId", 0, "nextObjectId is out of range"},
        {"arena.state", 7, "state is out of range"},
        {"arena.ended", 2, "a flag is neither on nor off"},
        {"objects", 100000, "too many objects"},
        {"fighters[0].kind", 0, "kind is out of range"},
        {"fighters[1].player", 0, "a fighter is missing"},
        {"fighters[1].id", 999999, "an object id is out of range"},
        {"fighters[1].animationId", 9999, "an object plays an animation this fight does not have"},
        {"fighters[1].soundTable", 9, "soundTable is out of range"},
        {"fighters[0].animationState.phase", 3, "phase is out of range"},
        // The bits of an infinite double: no position may be one.
        {"fighters[1].posX", 0x7FF0000000000000, "a number is out of range"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        const StateField& fd = field(layout, c.field);
        std::memcpy(bad.data() + fd.offset, &c.value, std::min<size_t>(fd.size, sizeof c.value));
        // As it is, the state's own hash gives the damage away before anything changes.
        try {
            rt.loadState(bad);
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "The match state could not be restored: the bytes are damaged") << c.field;
        }
        EXPECT_EQ(rt.saveState(), now) << c.field;
        // With a hash made to fit, the value itself is refused.
        const size_t body = bad.size() - sizeof(uint64_t);
        const uint64_t h = stateBodyHash(std::span(bad).first(body));
        std::memcpy(bad.data() + body, &h, sizeof h);
        try {
            rt.loadState(bad);
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("The match state could not be restored: ") + c.message)
                << c.field;
        }
        rt.loadState(now);
    }
    const std::vector<std::vector<uint8_t>> shapes = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
        [&] {
            auto longer = good;
            longer.push_back(0);
            return longer;
        }(),
    };
    for (const auto& bytes : shapes) {
        EXPECT_THROW(rt.loadState(bytes), Error) << bytes.size() << " bytes";
        EXPECT_EQ(rt.saveState(), now);
    }
    rt.loadState(good);
    EXPECT_EQ(rt.saveState(), good);
}

}  // namespace
}  // namespace kst
