/*
 * Lists the regular files under a folder, sorted by name within each folder. It descends at most
 * depth levels below the top and counts every entry read against maxEntries. When the budget runs
 * out, reading stops and cut is set, so a huge tree yields a partial list.
 */
#include "data/folder_walk.h"

#include <algorithm>

namespace kst {

namespace fs = std::filesystem;

namespace {

void walk(const fs::path& folder, int level, int depth, size_t& budget, FolderListing& out) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Directories and skipped entries spend budget too, so maxEntries bounds the entries read,
        // not the files returned.
        if (budget == 0) {
            out.cut = true;
            break;
        }
        --budget;
        entries.push_back(*it);
    }
    // Sorting by file name gives a stable order whatever order the system returns.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const auto& entry : entries) {
        // Symlinked folders are skipped so a link cannot lead the walk into a loop.
        if (entry.is_symlink(ec) && entry.is_directory(ec)) continue;
        if (entry.is_directory(ec)) {
            // Depth 0 lists only the top folder's files.
            if (level < depth) walk(entry.path(), level + 1, depth, budget, out);
        } else if (entry.is_regular_file(ec)) {
            out.files.push_back(entry.path());
        }
    }
}

}  // namespace

FolderListing listFolderFiles(const fs::path& folder, int depth, size_t maxEntries) {
    FolderListing out;
    size_t budget = maxEntries;
    walk(folder, 0, depth, budget, out);
    return out;
}

}  // namespace kst
