/*
 * Tests Boot by stepping advance() against a scripted BootSteps fake. The fake journals each
 * step's name and can fail any one of them. The tests check the order of the steps and the text
 * and progress that status() reports along the way. They also cover the import detour when no game
 * files are found, the viewer, noaudio and setup branches, and how an error stops the boot. The
 * LoadingScreen tests check tip rotation, the tip and screen fades, and the rounding of the
 * progress label.
 */
#include "core/boot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/loading_screen.h"

namespace kst {
namespace {

// Records every step and what the loading screen showed after it.
struct FakeSteps : BootSteps {
    // Step names in call order. Tests compare this list whole, or read only its last entry.
    std::vector<std::string> calls;
    bool filesFound = true;
    int importPolls = 0;  // importDone() answers true after this many polls
    bool setup = false;
    std::string throwIn;  // the step that fails

    // The name is recorded before the throw, so the failing step is always the last entry in
    // calls.
    void step(const std::string& name) {
        calls.push_back(name);
        if (name == throwIn) throw Error("the " + name + " step broke");
    }
    void prepare() override { step("prepare"); }
    // It reports 0.4 and 0.8 before recording the step. The test comments treat this step as
    // running on a worker, so a poller may see any of these values.
    bool loadGameFiles(const std::function<void(double)>& progress) override {
        progress(0.4);
        progress(0.8);
        step("files");
        return filesFound;
    }
    void openImport() override { step("import"); }
    // The post-decrement counts the polls. With importPolls 3, the first three polls answer false
    // (3, 2, 1) and the fourth answers true.
    bool importDone() override { return importPolls-- <= 0; }
    void loadMods() override { step("mods"); }
    void startRenderer() override { step("renderer"); }
    void startViewer() override { step("viewer"); }
    void startAudio() override { step("audio"); }
    void startGame() override { step("game"); }
    bool wantsSetup() override { return setup; }
    void openSetup() override { step("setup"); }
};

// Runs the boot to its end; the distinct (text, progress) pairs it showed.
std::vector<std::pair<std::string, double>> runBoot(Boot& boot) {
    std::vector<std::pair<std::string, double>> shown;
    // The iteration cap ends a boot that never finishes, so the test does not hang. The short
    // sleep during LOAD_FILES gives the worker time to run.
    for (int i = 0; i < 100000 && !boot.ended(); ++i) {
        const BootStatus s = boot.status();
        // Only changes between consecutive readings are kept, so repeated polls of the same status
        // collapse to one entry.
        if (shown.empty() || shown.back() != std::pair(s.text, s.progress))
            shown.emplace_back(s.text, s.progress);
        boot.advance();
        if (boot.stage() == Boot::Stage::LOAD_FILES)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop records the status before each advance, so the status after the last advance is
    // added here.
    const BootStatus s = boot.status();
    if (shown.back() != std::pair(s.text, s.progress)) shown.emplace_back(s.text, s.progress);
    return shown;
}

TEST(Boot, StepsRunInOrderWithTheirTextsAndProgress) {
    FakeSteps steps;
    // Empty options select the full path: renderer, audio and game, with no viewer.
    Boot boot(steps, {});
    const auto shown = runBoot(boot);
    EXPECT_EQ(boot.stage(), Boot::Stage::DONE);
    EXPECT_EQ(steps.calls,
              (std::vector<std::string>{"prepare", "files", "mods", "renderer", "audio", "game"}));
    // The worker's progress may be seen at 0, 0.4 or 0.8 on the way; the steps after are fixed.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown.front(), std::pair(std::string(kBootLoadingData), 0.0));
    // Every entry before the fixed four-entry tail must still show the loading-data text.
    for (size_t i = 0; i + 4 < shown.size(); ++i) EXPECT_EQ(shown[i].first, kBootLoadingData);
    const std::vector<std::pair<std::string, double>> tail(shown.end() - 4, shown.end());
    EXPECT_EQ(tail, (std::vector<std::pair<std::string, double>>{{kBootLoadingMods, 0.82},
                                                                 {kBootStartingRenderer, 0.86},
                                                                 {kBootLoadingArtwork, 0.9},
                                                                 {kBootReady, 1.0}}));
    // Progress must never go backwards, even across the worker's partial updates.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i].second, shown[i - 1].second);
}

TEST(Boot, ImportOnlyWhenNoFilesWereFoundAndTheBootWaitsForIt) {
    FakeSteps found;
    Boot a(found, {});
    runBoot(a);
    EXPECT_EQ(std::count(found.calls.begin(), found.calls.end(), "import"), 0);

    FakeSteps missing;
    missing.filesFound = false;
    // importDone() answers true only on the fourth poll, so the boot must report importing() for
    // several advances.
    missing.importPolls = 3;
    Boot b(missing, {});
    bool sawImport = false, backAt80 = false;
    for (int i = 0; i < 100000 && !b.ended(); ++i) {
        b.advance();
        if (b.stage() == Boot::Stage::LOAD_FILES) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawImport = sawImport || b.importing();
        const BootStatus s = b.status();
        // This is true only after importing was seen and then ended, with the loading-data text
        // back at 0.8 progress.
        backAt80 =
            backAt80 || (sawImport && !b.importing() && s.text == kBootLoadingData && s.progress == 0.8);
    }
    EXPECT_TRUE(sawImport);
    EXPECT_TRUE(backAt80);
    EXPECT_EQ(b.stage(), Boot::Stage::DONE);
    EXPECT_EQ(missing.calls,
              (std::vector<std::string>{"prepare", "files", "import", "mods", "renderer", "audio", "game"}));
}

// In viewer mode, startViewer replaces the renderer, audio and game steps, and the stage ends at
// VIEWER instead of DONE. With noaudio, only the audio step is dropped.
TEST(Boot, ViewerEndsAtTheRendererStepAndNoaudioSkipsAudio) {
    FakeSteps viewer;
    Boot a(viewer, {.viewer = true});
    runBoot(a);
    EXPECT_EQ(a.stage(), Boot::Stage::VIEWER);
    EXPECT_EQ(viewer.calls, (std::vector<std::string>{"prepare", "files", "mods", "viewer"}));

    FakeSteps quiet;
    Boot b(quiet, {.noaudio = true});
    runBoot(b);
    EXPECT_EQ(quiet.calls, (std::vector<std::string>{"prepare", "files", "mods", "renderer", "game"}));
}

// When wantsSetup() answers true, openSetup is expected to be the last step. Otherwise startGame
// is.
TEST(Boot, SetupRunsBehindItsGate) {
    for (bool wanted : {false, true}) {
        FakeSteps steps;
        steps.setup = wanted;
        Boot boot(steps, {});
        runBoot(boot);
        EXPECT_EQ(steps.calls.back(), wanted ? "setup" : "game");
    }
}

// For each failing step, the boot is expected to stop at that step. status() carries the
// exception's message with the error flag set. A later advance runs nothing more.
TEST(Boot, AnErrorStopsTheBootAndShowsItsMessageInTheErrorStyle) {
    for (const char* step : {"prepare", "files", "mods", "renderer", "game"}) {
        FakeSteps steps;
        steps.throwIn = step;
        Boot boot(steps, {});
        runBoot(boot);
        EXPECT_TRUE(boot.failed()) << step;
        EXPECT_EQ(steps.calls.back(), step);
        const BootStatus s = boot.status();
        EXPECT_TRUE(s.error);
        EXPECT_EQ(s.text, std::string("the ") + step + " step broke");
        boot.advance();  // nothing more runs
        EXPECT_EQ(steps.calls.back(), step);
    }
}

// The trace runs as follows. Alpha is 0 at the start and reaches 1 after 450 ms. After 450 + 4525
// = 4975 ms, the screen is halfway through a fade out that began at 4750 ms. At 5200 ms the next
// tip shows.
TEST(LoadingScreen, TipsChangeEveryFivePointTwoSecondsWithAFade) {
    LoadingScreen screen("v1", 3);
    const std::string_view first = screen.view().tip;
    EXPECT_EQ(first, kLoadingTips[3]);
    EXPECT_DOUBLE_EQ(screen.view().tipAlpha, 0);  // fading in
    screen.advance(450);
    EXPECT_DOUBLE_EQ(screen.view().tipAlpha, 1);
    screen.advance(4750 - 450 + 225);  // half way through the fade out
    EXPECT_EQ(screen.view().tip, first);
    EXPECT_NEAR(screen.view().tipAlpha, 0.5, 1e-9);
    screen.advance(225);
    EXPECT_EQ(screen.view().tip, kLoadingTips[4]);
    // The list wraps around.
    LoadingScreen last("v1", 11);
    // Starting at index 11, a full tip period is expected to move to index 0.
    last.advance(LoadingScreen::kTipMs);
    EXPECT_EQ(last.view().tip, kLoadingTips[0]);
}

// 0.45678 is expected to show as progress 0.457 and as 46 percent. After markDone, the screen
// fades out over 650 ms: alpha is 0.5 at 325 ms, and the screen is hidden at 650 ms.
TEST(LoadingScreen, ProgressLabelAndTheFadeOnceDone) {
    LoadingScreen screen("v1", 0);
    screen.setStatus({kBootLoadingData, 0.45678});
    EXPECT_DOUBLE_EQ(screen.view().progress, 0.457);
    EXPECT_EQ(screen.view().percent, 46);
    EXPECT_EQ(screen.view().version, "v1");
    screen.markDone();
    EXPECT_FALSE(screen.hidden());
    screen.advance(325);
    EXPECT_NEAR(screen.view().alpha, 0.5, 1e-9);
    screen.advance(325);
    EXPECT_TRUE(screen.hidden());
    EXPECT_EQ(versionLabel().substr(0, 1), "v");
}

}  // namespace
}  // namespace kst
