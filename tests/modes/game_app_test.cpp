// The game brought up by the boot on the content kit, with no window, audio or
// host behind it: the same objects and wiring as the desktop game.
#include "modes/game_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "content/kit.h"
#include "core/boot.h"
#include "core/host_services.h"
#include "data/memory_provider.h"
#include "mods/package_overlay.h"

namespace kst {
namespace {

std::filesystem::path storeDir(const std::string& name) {
    const char* base = std::getenv("KESTROM_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

GamePlatform kitPlatform(HostServices& host, const std::filesystem::path& dir, bool withFiles = true) {
    GamePlatform p;
    p.loadFiles = [withFiles](GameFiles& files, const std::function<void(double)>& progress) {
        if (!withFiles) return false;
        static const FileMap kit = buildKit();
        auto provider = std::make_unique<MemoryProvider>();
        for (const auto& [name, bytes] : kit) provider->add(kitPath(name), bytes);
        files.addProvider(std::move(provider));
        const bool listed =
            files.loadAll([&](uint64_t done, uint64_t total) { progress(0.8 * done / total); });
        loadBundledPackages(files);
        return listed;
    };
    p.host = &host;
    p.storePath = (dir / "kestromr.db").string();
    p.wallClock = [] { return int64_t{1}; };
    return p;
}

void runBoot(Boot& boot) {
    for (int i = 0; i < 100000 && !boot.ended(); ++i) {
        boot.advance();
        if (boot.stage() == Boot::Stage::LOAD_FILES)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(GameApp, BootsToTheIntroAndDrawsItsFirstFrame) {
    NullHostServices host;
    bool closed = false;
    GamePlatform platform = kitPlatform(host, storeDir("game-app-menu"));
    platform.closeWindow = [&] { closed = true; };
    GameApp app(LaunchParams::parse({"nosetup"}), std::move(platform));
    Boot boot(app, {.noaudio = true});
    runBoot(boot);
    ASSERT_EQ(boot.stage(), Boot::Stage::DONE) << boot.status().text;
    EXPECT_EQ(app.gs().thisId, SceneId::INTRO);
    EXPECT_FALSE(app.overlays().isOpen());
    app.engine().start(0);
    app.engine().frame(100);
    EXPECT_GT(app.drawList().count(), 0u);
    EXPECT_EQ(app.engine().errors, 0);
    // Quitting closes the window.
    app.gs().setNext(SceneId::NONE);
    for (int t = 1; t < 100 && !closed; ++t) app.engine().frame(100 + t * 20.0);
    EXPECT_TRUE(closed);
}

TEST(GameApp, FirstStartOpensTheSetupAndAFightParameterSkipsIt) {
    NullHostServices host;
    {
        GameApp app(LaunchParams::parse({}), kitPlatform(host, storeDir("game-app-setup")));
        Boot boot(app, {.noaudio = true});
        runBoot(boot);
        ASSERT_EQ(boot.stage(), Boot::Stage::DONE) << boot.status().text;
        EXPECT_TRUE(app.overlays().isOpen());
    }
    GameApp app(LaunchParams::parse({"fight=2", "h1=0", "h2=1", "watch"}),
                kitPlatform(host, storeDir("game-app-fight")));
    Boot boot(app, {.noaudio = true});
    runBoot(boot);
    ASSERT_EQ(boot.stage(), Boot::Stage::DONE) << boot.status().text;
    EXPECT_FALSE(app.overlays().isOpen());
    EXPECT_EQ(app.gs().thisId, arenaSceneId(2));
}

TEST(GameApp, NoGameFilesStopsTheBootWithItsMessage) {
    NullHostServices host;
    GameApp app(LaunchParams::parse({}), kitPlatform(host, storeDir("game-app-none"), false));
    Boot boot(app, {.noaudio = true});
    runBoot(boot);
    EXPECT_TRUE(boot.failed());
    EXPECT_TRUE(boot.status().error);
    EXPECT_FALSE(boot.status().text.empty());
}

}  // namespace
}  // namespace kst
