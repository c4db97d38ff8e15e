#pragma once
// What the boot does with the launch parameters: the first scene, the fight or
// the mod test's choices to set up before it, and the switches the boot
// applies (language, audio, pausing, the first-run setup, the mod-test mode).
// Pure: the log lines name every value that was not understood.
#include <optional>
#include <string>
#include <string_view>

#include "core/scene_id.h"
#include "fight/fight_setup.h"
#include "modes/launch_catalog.h"

namespace kst {

class LaunchParams;

// Shown for 8 s when the mod under test did not start; `{modTestError}` is the reason.
inline constexpr std::string_view kModTestFailed = "The mod could not be tested: {modTestError}";
inline constexpr int kModTestFailedMs = 8000;
inline constexpr std::string_view kNoModToTest = "There is no mod to test.";

struct LaunchPlan {
    // Where the boot swaps to; the arena of `players` when the start is a fight.
    SceneId firstScene = SceneId::MENU;
    // Pilots, robots, arena and computer sides to set up before the first scene
    // (prepareRequestedFight): a `fight`, or a mod test's choices.
    std::optional<FightRequest> players;
    // The training lab was asked for; until it is built the menu opens instead.
    bool trainingLab = false;
    std::optional<std::string> language;
    // Mod-test mode: hazards on, settings not saved, statistics and achievements
    // not recorded.
    bool modTest = false;
    // Why the mod under test did not start (shown with kModTestFailed); empty when it did.
    std::string modTestError;
    bool noPause = false;
    bool noAudio = false;
    bool viewer = false;
    // The first-run setup may run (when the settings say it has not yet).
    bool setupMayRun = true;
};

// `plainStart` is the scene a start without parameters opens.
LaunchPlan planLaunch(const LaunchParams& params, const LaunchCatalog& catalog,
                      SceneId plainStart = SceneId::MENU);

}  // namespace kst
