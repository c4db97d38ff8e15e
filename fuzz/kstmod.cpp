// Mod packages on arbitrary bytes: the archive, the manifest, the robots'
// definitions and fighter files, and laying the robots over a fresh file store;
// then the same bytes as a bundled package, whose robots are read when asked for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/error.h"
#include "core/log.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "mods/package_overlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        kst::ModPackage package = kst::readModPackage(std::span<const uint8_t>(data, size));
        kst::GameFiles files;
        kst::layPackageRobots(package, files);
    } catch (const kst::Error&) {
    }

    auto provider = std::make_unique<kst::MemoryProvider>();
    const std::string index = R"({"format": 1, "mods": [{"id": "fuzz", "file": "fuzz.kstmod"}]})";
    provider->add("mods/index.json", {index.begin(), index.end()});
    provider->add("mods/fuzz.kstmod", {data, data + size});
    kst::GameFiles files;
    files.addProvider(std::move(provider));
    kst::LogCapture quiet;  // a refused package is logged
    std::vector<kst::LaidRobot> laid;
    kst::loadBundledPackages(files, &laid);
    for (const kst::LaidRobot& robot : laid) {
        try {
            files.modFile("FIGHTR" + std::to_string(robot.id) + ".AF");
        } catch (const kst::Error&) {
        }
    }
    return 0;
}
