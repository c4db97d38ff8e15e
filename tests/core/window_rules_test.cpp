// Losing the focus pauses a fight that can wait, and closing the window asks
// first only where a fight would be lost.
#include "core/window_rules.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

// Only a plain arena fight opens the pause menu. Replay playback pauses the replay even with demo
// set. noPause beats both outcomes. LAN play, a demo, a finished fight or an already open pause
// menu do nothing.
TEST(WindowRules, FocusLoss) {
    using A = FocusLossAction;
    const FocusFacts fight{.arena = true};
    const struct {
        const char* what;
        FocusFacts facts;
        A action;
    } cases[] = {
        {"a fight", fight, A::OPEN_PAUSE_MENU},
        {"nopause", {.noPause = true, .arena = true}, A::NONE},
        {"a menu", {}, A::NONE},
        {"LAN play", {.arena = true, .netPlay = true}, A::NONE},
        {"a demo", {.arena = true, .demo = true}, A::NONE},
        {"the fight is over", {.arena = true, .fightOver = true}, A::NONE},
        {"the pause menu is open", {.arena = true, .pauseMenuOpen = true}, A::NONE},
        {"a replay", {.arena = true, .demo = true, .replayPlayback = true}, A::PAUSE_REPLAY},
        {"a replay, nopause", {.noPause = true, .arena = true, .replayPlayback = true}, A::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(focusLossAction(c.facts), c.action) << c.what;
}

// Only a plain arena fight asks for confirmation before closing. noPause, a demo, a replay, a
// credits fight or a mod test close at once.
TEST(WindowRules, Closing) {
    using A = CloseAction;
    const struct {
        const char* what;
        CloseFacts facts;
        A action;
    } cases[] = {
        {"a fight", {.arena = true}, A::CONFIRM},
        {"nopause", {.noPause = true, .arena = true}, A::CLOSE},
        {"a menu", {}, A::CLOSE},
        {"a demo", {.arena = true, .demo = true}, A::CLOSE},
        {"a replay", {.arena = true, .replay = true}, A::CLOSE},
        {"a credits fight", {.arena = true, .creditsFight = true}, A::CLOSE},
        {"a mod test", {.arena = true, .modTest = true}, A::CLOSE},
    };
    for (const auto& c : cases) EXPECT_EQ(closeAction(c.facts), c.action) << c.what;
}

}  // namespace
}  // namespace kst
