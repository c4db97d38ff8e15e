#pragma once
// Scene ids. The values are stored in replays and LAN messages, so they never
// change. Ids 16..47 are arenas; 25..47 have no name and serve mod arenas.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kst {

enum class SceneId : int32_t {
    NONE = 0,
    INTRO = 1,
    OPENKST = 2,
    MENU = 3,
    END = 4,
    END1 = 5,
    END2 = 6,
    CREDITS = 7,
    MECHLAB = 8,
    VS = 9,
    MELEE = 10,
    NEWSROOM = 11,
    TRN_CUTSCENE = 12,
    SCOREBOARD = 13,
    LOBBY = 14,
    VICTORY = 15,
    ARENA0 = 16,
    ARENA1 = 17,
    ARENA2 = 18,
    ARENA3 = 19,
    ARENA4 = 20,
    ARENA5 = 21,
    ARENA6 = 22,
    ARENA7 = 23,
    ARENA8 = 24,
};

inline constexpr int32_t kFirstArenaId = 16;
inline constexpr int32_t kArenaIdLimit = 48;  // exclusive
inline constexpr int32_t kSceneIdLimit = 48;  // exclusive

constexpr int32_t sceneValue(SceneId id) {
    return static_cast<int32_t>(id);
}
constexpr bool isArenaId(SceneId id) {
    return sceneValue(id) >= kFirstArenaId && sceneValue(id) < kArenaIdLimit;
}
// The scene id of arena index n (0..31).
constexpr SceneId arenaSceneId(int n) {
    return static_cast<SceneId>(kFirstArenaId + n);
}

// The enumeration name ("MENU", "ARENA3"); ids without a name give their number.
std::string sceneName(SceneId id);
// An enumeration name, any case ("melee", "Arena2").
std::optional<SceneId> sceneIdFromName(std::string_view name);
// The BK file of a scene: the fixed table first, then the arena rule. TRN_CUTSCENE
// (whose file comes from the career) and the ids without a scene have none.
std::optional<std::string> bkFileFor(SceneId id);

}  // namespace kst
