#include "modes/headless_fight.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

#include "core/error.h"
#include "core/game_state.h"
#include "core/launch_params.h"
#include "data/game_files.h"
#include "fight/arena_scene.h"
#include "fight/fight_checksum.h"
#include "fight/fight_runtime.h"
#include "fight/pilot.h"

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

bool parseInt(const std::string& text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

HeadlessResult runHeadlessFight(GameFiles& files, const HeadlessOptions& options) {
    FightRuntime rt(files, options.seed);
    GameState& gs = rt.gs;

    HeadlessResult result;
    bool ended = false;
    rt.fight.animateBars = false;
    rt.fight.onEnd = [&](const FightOutcome& o) {
        ended = true;
        result.winner = o.winner;
        result.rounds = o.rounds;
    };
    rt.registerScenes();

    FightRequest req = options.fight;
    // Idle robots are nobody's: the fight's rules see two people.
    req.ai = !options.idle;
    if (options.idle) req.watch = false;
    SceneId arena =
        prepareFight(gs, files, req, [&](int player, bool computer) -> std::unique_ptr<Controller> {
            if (!computer) return std::make_unique<IdleController>();
            return rt.computer(player, AiPilot{}, gs.players[static_cast<size_t>(player)].pilot->pilotId,
                               req.difficulty[static_cast<size_t>(player)]);
        });
    gs.swapScene(arena);
    if (!isArenaId(gs.thisId)) throw Error("The arena " + std::to_string(req.arena) + " could not open");

    double staticOwed = 0;
    int64_t ticks = 0;
    while (!ended && ticks < options.maxTicks) {
        double ms = gs.msPerDyntick();
        staticOwed += ms;
        while (staticOwed >= 10.0 && !ended) {
            gs.staticTick();
            staticOwed -= 10.0;
        }
        if (ended || !isArenaId(gs.thisId)) break;
        gs.dynamicTick();
        ++ticks;
        result.peakObjects = std::max(result.peakObjects, gs.objects.size());
        if (options.traceEvery > 0 && ticks % options.traceEvery == 0) {
            result.trace.emplace_back(ticks, fightChecksum(gs));
        }
    }
    result.ticks = ticks;
    result.checksum = fightChecksum(gs);
    if (!ended) {
        if (auto* a = dynamic_cast<ArenaScene*>(gs.sc.get())) result.rounds = a->round + 1;
    }
    return result;
}

int runHeadlessCommand(const std::vector<std::string>& args, GameFiles& files, std::ostream& out,
                       std::ostream& err) {
    LaunchParams params = LaunchParams::parse(args);
    if (!params.has("fight")) {
        err << "usage: kestrom headless fight=ARENA h1=ROBOT h2=ROBOT [p1=PILOT p2=PILOT] [watch] [seed=N] "
               "[ticks=N] [difficulty=0..6] [d1=0..6] [d2=0..6] [trace=1]\n";
        return 2;
    }
    for (const char* key :
         {"fight", "h1", "h2", "p1", "p2", "seed", "ticks", "difficulty", "d1", "d2", "trace"}) {
        int64_t v = 0;
        auto text = params.get(key);
        if (text && !parseInt(*text, v)) {
            err << "headless: " << key << " must be a whole number, not \"" << *text << "\"\n";
            return 2;
        }
    }
    auto value = [&](const char* key, int64_t fallback) {
        int64_t v = fallback;
        if (auto text = params.get(key)) parseInt(*text, v);
        return v;
    };
    for (const char* key : {"h1", "h2"}) {
        int64_t id = value(key, 0);
        if (id < 0 || id > 14) {
            err << "headless: " << key << " must name a robot 0..14, not " << id << "\n";
            return 2;
        }
    }
    HeadlessOptions options;
    options.fight = *fightRequestFrom(params);
    options.seed = value("seed", 1);
    options.maxTicks = value("ticks", options.maxTicks);
    if (options.maxTicks <= 0) {
        err << "headless: ticks must be above 0\n";
        return 2;
    }
    bool trace = value("trace", 0) != 0;
    options.traceEvery = trace ? 30 : 0;
    HeadlessResult r;
    try {
        r = runHeadlessFight(files, options);
    } catch (const std::exception& e) {
        err << "headless: " << e.what() << "\n";
        return 1;
    }
    for (const auto& [tick, sum] : r.trace) out << "tick=" << tick << " checksum=" << hex8(sum) << "\n";
    out << "winner=" << r.winner << " rounds=" << r.rounds << " ticks=" << r.ticks
        << " checksum=" << hex8(r.checksum) << "\n";
    return 0;
}

}  // namespace kst
