#include "data/boot_load.h"

#include "data/import.h"

namespace kst {

namespace {

// The last fifth of the loading bar belongs to what the boot does afterwards.
constexpr double kFilesShare = 0.8;

}  // namespace

BootFiles loadGameFiles(GameFiles& files, ObjectStore& store, const std::function<void(double)>& progress) {
    bool loaded = files.loadAll([&](uint64_t done, uint64_t total) {
        if (progress && total > 0)
            progress(static_cast<double>(done) / static_cast<double>(total) * kFilesShare);
    });
    if (loaded) return BootFiles::LOADED;
    return restoreImported(store, files) ? BootFiles::RESTORED : BootFiles::NEEDS_IMPORT;
}

}  // namespace kst
