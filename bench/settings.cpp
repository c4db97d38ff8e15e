// The settings record on its way to and from the key-value store. A write
// (the JSON text and the store's write, as after every change in a menu) is to
// stay within 5 ms; loading reads an old record that takes every migration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/kv_keys.h"
#include "data/kv_store.h"
#include "modes/settings_load.h"
#include "modes/settings_store.h"

namespace {

using namespace kst;

std::filesystem::path storeFile() {
    const char* tmp = std::getenv("TMPDIR");
    return std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
           ("kestrom-bench-settings-" + std::to_string(getpid()) + ".db");
}

void removeStore(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
}

// A record of revision 2 with a trained tape: the special and finisher keys,
// the text style, the announcer switch and the language all migrate.
std::string oldRecord() {
    nlohmann::json frames = nlohmann::json::array();
    for (int i = 0; i < kTapeTicks; ++i) frames.push_back({i % 128, 4});
    nlohmann::json record = {
        {"revision", 2},
        {"language", "GERMAN.DAT"},
        {"video", {{"hdFont", "smooth"}, {"graphics", "classic"}}},
        {"sound", {{"announcer", false}, {"soundVol", 4}}},
        {"gameplay", {{"extraRobots", true}, {"speed", 7}}},
        {"keys", {{"layout", "modern"}, {"p1", {{"punch", {"KeyJ"}}}}, {"p2", {{"punch", {"KeyH"}}}}}},
        {"training", {{"tape", {{"frames", frames}, {"facing", 1}}}, {"trialsDone", {"0:1", "3:2"}}}},
    };
    return record.dump();
}

void BM_SettingsWrite(benchmark::State& state) {
    const auto file = storeFile();
    removeStore(file);
    {
        KvStore kv(file);
        SettingsStore settings(kv);
        settings.loadSettings();
        settings.settings().setTape(readSettingsText(oldRecord()).settings.tape());
        int volume = 0;
        for (auto _ : state) {
            settings.settings().setNumber("sound.soundVol", volume++ % 11);
            if (settings.saveSettings() != SettingsSave::SAVED) state.SkipWithError("not saved");
        }
        state.counters["text_bytes"] = static_cast<double>(settings.settings().toText().size());
    }
    removeStore(file);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMillisecond);

void BM_SettingsLoadWithMigrations(benchmark::State& state) {
    const std::string text = oldRecord();
    for (auto _ : state) {
        SettingsReading reading = readSettingsText(text);
        if (reading.damaged) state.SkipWithError("the old record was taken for damaged");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_SettingsLoadWithMigrations)->Unit(benchmark::kMillisecond);

// From the file: opening the store, reading and loading, as at start.
void BM_SettingsLoadFromStore(benchmark::State& state) {
    const auto file = storeFile();
    removeStore(file);
    KvStore(file).write(kv::kSettings, oldRecord());
    for (auto _ : state) {
        KvStore kv(file);
        SettingsStore settings(kv);
        benchmark::DoNotOptimize(settings.loadSettings());
    }
    removeStore(file);
}
BENCHMARK(BM_SettingsLoadFromStore)->Unit(benchmark::kMillisecond);

}  // namespace
