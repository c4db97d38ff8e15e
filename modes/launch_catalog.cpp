/*
 * Builds the list of robots, arenas and pilots a launch may name, using the files that are there
 * now and the string table's names. A robot is listed when its fighter is known or its
 * "FIGHTR{id}.AF" file is served. An arena is listed when a mod file, a plain file or a served
 * file "ARENA{n}.BK" exists. Every built-in pilot is listed.
 */
#include "modes/launch_catalog.h"

#include <set>

#include "core/scene_id.h"
#include "data/game_files.h"
#include "fight/fight_setup.h"
#include "fight/pilot.h"
#include "text/classic_strings.h"
#include "text/text_context.h"

namespace kst {

namespace {

// Arena names sit between the robot names and the arena descriptions.
constexpr int kNamedArenas = kArenaDescriptionBase - kArenaNameBase;

}  // namespace

LaunchCatalog launchCatalogFrom(GameFiles& files, const TextContext& text) {
    // A data folder without a manifest still serves its files.
    std::set<std::string> served;
    for (const std::string& name : files.available(".AF")) served.insert(name);
    for (const std::string& name : files.available(".BK")) served.insert(name);

    LaunchCatalog c;
    for (int id = 0; id < kRobotIdLimit; ++id) {
        if (files.hasFighter(id) || served.contains("FIGHTR" + std::to_string(id) + ".AF"))
            c.robots.push_back({id, text.classicString(kRobotNameBase + id)});
    }
    // Only the first kNamedArenas arenas get a string-table name; later ones carry an empty name,
    // which lookUp in launch_plan never matches by name.
    for (int n = 0; n < kArenaIdLimit - kFirstArenaId; ++n) {
        const std::string name = "ARENA" + std::to_string(n) + ".BK";
        if (files.hasModFile(name) || files.has(name) || served.contains(name))
            c.arenas.push_back(
                {n, n < kNamedArenas ? text.classicString(kArenaNameBase + n) : std::string()});
    }
    for (int id = 0; id < kPilotCount; ++id)
        c.pilots.push_back({id, text.classicString(kPilotNameBase + id)});
    return c;
}

}  // namespace kst
