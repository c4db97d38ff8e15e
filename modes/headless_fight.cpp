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
#include "data/game_files.h"
#include "fight/arena_scene.h"
#include "fight/fight_checksum.h"
#include "fight/fight_runtime.h"
#include "fight/pilot.h"
#include "modes/sync_test.h"

namespace kst {

namespace {

// A player nobody controls: it stands where it is.
class IdleController : public Controller {
  public:
    IdleController() : Controller(ControllerType::KEYBOARD) {}
};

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
    rt_.fight.onEnd = [this](const FightOutcome& o) {
        ended_ = true;
        result_.winner = o.winner;
        result_.rounds = o.rounds;
    };
    rt_.registerScenes();

    FightRequest req = options.fight;
    // Idle robots are nobody's: the fight's rules see two people.
    req.ai = !options.idle;
    if (options.idle) req.watch = false;
    SceneId arena =
        prepareFight(gs, files, req, [&](int player, bool computer) -> std::unique_ptr<Controller> {
            if (!computer) return std::make_unique<IdleController>();
            return rt_.computer(player, AiPilot{}, gs.players[static_cast<size_t>(player)].pilot->pilotId,
                                req.difficulty[static_cast<size_t>(player)]);
        });
    for (size_t i = 0; i < 2; ++i) result_.robots[i] = gs.players[i].pilot->harId;
    gs.swapScene(arena);
    if (!isArenaId(gs.thisId)) throw Error("The arena " + std::to_string(req.arena) + " could not open");
}

bool HeadlessFight::step() {
    GameState& gs = rt_.gs;
    if (ended_ || ticks_ >= options_.maxTicks) return false;
    staticOwed_ += gs.msPerDyntick();
    while (staticOwed_ >= 10.0 && !ended_) {
        gs.staticTick();
        staticOwed_ -= 10.0;
    }
    if (ended_ || !isArenaId(gs.thisId)) return false;
    gs.dynamicTick();
    ++ticks_;
    result_.peakObjects = std::max(result_.peakObjects, gs.objects.size());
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
        {"data", ParamKind::folder},
    };
    return ToolParams::parse("headless", kParams, args);
}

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
               "[ticks=N] [difficulty=0..6] [d1=0..6] [d2=0..6] [trace=1] [synctest=N] [data=DIR]\n";
        return 2;
    }
    HeadlessOptions options;
    // Every value is in range already: the game's own reading of them clamps nothing here.
    options.fight = *fightRequestFrom(params.launchParams());
    options.seed = params.seed("seed", 1);
    options.maxTicks = params.whole("ticks", options.maxTicks);
    options.traceEvery = params.whole("trace", 0) != 0 ? 30 : 0;
    options.syncTest = static_cast<int>(params.whole("synctest", 0));
    HeadlessResult r;
    try {
        r = runHeadlessFight(files, options);
        err << "[headless] " << fightContentLine(files, origin, r.robots, options.fight.arena) << "\n";
    } catch (const std::exception& e) {
        err << "headless: " << e.what() << "\n";
        return 1;
    }
    if (!r.syncError.empty()) {
        err << r.syncError << "\n";
        return 1;
    }
    for (const auto& [tick, sum] : r.trace) out << "tick=" << tick << " checksum=" << hex8(sum) << "\n";
    out << "winner=" << r.winner << " rounds=" << r.rounds << " ticks=" << r.ticks
        << " checksum=" << hex8(r.checksum) << "\n";
    return 0;
}

}  // namespace kst
