/*
 * Runs a fight with no window or audio, one dynamic tick at a time. HeadlessFight builds a
 * FightRuntime and sets up either a recorded fight or a requested one. It then opens the arena,
 * and step() feeds it ticks until the onEnd callback marks the fight ended, the arena is left or
 * the tick bound is reached. runHeadlessFight drives step() with an optional sync test.
 * runHeadlessCommand turns the command's words into options, runs the fight, writes the REC file
 * and prints the result.
 */
#include "modes/headless_fight.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>

#include "core/error.h"
#include "core/game_state.h"
#include "core/launch_params.h"
#include "core/random.h"
#include "core/scene_id.h"
#include "core/scene_registry.h"
#include "data/folder_provider.h"
#include "data/game_files.h"
#include "fight/arena_scene.h"
#include "fight/fight_checksum.h"
#include "fight/fight_runtime.h"
#include "fight/pilot.h"
#include "modes/sync_test.h"
#include "replay/rec_recorder.h"
#include "replay/rec_setup.h"
#include "replay/replay_install.h"
#include "replay/replay_tape.h"

namespace kst {

namespace {

// A player nobody controls: it stands where it is.
class IdleController : public Controller {
  public:
    // Overrides nothing of Controller; it only gives the base the keyboard type.
    IdleController() : Controller(ControllerType::KEYBOARD) {}
};

// A recording played straight through at normal speed.
class HeadlessReplay : public ReplayControl {
  public:
    // Fixed answers: always playing, at factor 1.0, never seeking; only the tournament flag comes
    // from the recording's setup.
    explicit HeadlessReplay(bool tournament) : tournament_(tournament) {}
    bool playing() const override { return true; }
    double playbackFactor() const override { return 1.0; }
    bool tournamentFight() const override { return tournament_; }
    bool seeking() const override { return false; }

