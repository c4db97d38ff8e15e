/*
 * Maps scene ids to names and BK files through one fixed table indexed by id value. Rows must stay
 * in id order, because row() indexes by value without checking the row's id. Ids past the table,
 * 25..47 for mod arenas, fall back to their number for a name and to the arena rule for a file.
 */
#include "core/scene_id.h"

#include <array>
#include <cctype>

namespace kst {

namespace {

struct SceneRow {
    SceneId id;
    std::string_view name;
    std::string_view bk;  // empty: none
};

constexpr std::array<SceneRow, 25> kScenes{{
    {SceneId::NONE, "NONE", ""},
    {SceneId::INTRO, "INTRO", "INTRO.BK"},
    {SceneId::OPENKST, "OPENKST", ""},
    {SceneId::MENU, "MENU", "MAIN.BK"},
    {SceneId::END, "END", "END.BK"},
    {SceneId::END1, "END1", "END1.BK"},
    {SceneId::END2, "END2", "END2.BK"},
    {SceneId::CREDITS, "CREDITS", "CREDITS.BK"},
    {SceneId::MECHLAB, "MECHLAB", "MECHLAB.BK"},
    {SceneId::VS, "VS", "VS.BK"},
    {SceneId::MELEE, "MELEE", "MELEE.BK"},
    {SceneId::NEWSROOM, "NEWSROOM", "NEWSROOM.BK"},
    {SceneId::TRN_CUTSCENE, "TRN_CUTSCENE", ""},
    {SceneId::SCOREBOARD, "SCOREBOARD", "MAIN.BK"},
    {SceneId::LOBBY, "LOBBY", ""},
    {SceneId::VICTORY, "VICTORY", "VS.BK"},
    {SceneId::ARENA0, "ARENA0", ""},
    {SceneId::ARENA1, "ARENA1", ""},
    {SceneId::ARENA2, "ARENA2", ""},
    {SceneId::ARENA3, "ARENA3", ""},
    {SceneId::ARENA4, "ARENA4", ""},
    {SceneId::ARENA5, "ARENA5", ""},
    {SceneId::ARENA6, "ARENA6", ""},
    {SceneId::ARENA7, "ARENA7", ""},
    {SceneId::ARENA8, "ARENA8", ""},
}};

const SceneRow* row(SceneId id) {
    int32_t v = sceneValue(id);
    // Negative values and ids from 25 up fall outside the table.
    if (v < 0 || v >= static_cast<int32_t>(kScenes.size())) return nullptr;
    return &kScenes[static_cast<size_t>(v)];
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string sceneName(SceneId id) {
    if (const SceneRow* r = row(id)) return std::string(r->name);
    // An id without a row, such as 30, gives its number, "30".
    return std::to_string(sceneValue(id));
}

std::optional<SceneId> sceneIdFromName(std::string_view name) {
    for (const SceneRow& r : kScenes) {
        // Only table names match, so an unnamed arena such as 30 cannot be found by text.
        if (equalsIgnoreCase(r.name, name)) return r.id;
    }
    return std::nullopt;
}

std::optional<std::string> bkFileFor(SceneId id) {
    if (const SceneRow* r = row(id); r && !r->bk.empty()) return std::string(r->bk);
    // ARENA3 (19) gives ARENA3.BK, and id 30 gives ARENA14.BK.
    if (isArenaId(id)) return "ARENA" + std::to_string(sceneValue(id) - kFirstArenaId) + ".BK";
    return std::nullopt;
}

}  // namespace kst
