/*
 * Turns launch parameters into a LaunchPlan; its only side effect is log lines. planLaunch applies
 * the switches in a fixed order, so later ones win: scene, credits, training, fight, then the mod
 * test. Fight and mod-test starts resolve pilots, robots and arenas against the catalog through
 * choose and lookUp. Each falls back to a fixed id and logs any reference that names nothing.
 */
#include "modes/launch_plan.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "core/launch_params.h"
#include "core/log.h"

namespace kst {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Compares names while ignoring surrounding whitespace and letter case, so " ab " matches "AB".
bool sameName(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entry a reference names: a whole number is an id, anything else a name
// in any case.
std::optional<int> lookUp(const std::vector<CatalogEntry>& entries, std::string_view ref) {
    int id = 0;
    auto [end, ec] = std::from_chars(ref.data(), ref.data() + ref.size(), id);
    // A reference counts as an id only when from_chars consumes all of it: "12" is id 12, while
    // "12a", " 12" or "" are looked up as names.
    const bool number = !ref.empty() && ec == std::errc() && end == ref.data() + ref.size();
    for (const CatalogEntry& e : entries) {
        // An entry with an empty name never matches by name, so an unnamed arena can be chosen
        // only by its id.
        if (number ? e.id == id : (!e.name.empty() && sameName(e.name, ref))) return e.id;
    }
    return std::nullopt;
}

// What `key` names among the entries; `fallback` when it is not given or names
// nothing, which is logged.
int choose(const LaunchParams& params, std::string_view key, const std::vector<CatalogEntry>& entries,
           std::string_view what, int fallback) {
    const auto ref = params.get(key);
    // An absent key falls back silently; only a present reference that names nothing is logged.
    if (!ref) return fallback;
    if (auto id = lookUp(entries, *ref)) return *id;
    logLine("engine", std::string(key) + "=" + *ref + " names no " + std::string(what) + "; " +
                          std::string(what) + " " + std::to_string(fallback) + " instead");
    return fallback;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The menu opens in place of the lab, and a later fight or mod test in planLaunch still overrides
// firstScene.
void openTrainingLab(LaunchPlan& plan) {
    plan.trainingLab = true;
    plan.firstScene = SceneId::MENU;
    logLine("engine", "the training lab is not there yet: the main menu opens instead");
}

// A fight of `fight`: the arena as asked (clamped; an arena that is not there
// leads to the menu when the scene cannot open), pilots and robots as named.
FightRequest directFight(const LaunchParams& params, const LaunchCatalog& catalog) {
    FightRequest r = fightChoicesFrom(params);
    // The arena comes from fightChoicesFrom unchanged; only pilots and robots are resolved here,
    // with defaults of pilots 0 and 1 and robots 0 and 5.
    r.pilot[0] = choose(params, "p1", catalog.pilots, "pilot", 0);
    r.pilot[1] = choose(params, "p2", catalog.pilots, "pilot", 1);
    r.robot[0] = choose(params, "h1", catalog.robots, "robot", 0);
    r.robot[1] = choose(params, "h2", catalog.robots, "robot", 5);
    return r;
}

// A mod test's choices: player 2 is the computer, and never flies player 1's pilot.
FightRequest modTestChoices(const LaunchParams& params, const LaunchCatalog& catalog, bool watch) {
    FightRequest r = fightChoicesFrom(params);
    r.arena = choose(params, "arena", catalog.arenas, "arena", 0);
    r.robot[0] = choose(params, "h1", catalog.robots, "robot", 0);
    r.robot[1] = choose(params, "h2", catalog.robots, "robot", 5);
    r.pilot[0] = choose(params, "p1", catalog.pilots, "pilot", 0);
    // Worked example: if p1 resolves to 3, the fallback is 4; any other pilot makes it 3. If p2
    // still names player 1's pilot, it is replaced by that fallback, so the two pilots always
    // differ.
    const int other = r.pilot[0] == 3 ? 4 : 3;
    r.pilot[1] = choose(params, "p2", catalog.pilots, "pilot", other);
    if (r.pilot[1] == r.pilot[0]) r.pilot[1] = other;
    r.ai = true;
    r.watch = watch;
    return r;
}

void startModTest(LaunchPlan& plan, const LaunchParams& params, const LaunchCatalog& catalog) {
    // The target is compared in lower case, so t=Watch and t=watch both watch. An absent t becomes
    // empty, and the fight opens in the chosen arena's scene.
    const std::string target = lowerCase(params.get("t").value_or(""));
    plan.players = modTestChoices(params, catalog, target == "watch" || params.has("watch"));
    if (target == "training") {
        openTrainingLab(plan);
    } else if (target == "select") {
        plan.firstScene = SceneId::MELEE;
    } else if (target == "vs") {
        plan.firstScene = SceneId::VS;
    } else if (target == "ending") {
        plan.firstScene = SceneId::END1;
    } else {
        plan.firstScene = arenaSceneId(plan.players->arena);
    }
}

}  // namespace

LaunchPlan planLaunch(const LaunchParams& params, const LaunchCatalog& catalog, SceneId plainStart) {
    LaunchPlan plan;
    plan.firstScene = plainStart;
    if (auto name = params.get("scene")) {
        if (auto id = sceneIdFromName(*name)) {
            plan.firstScene = *id;
        } else {
            logLine("engine", "No scene is named " + *name);
        }
    }
    // Later checks override earlier ones: credits beats scene, training beats credits, and fight
    // beats all three by setting the arena's scene.
    if (params.has("credits")) plan.firstScene = SceneId::CREDITS;
    if (params.has("training")) openTrainingLab(plan);
    if (params.has("fight")) {
        plan.players = directFight(params, catalog);
        plan.firstScene = arenaSceneId(plan.players->arena);
    }
    if (params.has("modtest")) {
        plan.modTest = true;
        // The mod registry that reads the package under test is not there yet.
        plan.modTestError = std::string(kNoModToTest);
        // Without h1 the plan only marks the mod-test mode and carries its error. With h1 the mod
        // test's fight choices and first scene are set as well.
        if (params.has("h1")) startModTest(plan, params, catalog);
    }
    // An empty lang= is ignored and leaves the language unset.
    if (auto lang = params.get("lang"); lang && !lang->empty()) plan.language = *lang;
    plan.noPause = params.has("nopause");
    plan.noAudio = params.has("noaudio");
    plan.viewer = params.has("viewer");
    plan.setupMayRun = !skipsFirstRunSetup(params);
    return plan;
}

}  // namespace kst