  private:
    bool tournament_;
};

// Eight upper-case hex digits, zero-padded: 0x1A2B prints as 00001A2B; the ninth byte holds the
// terminator.
std::string hex8(uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

}  // namespace

HeadlessFight::HeadlessFight(GameFiles& files, const HeadlessOptions& options)
    // Every bit of a 64-bit seed counts; the generators take 32.
    : rt_(files, foldSeed(options.seed)), options_(options) {
    GameState& gs = rt_.gs;
    rt_.fight.animateBars = false;
    // This callback is the only place ended_ becomes true.
    rt_.fight.onEnd = [this](const FightOutcome& o) {
        ended_ = true;
        result_.winner = o.winner;
        result_.rounds = o.rounds;
    };
    rt_.registerScenes();
    // The header carries the arena number counted from the first arena id. The callback stores the
    // finished file in recording_, which finishRecording hands out.
    if (options.record) {
        rt_.fight.recordDemos = true;
        rt_.fight.makeRecorder = [this, &files]() -> std::unique_ptr<FightRecorder> {
            GameState& g = rt_.gs;
            return std::make_unique<RecRecorder>(
                recHeader(g, &files, sceneValue(g.thisId) - kFirstArenaId),
                [this](const RecFile& rec, const FightOutcome&) { recording_ = rec; });
        };
    }
    SceneId arena = setUp(files);
    // setUp has placed both pilots by now, so the robots that actually fight are the ones
    // reported.
    for (size_t i = 0; i < 2; ++i) result_.robots[i] = gs.players[i].pilot->harId;
    gs.swapScene(arena);
    // Opening the arena must leave an arena as the scene, else construction fails.
    if (!isArenaId(gs.thisId)) {
        throw Error("The arena " + std::to_string(sceneValue(arena) - kFirstArenaId) + " could not open");
    }
}

SceneId HeadlessFight::setUp(GameFiles& files) {
    GameState& gs = rt_.gs;
    // A recording replaces the request entirely: its setup gives the tournament flag, and
    // installReplay returns the arena to open.
    if (options_.replay) {
        const RecSetup setup = recSetup(*options_.replay);
        gs.replay = std::make_unique<HeadlessReplay>(setup.tournament);
        return installReplay(gs, *options_.replay, setup,
                             std::make_shared<const ReplayTape>(replayTape(*options_.replay)));
    }
    FightRequest req = options_.fight;
    // Idle robots are nobody's: the fight's rules see two people.
    req.ai = !options_.idle;
    if (options_.idle) req.watch = false;
    return prepareFight(gs, files, req, [&](int player, bool computer) -> std::unique_ptr<Controller> {
        // Players the computer does not play stand idle; no human controller is ever made here.
        if (!computer) return std::make_unique<IdleController>();
        return rt_.computer(player, AiPilot{}, gs.players[static_cast<size_t>(player)].pilot->pilotId,
                            req.difficulty[static_cast<size_t>(player)]);
    });
}

// Leaving the arena is what makes the recorder call back; recording_ stays empty if it never did.
std::optional<RecFile> HeadlessFight::finishRecording() {
    rt_.gs.freeAll();
    return std::move(recording_);
}

bool HeadlessFight::step() {
    GameState& gs = rt_.gs;
    // A finished or exhausted fight takes no further tick.
    if (ended_ || ticks_ >= options_.maxTicks) return false;
    // Static time is owed per dynamic tick and paid in 10 ms ticks, with the remainder carried. At
    // 15 ms per dynamic tick, the first step runs one static tick and leaves 5, and the next runs
    // two and leaves 0.
    staticOwed_ += gs.msPerDyntick();
    while (staticOwed_ >= 10.0 && !ended_) {
        gs.staticTick();
        staticOwed_ -= 10.0;
    }
    // A fight that ended or left the arena during its static ticks gets no dynamic tick, and the
    // tick is not counted.
    if (ended_ || !isArenaId(gs.thisId)) return false;
    gs.dynamicTick();
    ++ticks_;
    result_.peakObjects = std::max(result_.peakObjects, gs.objects.size());
    // With traceEvery 30, ticks 30, 60, 90 and so on each add a (tick, checksum) pair.
    if (options_.traceEvery > 0 && ticks_ % options_.traceEvery == 0) {
        result_.trace.emplace_back(ticks_, fightChecksum(gs));
    }
    return true;
}

bool HeadlessFight::running() const {
    return !ended_ && isArenaId(rt_.gs.thisId);
}

HeadlessResult HeadlessFight::result() {
    HeadlessResult r = result_;
    r.ticks = ticks_;
    r.checksum = fightChecksum(rt_.gs);
    // An unfinished fight reports the arena's round plus one; winner keeps its initial -1.
    if (!ended_) {
        if (const ArenaScene* a = rt_.fight.arena) r.rounds = a->round + 1;
    }
    return r;
}

HeadlessResult runHeadlessFight(GameFiles& files, const HeadlessOptions& options) {
    HeadlessFight fight(files, options);
    std::optional<SyncTest> sync;
    if (options.syncTest > 0) sync.emplace(fight.runtime(), options.syncTest);
    std::string syncError;
    while (true) {
        // The sync test sees the tick before it only while the fight still runs; its first
        // reported difference stops the loop.
        if (sync && fight.running()) sync->beforeTick();
        if (!fight.step()) break;
        // The tick that ends the fight is checked too.
        if (sync && isArenaId(fight.runtime().gs.thisId)) {
            if (auto why = sync->afterTick(fight.ticks())) {
                syncError = *why;
                break;
            }
        }
    }
    HeadlessResult r = fight.result();
    r.syncError = syncError;
    // Taken after result(), since finishRecording frees the scene that result() checksums.
    if (options.record) r.recording = fight.finishRecording();
    return r;
}

ToolParams parseHeadlessParams(const std::vector<std::string>& args) {
    constexpr int64_t kLastArena = kArenaIdLimit - kFirstArenaId - 1;
    constexpr int64_t kLastRobot = 14;
    constexpr int64_t kLastDifficulty = 6;
    static constexpr ToolParam kParams[] = {
        {"fight", ParamKind::whole, 0, kLastArena},
        {"h1", ParamKind::whole, 0, kLastRobot},
        {"h2", ParamKind::whole, 0, kLastRobot},
        {"p1", ParamKind::whole, 0, kPilotCount - 1},
        {"p2", ParamKind::whole, 0, kPilotCount - 1},
        {"watch", ParamKind::flag},
        {"seed", ParamKind::seed},
        {"ticks", ParamKind::whole, 1, std::numeric_limits<int64_t>::max()},
        {"difficulty", ParamKind::whole, 0, kLastDifficulty},
        {"d1", ParamKind::whole, 0, kLastDifficulty},
        {"d2", ParamKind::whole, 0, kLastDifficulty},
        {"trace", ParamKind::whole, 0, 1},
        {"synctest", ParamKind::whole, 1, 64},
        {"rec", ParamKind::outFile},
        {"data", ParamKind::folder},
    };
    return ToolParams::parse("headless", kParams, args);
}

// Exit 2 for words that fail to parse or a missing fight=. Exit 1 for a failed run, a sync
// difference, or a recording that is absent or cannot be written. Exit 0 once the result is
// printed.
int runHeadlessCommand(const std::vector<std::string>& args, GameFiles& files, std::ostream& out,
                       std::ostream& err, const ContentOrigin& origin) {
    ToolParams params;
    try {
        params = parseHeadlessParams(args);
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 2;
    }
    if (!params.has("fight")) {
        err << "usage: kestrom headless fight=ARENA h1=ROBOT h2=ROBOT [p1=PILOT p2=PILOT] [watch] [seed=N] "
               "[ticks=N] [difficulty=0..6] [d1=0..6] [d2=0..6] [trace=1] [synctest=N] [rec=FILE] "
               "[data=DIR]\n";
        return 2;
    }
    HeadlessOptions options;
    // Every value is in range already: the game's own reading of them clamps nothing here.
    options.fight = *fightRequestFrom(params.launchParams());
    options.seed = params.seed("seed", 1);
    options.maxTicks = params.whole("ticks", options.maxTicks);
    // trace=1 means a checksum every 30 ticks; any other accepted value, 0, means none.
    options.traceEvery = params.whole("trace", 0) != 0 ? 30 : 0;
    options.syncTest = static_cast<int>(params.whole("synctest", 0));
    const std::optional<std::string> recPath = params.text("rec");
    options.record = recPath.has_value();
    HeadlessResult r;
    try {
        r = runHeadlessFight(files, options);
        // The content line goes to err, so out holds only the trace and result lines.
        err << "[headless] " << fightContentLine(files, origin, r.robots, options.fight.arena) << "\n";
    } catch (const std::exception& e) {
        err << "headless: " << e.what() << "\n";
        return 1;
    }
    if (!r.syncError.empty()) {
        err << r.syncError << "\n";
        return 1;
    }
    // Asking for rec= with no recording produced fails rather than writing nothing.
    if (recPath) {
        if (!r.recording) {
            err << "headless: the fight was too short to record\n";
            return 1;
        }
        try {
            writeWholeFile(*recPath, writeRec(*r.recording), *recPath);
        } catch (const std::exception& e) {
            err << "headless: " << e.what() << "\n";
            return 1;
        }
    }
    printHeadlessResult(r, out);
    return 0;
}

void printHeadlessResult(const HeadlessResult& r, std::ostream& out) {
    // Trace lines come first, one per pair, then the single result line.
    for (const auto& [tick, sum] : r.trace) out << "tick=" << tick << " checksum=" << hex8(sum) << "\n";
    out << "winner=" << r.winner << " rounds=" << r.rounds << " ticks=" << r.ticks
        << " checksum=" << hex8(r.checksum) << "\n";
}

}  // namespace kst
