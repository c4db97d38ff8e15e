// Launch parameters from untrusted text (one word a line): whatever they say,
// the plan names only arenas 0..31 and the robots and pilots the game has, and
// an arena opens with its players set up unless `scene` names it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/launch_params.h"
#include "core/log.h"
#include "modes/launch_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    static const LaunchCatalog catalog = [] {
        LaunchCatalog c;
        c.robots = {{0, "Alpha"}, {3, "Gamma"}, {5, "Epsilon"}, {11, "Kitbot"}};
        c.arenas = {{0, "Stadium"}, {2, "Desert"}, {31, ""}};
        for (int id = 0; id <= 10; ++id) c.pilots.push_back({id, "Pilot " + std::to_string(id)});
        return c;
    }();
    std::vector<std::string> words(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    LogCapture quiet;
    const LaunchParams params = LaunchParams::parse(words);
    const LaunchPlan plan = planLaunch(params, catalog);
    const auto has = [](const std::vector<CatalogEntry>& list, int id) {
        return std::any_of(list.begin(), list.end(), [id](const CatalogEntry& e) { return e.id == id; });
    };
    if (plan.players) {
        const FightRequest& r = *plan.players;
        if (r.arena < 0 || r.arena > 31) __builtin_trap();
        for (int i = 0; i < 2; ++i) {
            const auto p = static_cast<size_t>(i);
            if (!has(catalog.pilots, r.pilot[p])) __builtin_trap();
            // The defaults stand even where the files lack them: the fight finds another then.
            if (!has(catalog.robots, r.robot[p]) && r.robot[p] != (i == 0 ? 0 : 5)) __builtin_trap();
            if (r.difficulty[p] < 0 || r.difficulty[p] > 6) __builtin_trap();
        }
        if (isArenaId(plan.firstScene) && plan.firstScene != arenaSceneId(r.arena)) __builtin_trap();
    } else if (isArenaId(plan.firstScene) && !params.has("scene")) {
        // Only `scene` opens an arena without setting the players up.
        __builtin_trap();
    }
    return 0;
}
