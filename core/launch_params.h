#pragma once
// Launch parameters: `key=value` words on the command line; a bare word such as
// `ai` or `noaudio` means `key=true`.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

struct LaunchParamInfo {
    std::string_view key;
    std::string_view summary;
};

// Every key the game reads, for --help: the launch parameters, then the keys
// that refine them (the fight's and the mod test's choices) and the data folder.
inline constexpr std::array<LaunchParamInfo, 22> kLaunchParams{{
    {"lang", "interface language code (en, de, ...)"},
    {"scene", "first scene, by name in any case (MENU, MELEE, CREDITS, ARENA0, ...)"},
    {"fight", "start an arena fight at once: arena 0..31 (clamped; not a number gives 0)"},
    {"ai", "with fight: player 2 is the computer"},
    {"watch", "with fight: player 1 is the computer too"},
    {"training", "open the training lab from the menu"},
    {"modtest",
     "mod-test mode: hazards on, settings not saved, statistics and achievements not recorded; "
     "with h1 it starts the test"},
    {"noaudio", "no audio engine"},
    {"viewer", "asset viewer of the scene and fighter files"},
    {"nopause", "no pause on focus loss and no confirmation on closing"},
    {"credits", "show the credits at once (and so skip the first-run setup)"},
    {"nosetup", "skip the first-run setup"},
    {"p1", "player 1's pilot: id or name (default 0)"},
    {"p2", "player 2's pilot: id or name (default 1; in a mod test one other than p1's)"},
    {"h1", "player 1's robot: id or name (default 0)"},
    {"h2", "player 2's robot: id or name (default 5)"},
    {"arena", "with modtest: the arena, id or name (default 0)"},
    {"t", "with modtest: training, select, vs, ending, watch, or else a fight against the computer"},
    {"difficulty", "the computer's skill 0..6 for both players (default 2)"},
    {"d1", "the skill 0..6 of player 1's computer"},
    {"d2", "the skill 0..6 of player 2's computer"},
    {"data", "the folder whose gamedata/ holds the classic files (default: the current one)"},
}};

// Whether the game reads this key.
bool isLaunchKey(std::string_view key);

class LaunchParams {
  public:
    static LaunchParams parse(const std::vector<std::string>& words);

    bool has(std::string_view key) const { return values_.count(std::string(key)) != 0; }
    std::optional<std::string> get(std::string_view key) const;
    const std::map<std::string, std::string>& values() const { return values_; }
    // The given keys the game does not read, in name order.
    std::vector<std::string> unknownKeys() const;

  private:
    std::map<std::string, std::string> values_;
};

// A start that goes straight somewhere (a scene, a fight, the training lab, the
// credits) or that asks for none leaves the first-run setup out.
bool skipsFirstRunSetup(const LaunchParams& params);

}  // namespace kst
