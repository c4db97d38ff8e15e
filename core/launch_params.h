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

// The parameters the game reads, for --help.
inline constexpr std::array<LaunchParamInfo, 12> kLaunchParams{{
    {"lang", "interface language code"},
    {"scene", "first scene, by name (MENU, MELEE, ARENA0, ...)"},
    {"fight", "start an arena fight at once: arena 0..31; p1, p2 pilots, h1, h2 robots"},
    {"ai", "with fight: player 2 is the computer"},
    {"watch", "with fight: player 1 is the computer too"},
    {"training", "open the training lab from the menu"},
    {"modtest", "mod-test mode; with h1 also h2, arena, p1, p2 and t"},
    {"noaudio", "no audio engine"},
    {"viewer", "asset viewer of the scene and fighter files"},
    {"nopause", "no pause on focus loss and no confirmation on closing"},
    {"credits", "skip the first-run setup"},
    {"nosetup", "skip the first-run setup"},
}};

// Keys the parameters above read besides their own: the fight's and the mod
// test's choices, and the folder of the classic files.
inline constexpr std::array<std::string_view, 10> kLaunchParamDetails{"p1", "p2", "h1",    "h2", "difficulty",
                                                                      "d1", "d2", "arena", "t",  "data"};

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

}  // namespace kst
