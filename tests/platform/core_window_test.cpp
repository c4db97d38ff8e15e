// The game window opens (hidden), draws frames through the engine and closes cleanly.
#include <gtest/gtest.h>

#include <memory>

#include "core/engine.h"
#include "core/game_state.h"
#include "host/host.h"
#include "host/sdl_window.h"

namespace {

class BlankBk : public kst::SceneBk {
  public:
    const std::string& fileName() const override { return name_; }
    const kst::Surface& background() const override { return bg_; }
    const kst::Palette& palette(size_t) const override { return palette_; }
    const kst::RemapTables& remaps(size_t) const override { return remaps_; }
    std::vector<int> animationIds() const override { return {}; }
    bool hasAnimation(int) const override { return false; }

  private:
    std::string name_ = "MAIN.BK";
    kst::Surface bg_{320, 200};
    kst::Palette palette_;
    kst::RemapTables remaps_;
};

struct Game {
    kst::SceneRegistry registry;
    std::unique_ptr<kst::GameState> gs;
    Game() {
        registry.registerFallbacks();
        kst::GameServices s;
        s.registry = &registry;
        s.bkLoader = [](const std::string&) { return std::make_shared<BlankBk>(); };
        gs = std::make_unique<kst::GameState>(s, 7);
        gs->swapScene(kst::SceneId::MENU);
    }
};

TEST(CoreWindow, OpensRunsFramesAndCloses) {
    kst::WindowOptions options;
    options.hidden = true;
    // Setting hidden creates a real SDL window that is never shown, so the title, minimum size and
    // drawable size can still be read back.
    kst::SdlWindowHost host(options);
    EXPECT_STREQ(SDL_GetWindowTitle(host.window()), "Kestrom Remastered");
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(host.window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    EXPECT_GT(host.drawableWidth(), 0);

    // The game is made after the host; both live until the test ends, and the engine holds the
    // game state by reference.
    Game game;
    kst::Engine engine(*game.gs, nullptr);
    // With a count, runFrames returns how many frames it ran; after reaching the count the engine
    // is left not running, as the check on running shows.
    EXPECT_EQ(kst::runFrames(host, engine, 10), 10);
    EXPECT_EQ(engine.frames, 10);
    EXPECT_EQ(engine.errors, 0);
    EXPECT_FALSE(engine.running);

    // Quitting through the game closes the window at the next pump.
    game.gs->onQuit = [&host] { host.requestClose(); };
    // Setting NONE as the next scene and ticking lets the game act on it and call onQuit, which
    // only asks the host to close.
    game.gs->setNext(kst::SceneId::NONE);
    for (int i = 0; i < 40; ++i) game.gs->staticTick();
    // The close request shows at the next pump as false, and runFrames without a count then runs
    // no frame at all.
    EXPECT_FALSE(host.pumpEvents());
    EXPECT_EQ(kst::runFrames(host, engine), 0);
}

TEST(CoreWindow, NullHostRunsWithoutAWindow) {
    Game game;
    // NullHost gives the engine loop no window, yet runFrames still runs the full 60 frames.
    kst::NullHost host;
    kst::Engine engine(*game.gs, nullptr);
    EXPECT_EQ(kst::runFrames(host, engine, 60), 60);
    // One simulated second at 60 frames: about 100 static and dynamic ticks.
    EXPECT_GE(engine.ticks, 97);
    // The range allows up to three ticks fewer than 100 but never more.
    EXPECT_LE(engine.ticks, 100);
}

}  // namespace
