/*
 * Turns launch parameters into a FightRequest and then fills the game state for it.
 * fightRequestFrom acts only when `fight` is given and hands off to fightChoicesFrom, which reads
 * each numeric key through number() and clamps the arena and the difficulties. prepareFight then
 * resets the match settings and checks each pilot id. It picks each robot through availableRobot
 * and robotThere, and places the pilot, controller and computer flags in both player slots before
 * it returns the arena's scene id.
 */
#include "fight/fight_setup.h"

#include <algorithm>
#include <charconv>

#include "core/controller.h"
#include "core/error.h"
#include "core/game_state.h"
#include "core/launch_params.h"
#include "core/log.h"
#include "core/match_settings.h"
#include "data/game_files.h"
#include "fight/pilot.h"

namespace kst {

namespace {

// Reads the whole value as a decimal int. A missing key, trailing characters such as "3x" or an
// out-of-range number all give nullopt, so callers fall back to their defaults.
std::optional<int> number(const LaunchParams& params, std::string_view key) {
    auto text = params.get(key);
    if (!text) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return v;
}

// Asks the providers too: a data folder without a manifest still serves its files.
bool robotThere(GameFiles& files, int id) {
    if (files.hasFighter(id)) return true;
    // Any std::exception from the load counts as the fighter file being absent.
    try {
        files.load("FIGHTR" + std::to_string(id) + ".AF");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<FightRequest> fightRequestFrom(const LaunchParams& params) {
    if (!params.has("fight")) return std::nullopt;
    return fightChoicesFrom(params);
}

FightRequest fightChoicesFrom(const LaunchParams& params) {
    FightRequest r;
    // The arena is clamped to the span of arena scenes, so a too-large value becomes the last
    // arena and -3 becomes 0.
    r.arena = std::clamp(number(params, "fight").value_or(0), 0, kArenaIdLimit - kFirstArenaId - 1);
    r.pilot[0] = number(params, "p1").value_or(0);
    r.pilot[1] = number(params, "p2").value_or(1);
    r.robot[0] = number(params, "h1").value_or(0);
    r.robot[1] = number(params, "h2").value_or(5);
    r.watch = params.has("watch");
    // With `watch`, player 2 is also computer-driven, so `watch` alone makes both sides computer
    // players in prepareFight.
    r.ai = r.watch || params.has("ai");
    // `difficulty` sets the shared default and `d1`/`d2` override it per player. For example,
    // difficulty=9 d2=1 gives 6 for player 1 and 1 for player 2.
    const int both = std::clamp(number(params, "difficulty").value_or(2), 0, 6);
    r.difficulty[0] = std::clamp(number(params, "d1").value_or(both), 0, 6);
    r.difficulty[1] = std::clamp(number(params, "d2").value_or(both), 0, 6);
    return r;
}

std::optional<int> availableRobot(GameFiles& files, int requested, int fallback) {
    // An out-of-range id goes straight to the fallback without probing the files.
    if (requested >= 0 && requested < kRobotIdLimit && robotThere(files, requested)) return requested;
    if (robotThere(files, fallback)) {
        logLine("fight", "robot " + std::to_string(requested) + " is not there; robot " +
                             std::to_string(fallback) + " fights instead");
        return fallback;
    }
    // As a last resort, the lowest id with a fighter is used. Each probe may attempt a file load.
    for (int id = 0; id < kRobotIdLimit; ++id) {
        if (robotThere(files, id)) {
            logLine("fight", "robot " + std::to_string(requested) + " is not there; robot " +
                                 std::to_string(id) + " fights instead");
            return id;
        }
    }
    return std::nullopt;
}

SceneId prepareFight(GameState& gs, GameFiles& files, const FightRequest& req,
                     const ControllerMaker& makeController) {
    constexpr std::array<int, 2> kDefaultRobot{0, 5};
    constexpr std::array<int, 2> kDefaultPilot{0, 1};
    // The match settings are reset before each fight, so earlier choices do not carry into it.
    gs.matchSettings = matchSettingsDefaults();
    gs.arena = req.arena;
    for (int i = 0; i < 2; ++i) {
        auto ii = static_cast<size_t>(i);
        int pilotId = req.pilot[ii];
        if (pilotId < 0 || pilotId >= kPilotCount) {
            logLine("fight", "pilot " + std::to_string(pilotId) + " is not there; pilot " +
                                 std::to_string(kDefaultPilot[ii]) + " flies instead");
            pilotId = kDefaultPilot[ii];
        }
        auto robot = availableRobot(files, req.robot[ii], kDefaultRobot[ii]);
        if (!robot) throw Error("No robot can fight: the game has no fighter files");
        // Each slot gets its own pilot record, so setting harId changes only this fighter's copy.
        auto pilot = std::make_shared<PilotRecord>(defaultPilot(pilotId));
        pilot->harId = *robot;
        PlayerSlot& slot = gs.players[ii];
        slot.pilot = std::move(pilot);
        const bool computer = i == 1 ? req.ai : req.watch;
        // Without a maker, the slot's controller is left null.
        slot.ctrl = makeController ? makeController(i, computer) : nullptr;
        gs.setup.computer[ii] = computer;
        // Human players get difficulty 0. The request value is clamped again because a
        // FightRequest can be built without fightChoicesFrom.
        gs.setup.difficulty[ii] = computer ? std::clamp(req.difficulty[ii], 0, 6) : 0;
        slot.selectable = !computer;
    }
    // Arena ids are offsets from kFirstArenaId, so arena 3 maps to the fourth arena scene.
    return static_cast<SceneId>(kFirstArenaId + req.arena);
}

}  // namespace kst
