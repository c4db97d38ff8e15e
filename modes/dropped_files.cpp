/*
 * Sorts dropped paths by name and size without opening any file. dropKindOfName classifies a name,
 * sizeLimit gives the byte cap of whatever reads that kind, and planDrop files each path as a mod,
 * song, game file or oversized drop, or skips it. A folder goes to the import only when its
 * listing holds a game-kind name.
 */
#include "modes/dropped_files.h"

#include "audio/music_library.h"
#include "data/file_name.h"
#include "data/folder_walk.h"
#include "data/import.h"
#include "data/zip_reader.h"
#include "mods/package_overlay.h"

namespace kst {

namespace fs = std::filesystem;

namespace {

bool isArchiveName(const std::string& upper) {
    return upper.ends_with(".EXE") || upper.ends_with(".ZIP");
}

// The most bytes whatever reads a file of this kind takes in.
uint64_t sizeLimit(DropKind kind, const std::string& upper) {
    // An archive may be as big as a whole import; a single game file only as big as one file.
    const ImportLimits importLimits;
    switch (kind) {
        case DropKind::MOD:
            // A package can never open when it is bigger than it may unpack to.
            return kZipMaxUnpacked;
        case DropKind::SONG:
            return kMaxSongBytes;
        case DropKind::GAME:
            return isArchiveName(upper) ? importLimits.totalBytes : importLimits.fileBytes;
        case DropKind::NONE:
            break;
    }
    // Reached only for NONE, which planDrop skips before asking for a limit.
    return 0;
}

bool folderHoldsGameFiles(const fs::path& folder) {
    for (const fs::path& file : listFolderFiles(folder).files) {
        if (dropKindOfName(file.filename().string()) == DropKind::GAME) return true;
    }
    return false;
}

}  // namespace

DropKind dropKindOfName(std::string_view fileName) {
    const auto name = cleanFileName(fileName);
    if (!name) return DropKind::NONE;
    const std::string upper = upperName(*name);
    // Checked before songs and game files, so a name that matches several counts as a mod.
    if (upper.ends_with(upperName(kModExtension))) return DropKind::MOD;
    if (isSongFile(*name, {})) return DropKind::SONG;
    if (isGameFileName(upper) || isArchiveName(upper)) return DropKind::GAME;
    return DropKind::NONE;
}

DropPlan planDrop(const std::vector<fs::path>& paths) {
    DropPlan plan;
    for (const fs::path& path : paths) {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        // A path whose status or size cannot be read is passed over without a trace in the plan.
        if (ec) continue;
        if (fs::is_directory(status)) {
            if (folderHoldsGameFiles(path)) plan.gameFiles.push_back(path);
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
        const std::string name = path.filename().string();
        const DropKind kind = dropKindOfName(name);
        if (kind == DropKind::NONE) continue;
        const uint64_t size = fs::file_size(path, ec);
        if (ec) continue;
        if (size > sizeLimit(kind, upperName(name))) {
            plan.oversized.push_back({path, kind});
            continue;
        }
        (kind == DropKind::MOD    ? plan.mods
         : kind == DropKind::SONG ? plan.songs
                                  : plan.gameFiles)
            .push_back(path);
    }
    // Set only when nothing at all was sorted; an oversized file alone keeps the hint off.
    plan.hint = plan.mods.empty() && plan.songs.empty() && plan.gameFiles.empty() && plan.oversized.empty();
    return plan;
}

}  // namespace kst
