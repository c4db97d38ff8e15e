#pragma once
// A folder handed in from outside (dropped on the window, given to the import)
// listed within bounds: its files and those of its sub-folders down to a few
// levels below it, and no more than a capped number of entries in all, so that
// a drop of a whole disk is a short walk. Links to folders are not followed.
#include <cstddef>
#include <filesystem>
#include <vector>

namespace kst {

inline constexpr int kFolderWalkDepth = 3;           // levels of sub-folders below the folder
inline constexpr size_t kFolderWalkEntries = 10000;  // files and folders met, in all

struct FolderListing {
    std::vector<std::filesystem::path> files;  // depth first, in name order within each folder
    bool cut = false;                          // the entry cap stopped the walk
};

// Regular files only; a folder that cannot be read lists nothing.
FolderListing listFolderFiles(const std::filesystem::path& folder, int depth = kFolderWalkDepth,
                              size_t maxEntries = kFolderWalkEntries);

}  // namespace kst
