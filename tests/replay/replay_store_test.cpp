/*
 * Tests the replay store built on an ObjectStore database, and the recorder that feeds it.
 * ReplayMeta goes to JSON and back, and damaged text is refused. The store holds at most forty
 * unkept replays plus every kept one, listed newest first. Imported REC files become kept entries
 * whose meta is read from the file. A store that cannot open logs and saves nothing, and a fight
 * is stored when its scene ends after sixty ticks or more.
 */
#include "replay/replay_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "data/object_store.h"
#include "fight/pilot.h"
#include "replay/rec_file.h"
#include "replay/stored_recorder.h"
#include "tests/data/temp_dir.h"
#include "tests/fight/arena_fixture.h"

namespace kst {
namespace {

using datatest::TempDir;

// The metas differ only in creation time and kept flag, so order and pruning can be checked by
// created alone.
ReplayMeta metaAt(int64_t created, bool kept = false) {
    ReplayMeta m;
    m.created = created;
    m.mode = "ONE PLAYER";
    m.players = {ReplayPlayer{"CRYSTAL", 3, 1}, ReplayPlayer{"PLAYER 2", 7, 4}};
    m.arena = 2;
    m.winner = 1;
    m.rounds = {1, 2};
    m.ticks = 2400;
    m.kept = kept;
    return m;
}

TEST(ReplayMeta, RoundTripAndDamagedRecordsAreRefused) {
    // startHealth is set by hand so the round trip covers that field as well.
    ReplayMeta m = metaAt(1700000000000, true);
    m.startHealth = 75;
    EXPECT_EQ(parseReplayMeta(replayMetaJson(m)), m);
    for (const char* damaged :
         {"", "[]", "{\"created\":1}", "{\"created\":\"x\",\"mode\":\"\"}", "not json"}) {
        EXPECT_FALSE(parseReplayMeta(damaged).has_value()) << damaged;
    }
}

TEST(ReplayStore, KeepsTheFortyNewestUnkeptAndEveryKeptOne) {
    TempDir dir;
    ObjectStore objects(dir.path() / "kestromr.db");
    ReplayStore store(objects);
    const std::vector<uint8_t> rec(16, 1);
    ASSERT_TRUE(store.add(metaAt(5, true), rec));  // older than every other, but kept
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(store.add(metaAt(100 + i), rec));
    ASSERT_EQ(store.list()->size(), 41u);
    // The 41st unkept one deletes the oldest unkept, not the kept one.
    ASSERT_TRUE(store.add(metaAt(500), rec));
    // The list is ordered by created, newest first, so the kept entry made at 5 sits last although
    // it survived pruning.
    auto list = *store.list();
    ASSERT_EQ(list.size(), 41u);
    EXPECT_EQ(list.front().meta.created, 500);
    EXPECT_EQ(list[list.size() - 2].meta.created, 101) << "100 was the oldest unkept";
    EXPECT_EQ(list.back().meta.created, 5);
    // No longer kept, it counts again and goes as the oldest.
    ASSERT_TRUE(store.setKept(list.back().id, false));
    // Unkeeping it makes 41 unkept entries, and the store prunes at once back to forty, taking the
    // one made at 5.
    EXPECT_EQ(store.list()->size(), 40u);
    EXPECT_EQ(store.list()->back().meta.created, 101);
    // A damaged meta row is left out of the list.
    ASSERT_TRUE(objects.addReplay("{broken", rec));
    EXPECT_EQ(store.list()->size(), 40u);
    EXPECT_EQ(*store.recording(list.front().id), rec);
    EXPECT_TRUE(store.remove(list.front().id));
    EXPECT_EQ(store.list()->size(), 39u);
}

TEST(ReplayStore, ImportsGoodFilesAsKeptAndSkipsBadOnes) {
    TempDir dir;
    ObjectStore objects(dir.path() / "kestromr.db");
    ReplayStore store(objects);
    RecFile rec;
    rec.gameMode = 1;
    rec.arenaId = 4;
    rec.pilots[0].record.player.name = "  STEFFAN ";
    rec.pilots[0].record.player.harId = 6;
    rec.moves[1].push_back(recSeedMove(9));
    // The input record at tick 812 is the last record, so the meta's tick count comes out as 812.
    rec.moves[812].push_back(recInputMove(1, 0x30));
    const auto good = dir.write("fights/a.rec", writeRec(rec));
    std::vector<uint8_t> cut = writeRec(rec);
    // The truncated copy is rejected by the reader as too short, as the log check below expects.
    cut.resize(1223);
    const auto shortFile = dir.write("fights/b.REC", cut);
    LogCapture log;
    // Only the good file counts; the upper-case extension is still read, and both the short file
    // and the absent path are logged and skipped.
    EXPECT_EQ(store.importFiles({good, shortFile, dir.path() / "missing.rec"}), 1);
    EXPECT_TRUE(log.contains("[replay] could not import b.REC: REC file too short"));
    EXPECT_TRUE(log.contains("[replay] could not import missing.rec"));
    auto list = *store.list();
    ASSERT_EQ(list.size(), 1u);
    const ReplayMeta& m = list[0].meta;
    // gameMode 1 reads as TOURNAMENT, the name is trimmed, the second pilot with no name gets
    // PLAYER 2, and with no recorded end the winner is -1.
    EXPECT_TRUE(m.kept);
    EXPECT_EQ(m.mode, "TOURNAMENT");
    EXPECT_EQ(m.players[0].name, "STEFFAN");
    EXPECT_EQ(m.players[0].harId, 6);
    EXPECT_EQ(m.players[1].name, "PLAYER 2");
    EXPECT_EQ(m.arena, 4);
    EXPECT_EQ(m.winner, -1);
    EXPECT_EQ(m.ticks, 812);
    EXPECT_GT(m.created, 0);
}

TEST(ReplayStore, AStoreThatCannotOpenSavesNothingAndSaysSo) {
    TempDir dir;
    // A file stands where the store's folder would be.
    const auto blocker = dir.write("blocker", std::vector<uint8_t>(1, 0));
    ObjectStore objects(blocker / "kestromr.db");
    ReplayStore store(objects);
    LogCapture log;
    EXPECT_FALSE(store.add(metaAt(1), std::vector<uint8_t>(4, 0)));
    EXPECT_TRUE(log.contains("[replay] not saved:"));
    // When the store cannot open, list returns no value rather than an empty list.
    EXPECT_FALSE(store.list().has_value());
}

// A fight of the game goes into the store when its scene ends, after sixty
// ticks or more, with its pilots and how it ended.
TEST(StoredRecorder, AFightOfSixtyTicksIsStoredWithItsMeta) {
    // 59 ticks is one short of the sixty needed, and 80 is above it.
    for (const int ticks : {59, 80}) {
        TempDir dir;
        ObjectStore objects(dir.path() / "kestromr.db");
        ReplayStore store(objects);
        fixture::ArenaFixture f(0, MatchSettings{});
        f.gs->players[0].pilot->name = "ANGEL ";
        // The recorder factory stores into this store with the creation time fixed at 1234, so
        // meta.created can be checked.
        f.services.makeRecorder = [&] {
            return makeStoredRecorder(*f.gs, &f.files, store, [] { return 1234; });
        };
        // The first swap opens the fight scene afresh and the second ends it, which is when the
        // recorder stores the fight.
        f.gs->swapScene(f.gs->thisId);
        f.step(ticks);
        f.gs->swapScene(f.gs->thisId);
        auto list = *store.list();
        if (ticks < 60) {
            EXPECT_TRUE(list.empty());
            continue;
        }
        ASSERT_EQ(list.size(), 1u);
        const ReplayMeta& m = list[0].meta;
        EXPECT_EQ(m.created, 1234);
        EXPECT_EQ(m.players[0].name, "ANGEL");
        EXPECT_EQ(m.winner, -1) << "left before its end";
        EXPECT_EQ(m.ticks, ticks);
        EXPECT_FALSE(m.kept);
        RecFile rec = readRec(*store.recording(list[0].id));
        EXPECT_EQ(recEndTick(rec), static_cast<uint32_t>(ticks));
    }
}

}  // namespace
}  // namespace kst
