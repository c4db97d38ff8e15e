// A fight taken down and played back from its recording goes the same way,
// tick for tick: scripted keys against the computer, and the computer alone.
#include <gtest/gtest.h>

#include <memory>

#include "core/controller.h"
#include "core/game_state.h"
#include "modes/headless_fight.h"
#include "replay/rec_file.h"
#include "tests/modes/kit_fight_files.h"

namespace kst {
namespace {

// A person at the keyboard: walks in, punches, ducks and kicks, jumps, with
// held keys passed through the controller's own press rules.
class ScriptedKeys : public Controller {
  public:
    ScriptedKeys() : Controller(ControllerType::KEYBOARD) {}

  protected:
    void pollValues(ControllerEvents& events) override {
        const int t = n_++ % 240;
        ActionBits v = action::NEUTRAL;
        if (t < 40) {
            v = action::RIGHT;
        } else if (t < 60) {
            v = (t / 3) % 2 ? action::PUNCH : action::NEUTRAL;
        } else if (t < 90) {
            v = action::DOWN | ((t / 5) % 2 ? action::KICK : 0);
        } else if (t < 100) {
            v = action::UP | action::RIGHT;
        } else if (t < 140) {
            v = action::LEFT;
        } else if (t > 200) {
            v = action::RIGHT | action::PUNCH;
        }
        cmd(v, events);
    }

  private:
    int n_ = 0;
};

HeadlessResult playBack(GameFiles& files, const RecFile& rec) {
    HeadlessOptions o;
    o.replay = std::make_shared<const RecFile>(rec);
    o.traceEvery = 30;
    return runHeadlessFight(files, o);
}

TEST(ReplayRoundTrip, ScriptedKeysAgainstTheComputerReplayTickForTick) {
    auto files = fixture::kitFightFiles();
    HeadlessOptions o;
    o.fight.arena = 1;
    o.fight.robot = {11, 12};
    o.fight.ai = true;
    o.seed = 7;
    o.record = true;
    o.traceEvery = 30;
    HeadlessFight fight(*files, o);
    fight.runtime().gs.players[0].ctrl = std::make_unique<ScriptedKeys>();
    while (fight.step()) {
    }
    HeadlessResult live = fight.result();
    std::optional<RecFile> rec = fight.finishRecording();
    ASSERT_TRUE(rec.has_value());
    ASSERT_GT(live.trace.size(), 20u);
    // Stored and read back, as a file would be.
    HeadlessResult replay = playBack(*files, readRec(writeRec(*rec)));
    EXPECT_EQ(replay.trace, live.trace);
    EXPECT_EQ(replay.winner, live.winner);
    EXPECT_EQ(replay.checksum, live.checksum);
    // Held keys are not written again every tick.
    size_t records = 0;
    for (const auto& [tick, moves] : rec->moves) {
        for (const RecMove& m : moves) records += m.lookupId == kRecInput && m.playerId == 0;
    }
    EXPECT_LT(records, static_cast<size_t>(live.ticks) / 2);
}

TEST(ReplayRoundTrip, TheComputerAgainstItselfInTheHiddenStagesArena) {
    auto files = fixture::kitFightFiles();
    HeadlessOptions o = fixture::kitWatchFight(3, 11);
    o.record = true;
    o.traceEvery = 30;
    HeadlessResult live = runHeadlessFight(*files, o);
    ASSERT_TRUE(live.recording.has_value());
    HeadlessResult replay = playBack(*files, *live.recording);
    EXPECT_EQ(replay.trace, live.trace);
    EXPECT_EQ(replay.checksum, live.checksum);
}

}  // namespace
}  // namespace kst
