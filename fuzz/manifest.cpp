// "gamedata/manifest.json" on arbitrary bytes, alone and driving a boot load
// and the reads of the files it lists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/error.h"
#include "data/game_files.h"
#include "data/manifest.h"
#include "data/memory_provider.h"

// Any kst::Error counts as a refusal and is caught at each step; any other exception, or a crash,
// reaches the fuzzer as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    try {
        kst::parseManifest(bytes);
    } catch (const kst::Error&) {
    }

    auto provider = std::make_unique<kst::MemoryProvider>();
    provider->add("gamedata/manifest.json", {bytes.begin(), bytes.end()});
    // Two small files sit beside the manifest, so the entries it lists can name files that exist
    // as well as files that do not.
    provider->add("gamedata/MAIN.BK", {1, 2, 3});
    provider->add("gamedata/FIGHTR0.AF", {4});
    kst::GameFiles files;
    files.addProvider(std::move(provider));
    try {
        files.loadAll([](uint64_t done, uint64_t total) {
            // The progress callback must never report more done than the total, whatever the
            // manifest claims.
            if (done > total) __builtin_trap();
        });
    } catch (const kst::Error&) {
    }
    // Every listed name is read even after a failed load, and each read catches its own error, so
    // one bad name does not stop the rest.
    for (const std::string& name : files.list()) {
        try {
            files.get(name);
        } catch (const kst::Error&) {
        }
    }
    return 0;
}
