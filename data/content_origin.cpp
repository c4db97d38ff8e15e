/*
 * Names where a game file's bytes come from and fingerprints the files a fight loads.
 * contentSource checks the mod package, then the imported set, then the data folder, and falls
 * back to the kit. fightContentLine gathers the fighter and arena names and lists each distinct
 * source once, in order of first appearance. It appends the FNV-1a fingerprint as eight upper-case
 * hex digits.
 */
#include "data/content_origin.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/fnv.h"
#include "data/file_name.h"
#include "data/folder_provider.h"
#include "data/game_files.h"

namespace kst {

namespace {

std::string fighterName(int id) {
    // Robot 3 gives "FIGHTR3.AF".
    return "FIGHTR" + std::to_string(id) + ".AF";
}

std::string arenaName(int id) {
    return "ARENA" + std::to_string(id) + ".BK";
}

}  // namespace

std::string contentSource(const GameFiles& files, const ContentOrigin& origin, std::string_view name) {
    const std::string upper = upperName(name);
    if (files.hasModFile(upper)) return "package";
    if (origin.imported.contains(upper)) return "imported";
    if (origin.folder && FolderProvider(*origin.folder).resolve("gamedata/" + upper)) {
        return "folder " + origin.folder->string();
    }
    return "kit";
}

uint32_t fightContentFingerprint(const GameFiles& files, std::span<const int> robots, int arena) {
    uint32_t h = kFnvOffset;
    for (int id : robots) {
        // Each id is hashed ahead of its file's bytes, so the value depends on which ids were used
        // as well as on the bytes.
        h = fnv1a("R" + std::to_string(id), h);
        h = fnv1a(files.classicFile(fighterName(id)), h);
    }
    h = fnv1a("A" + std::to_string(arena), h);
    return fnv1a(files.classicFile(arenaName(arena)), h);
}

std::string fightContentLine(const GameFiles& files, const ContentOrigin& origin, std::span<const int> robots,
                             int arena) {
    std::vector<std::string> names;
    for (int id : robots) names.push_back(fighterName(id));
    names.push_back(arenaName(arena));
    std::vector<std::string> sources;
    for (const std::string& name : names) {
        std::string source = contentSource(files, origin, name);
        // The same source named by several files appears once. "kit + imported" keeps the order
        // they were first met.
        if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
    }
    std::string line = "content: ";
    for (size_t i = 0; i < sources.size(); ++i) line += (i ? " + " : "") + sources[i];
    // Eight hex digits plus the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", fightContentFingerprint(files, robots, arena));
    return line + "; fingerprint " + hex;
}

}  // namespace kst
