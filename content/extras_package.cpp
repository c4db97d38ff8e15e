/*
 * Packs the four extras robots into a zip archive and writes the JSON index that lists that
 * archive. buildExtrasPackage first adds mod.json. For each position k it then pairs
 * kExtrasRobotIds[k], the generator's definition k and kDescriptions[k], and adds a robot.json and
 * a fighter file. buildModIndex needs the finished archive bytes, so it runs after
 * buildExtrasPackage. It repeats the manifest's id, name and texts, and adds the archive's size
 * and a signature computed from those bytes.
 */
#include "content/extras_package.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "content/strings_kit.h"
#include "core/fnv.h"
#include "data/zip_writer.h"
#include "gen/builtin_robots.h"
#include "mods/package_overlay.h"

namespace kst::kit {

namespace {

using Json = nlohmann::json;

// One entry per extras robot, read by the same k that indexes kExtrasRobotIds.
constexpr const char* kDescriptions[kExtraRobotCount] = {
    "A tall lancer of frost-blue steel that keeps its rivals at arm's length.",
    "A squat brawler that grabs, lifts and throws.",
    "A riveted bruiser built for the clinch.",
    "A lean fighter that runs hot and hits fast.",
};

// Every JSON entry of the archive and the index passes through here: two-space indentation and a
// trailing newline, copied character by character into bytes.
std::vector<uint8_t> jsonBytes(const Json& j) {
    const std::string text = j.dump(2) + "\n";
    return {text.begin(), text.end()};
}

}  // namespace

std::vector<uint8_t> buildExtrasPackage(RobotBuilds& builds) {
    const auto defs = gen::builtinDefinitions();
    Json folders = Json::array();
    for (const FixedRobotId& f : kExtrasRobotIds) folders.push_back(f.folder);
    const Json manifest{
        {"format", 1},      {"id", kExtrasModId},  {"name", "Kestrom Extras"},
        {"version", "1.0"}, {"author", "Kestrom"}, {"description", "Four generated robots made for Kestrom."},
        {"robots", folders}};
    ZipWriter zip;
    zip.add("mod.json", jsonBytes(manifest));
    for (int k = 0; k < kExtraRobotCount; ++k) {
        const FixedRobotId& f = kExtrasRobotIds[k];
        // at() throws if the generator offers fewer definitions than kExtraRobotCount.
        const gen::RobotDefinition& def = defs.at(static_cast<size_t>(k));
        Json moves = Json::object();
        // Only special moves with ids 15 to 69 are kept. Each is keyed by its id as text and cut
        // to 24 characters, so id 7 is dropped and a 30-character name under id 20 keeps its first
        // 24.
        for (const auto& [id, name] : def.specialNames)
            if (id >= 15 && id <= 69) moves[std::to_string(id)] = name.substr(0, 24);
        Json ai{{"projectile", Json::array()}, {"charge", Json::array()}, {"push", Json::array()}};
        const char* roles[3] = {"projectile", "charge", "push"};
        // A role slot is written only when its move id is at least 15, so each AI list ends up
        // empty or with one id.
        for (int r = 0; r < 3; ++r)
            if (def.computerRoles[static_cast<size_t>(r)] >= 15)
                ai[roles[r]].push_back(def.computerRoles[static_cast<size_t>(r)]);
        const Json robot{{"name", std::string(kitRobotName(f.id))},
                         {"description", kDescriptions[k]},
                         {"moves", moves},
                         {"ai", ai}};
        // Both files of a robot share the folder named in kExtrasRobotIds, e.g.
        // robots/<folder>/robot.json beside robots/<folder>/fighter.af.
        const std::string dir = "robots/" + std::string(f.folder) + "/";
        zip.add(dir + "robot.json", jsonBytes(robot));
        // Deflated: the program keeps the package as it is and unpacks a robot only
        // when a fight asks for it.
        zip.add(dir + "fighter.af", extraFighterFile(builds, f.id));
    }
    return zip.finish();
}

std::vector<uint8_t> buildModIndex(const std::vector<uint8_t>& extrasPackage) {
    Json names = Json::array();
    for (const FixedRobotId& f : kExtrasRobotIds) names.push_back(std::string(kitRobotName(f.id)));
    // A version token from the package's bytes, so a changed package is never taken from a cache.
    char sig[16];
    // Four hex digits of the size's low 16 bits, then eight of the FNV-1a hash. A 70000-byte
    // package is 0x11170, which masks to 0x1170, so the token starts "1170". Twelve characters
    // plus the terminator fit the buffer.
    std::snprintf(sig, sizeof sig, "%04x%08x", static_cast<unsigned>(extrasPackage.size() & 0xFFFF),
                  static_cast<unsigned>(fnv1a(extrasPackage)));
    // bytes keeps the full size while sig holds only its low 16 bits; arenas and pilots are always
    // empty lists.
    const Json index{{"format", 1},
                     {"mods", Json::array({Json{{"file", kExtrasPackageFile},
                                                {"id", kExtrasModId},
                                                {"name", "Kestrom Extras"},
                                                {"version", "1.0"},
                                                {"author", "Kestrom"},
                                                {"description", "Four generated robots made for Kestrom."},
                                                {"robots", names},
                                                {"arenas", Json::array()},
                                                {"pilots", Json::array()},
                                                {"bytes", extrasPackage.size()},
                                                {"sig", sig}}})}};
    return jsonBytes(index);
}

}  // namespace kst::kit
