// Mod packages on arbitrary bytes: the archive, the manifest, the robots'
// definitions and fighter files, and laying the robots over a fresh file store.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/error.h"
#include "data/game_files.h"
#include "mods/package_overlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        kst::ModPackage package = kst::readModPackage(std::span<const uint8_t>(data, size));
        kst::GameFiles files;
        kst::layPackageRobots(package, files);
    } catch (const kst::Error&) {
    }
    return 0;
}
