/*
 * Tests how RecRecorder turns one player's per-tick action lists into input records, and how
 * ReplayController plays them back from a tape. The helpers build a header, feed the ticks, finish
 * the recording and reduce it to (tick, player, byte) triples. The tests cover which values are
 * written, the seed and stage records at the start, and a tape that returns each tick's values
 * once and then closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "replay/rec_input.h"
#include "replay/rec_recorder.h"
#include "replay/replay_controller.h"
#include "replay/replay_tape.h"

namespace kst {
namespace {

using Written = std::tuple<uint32_t, int, uint8_t>;  // tick, player, input byte

// Walks the ticks in map order and keeps only input records, so seed and stage records never enter
// the compared lists; the byte is the record's first extra value.
std::vector<Written> inputsOf(const RecFile& rec) {
    std::vector<Written> out;
    for (const auto& [tick, moves] : rec.moves) {
        for (const RecMove& m : moves) {
            if (m.lookupId == kRecInput) out.emplace_back(tick, m.playerId, m.extra[0]);
        }
    }
    return out;
}

// Putting the computer in the first slot is how these tests ask for exact recording, where every
// value is written. With a keyboard there, a held, unchanged value is skipped.
RecFile header(bool computerFirst) {
    RecFile h;
    h.p1Controller = static_cast<int16_t>(computerFirst ? RecController::COMPUTER : RecController::KEYBOARD1);
    h.p2Controller = static_cast<int16_t>(RecController::KEYBOARD2);
    return h;
}

// Feeds one player's values, each a list for one tick.
RecFile record(bool exact, const std::vector<std::vector<ActionBits>>& ticks) {
    // Ticks are numbered from 1, and finish gets the last fed tick, which is where the end mark
    // lands in every case below, e.g. tick 200 for 200 held ticks.
    RecRecorder r(header(exact), {});
    for (size_t t = 0; t < ticks.size(); ++t) {
        TickInput in;
        in.players[0].actions = ticks[t];
        r.input(static_cast<int64_t>(t + 1), in);
    }
    return r.finish(static_cast<int64_t>(ticks.size()));
}

constexpr ActionBits R = action::RIGHT, P = action::PUNCH, N = action::NEUTRAL;
const uint8_t bR = inputByte(R), bP = inputByte(P);

TEST(RecRecorder, APersonsHeldInputCostsOneRecordAndEveryValueOfABusyTickIsKept) {
    struct Case {
        std::string name;
        bool exact;
        std::vector<std::vector<ActionBits>> ticks;
        std::vector<Written> written;  // the end mark (player 0, byte 0) comes last
    };
    // In the person cases only a change from the last written value makes a record, but a busy
    // tick writes each of its values. The value a busy tick ends on becomes the last one, so after
    // {R, P} a following P is skipped and the next R is written.
    const std::vector<Case> cases = {
        {"held 200 ticks by a person",
         false,
         std::vector<std::vector<ActionBits>>(200, {R}),
         {{1, 0, bR}, {200, 0, 0}}},
        {"the computer's every value",
         true,
         std::vector<std::vector<ActionBits>>(3, {R}),
         {{1, 0, bR}, {2, 0, bR}, {3, 0, bR}, {3, 0, 0}}},
        {"a change is written at its tick",
         false,
         {{R}, {R}, {P}, {P}, {R}},
         {{1, 0, bR}, {3, 0, bP}, {5, 0, bR}, {5, 0, 0}}},
        {"two values in one tick are both written",
         false,
         {{R}, {R, P}, {P}},
         {{1, 0, bR}, {2, 0, bR}, {2, 0, bP}, {3, 0, 0}}},
        {"a neutral start is written", false, {{N}, {N}, {R}}, {{1, 0, 0}, {3, 0, bR}, {3, 0, 0}}},
        {"a value after a busy tick equal to the last one is not repeated",
         false,
         {{R, P}, {P}, {R}},
         {{1, 0, bR}, {1, 0, bP}, {3, 0, bR}, {3, 0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inputsOf(record(c.exact, c.ticks)), c.written) << c.name;
    }
}

TEST(RecRecorder, TheOpeningSeedAndTheStageStateOpenTheRecording) {
    RecRecorder r(header(false), {});
    r.openingSeed(0xDEADBEEF);
    r.stageState(2, 5);
    RecFile rec = r.finish(70);
    EXPECT_EQ(recSeed(rec), 0xDEADBEEFu);
    EXPECT_EQ(recStageFlags(rec), 5);
    EXPECT_EQ(rec.secretStage, 2);
    // The first tick holding records is 1, even though no input was ever fed.
    EXPECT_EQ(rec.moves.begin()->first, 1u);
    // A stage without flags is named but writes no record.
    RecRecorder plain(header(false), {});
    plain.stageState(1, 0);
    EXPECT_EQ(recStageFlags(plain.finish(70)), 0);
}

// The tape gives back each tick's values as the fighter got them.
TEST(ReplayController, PlaysEveryRecordedValueAtItsTickAndClosesAfterTheLast) {
    for (bool exact : {false, true}) {
        const std::vector<std::vector<ActionBits>> live = {{R}, {R}, {R, P}, {N}, {N}, {P}};
        std::vector<std::vector<ActionBits>> fed = live;
        // In exact mode an empty tick stays empty, while the person's tape gets the neutral value
        // there; either way the tape must hand back exactly what was fed.
        if (exact) fed[3] = {};  // the computer sent nothing in that tick
        auto tape = std::make_shared<const ReplayTape>(replayTape(record(exact, fed)));
        int64_t tick = 0;
        std::vector<uint32_t> reseeds;
        ReplayController c(
            tape, 0, exact, [&] { return tick; }, [&](uint32_t s) { reseeds.push_back(s); });
        for (size_t t = 0; t < fed.size(); ++t) {
            tick = static_cast<int64_t>(t + 1);
            ControllerEvents ev;
            c.poll(ev);
            std::vector<ActionBits> got;
            for (const auto& e : ev) got.push_back(e.action);
            std::vector<ActionBits> want = fed[t];
            if (t + 1 == fed.size()) want.push_back(N);  // the end mark
            EXPECT_EQ(got, want) << (exact ? "exact" : "person") << " tick " << tick;
            // Polled again in the same tick (paused): nothing more.
            ControllerEvents again;
            c.poll(again);
            EXPECT_TRUE(again.empty());
        }
        // One tick past the last recorded one, the only event is CLOSE.
        tick = static_cast<int64_t>(fed.size()) + 1;
        ControllerEvents ev;
        c.poll(ev);
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].type, ControllerEvent::Type::CLOSE);
        EXPECT_TRUE(reseeds.empty());
    }
}

}  // namespace
}  // namespace kst
