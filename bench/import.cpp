// Peak memory of importing a large archive: every game file is checked by its
// reader and saved before the next is unpacked, so the peak should stay near
// the largest single file. The counters are bytes of C++ heap and of SQLite's
// own heap at their highest during one import ("peak_bytes"), against the
// largest entry; "collected" is the import that gathers every file before
// saving, for comparison.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "content/kit.h"
#include "data/import.h"
#include "data/object_store.h"
#include "data/zip_writer.h"
#include "formats/af.h"
#include "formats/bk.h"
#include "modes/classic_file_check.h"
#include "tests/formats/fixtures.h"

namespace {

// Live bytes of every operator new in this program, and their highest mark.
std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gPeak{0};

void noteAlloc(int64_t size) {
    int64_t live = gLive.fetch_add(size) + size;
    int64_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
}

}  // namespace

// The size is kept in front of each block so that delete can count it back.
void* operator new(std::size_t size) {
    constexpr std::size_t kHeader = alignof(std::max_align_t);
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    noteAlloc(static_cast<int64_t>(size));
    return block + kHeader;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    constexpr std::size_t kHeader = alignof(std::max_align_t);
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    gLive.fetch_sub(static_cast<int64_t>(*reinterpret_cast<std::size_t*>(block)));
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using namespace kst;

constexpr int kLargeScenes = 8;
constexpr uint16_t kSceneWidth = 8192;
constexpr uint16_t kSceneHeight = 7680;  // 60 MiB of background per scene

// The required files plus eight arenas of 60 MiB each, deflated (their
// backgrounds are flat, so the archive itself stays small).
const std::vector<uint8_t>& largeArchive() {
    static const std::vector<uint8_t> bytes = [] {
        ZipWriter zip;
        zip.add("KST/FIGHTR0.AF", writeAf(fixtures::smallAf()));
        zip.add("KST/MAIN.BK", writeBk(fixtures::smallBk()));
        zip.add("KST/SOUNDS.DAT", buildSoundsFile());
        zip.add("KST/ENGLISH.DAT", buildStringsFile());
        BkFile big = fixtures::smallBk();
        big.width = kSceneWidth;
        big.height = kSceneHeight;
        big.background.assign(size_t{kSceneWidth} * kSceneHeight, 96);
        const std::vector<uint8_t> scene = writeBk(big);
        for (int i = 0; i < kLargeScenes; ++i) zip.add("KST/ARENA" + std::to_string(i) + ".BK", scene);
        return zip.finish();
    }();
    return bytes;
}

std::filesystem::path storeFile() {
    const char* tmp = std::getenv("TMPDIR");
    return std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
           ("kestrom-bench-import-" + std::to_string(getpid()) + ".db");
}

void removeStore(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
}

// One import into a fresh store; `streamed` saves each file as it is checked,
// otherwise every file is gathered first and saved afterwards.
void BM_ImportLargeArchive(benchmark::State& state) {
    const bool streamed = state.range(0) != 0;
    const auto& archive = largeArchive();
    const ClassicFileChecker checker;
    const auto file = storeFile();
    int64_t peak = 0;
    size_t largest = 0;
    for (auto _ : state) {
        removeStore(file);
        ObjectStore store(file);
        std::vector<ImportInput> inputs{memoryInput("KST21.ZIP", archive)};
        gPeak = gLive.load();
        const int64_t before = gLive.load();
        sqlite3_memory_highwater(1);
        const int64_t sqliteBefore = sqlite3_memory_used();
        bool saved = false;
        if (streamed) {
            saved = store.saveImport([&](const ObjectStore::GameDataWriter& writer) {
                auto report = importGameFiles(
                    inputs, checker,
                    [&](const std::string& name, std::vector<uint8_t> bytes) { writer(name, bytes); },
                    nullptr);
                for (const auto& [name, size] : report.kept) largest = std::max<size_t>(largest, size);
            });
        } else {
            FileMap files = collectImport(inputs, checker, nullptr);
            for (const auto& [name, bytes] : files) largest = std::max(largest, bytes.size());
            saved = store.saveImport(files);
        }
        if (!saved) state.SkipWithError(("not saved: " + store.lastError()).c_str());
        peak =
            std::max<int64_t>(peak, (gPeak.load() - before) + (sqlite3_memory_highwater(0) - sqliteBefore));
    }
    removeStore(file);
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["largest_entry"] = static_cast<double>(largest);
    state.counters["peak/largest"] = static_cast<double>(peak) / static_cast<double>(largest);
}
BENCHMARK(BM_ImportLargeArchive)
    ->ArgName("streamed")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
