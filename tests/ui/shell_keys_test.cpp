// The window's global keys: each acts once however long it is held, the
// screenshot of PrintScreen comes on release, an open panel takes the keys,
// and a release goes where its press went.
#include "ui/shell_keys.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

using A = ShellKeyAction;

// One input event in a scenario, with the action route must return and the state flags that hold
// when it arrives.
struct Step {
    const char* code;
    char what;  // 'd' press, 'r' auto-repeat, 'u' release
    A expect;
    // overlay means a panel is open, credits means the credits are running, and alt means Alt is
    // held with the key.
    bool overlay = false;
    bool credits = false;
    bool alt = false;
};

// Each scenario gets a fresh ShellKeys, so no held-key state carries over from one scenario to the
// next.
void run(const char* name, const std::vector<Step>& steps) {
    ShellKeys keys;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        KeyPress k;
        k.code = s.code;
        k.repeat = s.what == 'r';
        k.alt = s.alt;
        // The second argument is true for a press or an auto-repeat and false for a release. The
        // failure message names the scenario and the step index.
        EXPECT_EQ(keys.route(k, s.what != 'u', {s.overlay, s.credits}), s.expect)
            << name << ", step " << i << " (" << s.code << " " << s.what << ")";
    }
}

TEST(ShellKeys, GlobalKeys) {
    // Repeats and the release of a global key give NONE. Only a press that follows a release acts
    // again.
    run("held F2 toggles once", {{"F2", 'd', A::TOGGLE_LOOK},
                                 {"F2", 'r', A::NONE},
                                 {"F2", 'r', A::NONE},
                                 {"F2", 'u', A::NONE},
                                 {"F2", 'd', A::TOGGLE_LOOK}});
    // A second 'd' with no 'u' between counts as still held, as if it were a repeat.
    run("a second press without a release is held too",
        {{"F3", 'd', A::NEXT_SONG}, {"F3", 'd', A::NONE}, {"F3", 'u', A::NONE}, {"F3", 'd', A::NEXT_SONG}});
    // F12 acts on its press. PrintScreen gives nothing on press and acts on release, even a
    // release with no press before it.
    run("F12 on press, PrintScreen on release", {{"F12", 'd', A::SCREENSHOT},
                                                 {"F12", 'r', A::NONE},
                                                 {"F12", 'u', A::NONE},
                                                 {"PrintScreen", 'd', A::NONE},
                                                 {"PrintScreen", 'u', A::SCREENSHOT},
                                                 // The system kept the press to itself.
                                                 {"PrintScreen", 'u', A::SCREENSHOT}});
    // Enter toggles full screen only with Alt, on either Enter key. Without Alt it goes to the
    // scene on both press and release.
    run("full screen", {{"F11", 'd', A::TOGGLE_FULLSCREEN},
                        {"F11", 'u', A::NONE},
                        {"Enter", 'd', A::TOGGLE_FULLSCREEN, false, false, true},
                        {"Enter", 'u', A::NONE},
                        {"NumpadEnter", 'd', A::TOGGLE_FULLSCREEN, false, false, true},
                        {"NumpadEnter", 'u', A::NONE},
                        {"Enter", 'd', A::SCENE},
                        {"Enter", 'u', A::SCENE}});
    // While the credits run, F1 gives NONE on press and on release.
    run("help, not while the credits run", {{"F1", 'd', A::HELP},
                                            {"F1", 'u', A::NONE},
                                            {"F1", 'd', A::NONE, false, true},
                                            {"F1", 'u', A::NONE, false, true}});
}

TEST(ShellKeys, OverlaysAndScene) {
    // With a panel open even F2, F1 and Alt+Enter go to the panel. Only the F12 press and the
    // PrintScreen release still take screenshots.
    run("an open panel takes every key but the screenshot", {{"F2", 'd', A::OVERLAY, true},
                                                             {"F2", 'u', A::OVERLAY, true},
                                                             {"F1", 'd', A::OVERLAY, true},
                                                             {"F1", 'u', A::OVERLAY, true},
                                                             {"Enter", 'd', A::OVERLAY, true, false, true},
                                                             {"Enter", 'u', A::OVERLAY, true},
                                                             {"F12", 'd', A::SCREENSHOT, true},
                                                             {"F12", 'u', A::NONE, true},
                                                             {"PrintScreen", 'u', A::SCREENSHOT, true}});
    // Repeats reach a panel, so holding an arrow keeps scrolling it. In the scene a repeat gives
    // NONE.
    run("a panel scrolls while an arrow is held; the scene has no repeats",
        {{"ArrowDown", 'd', A::OVERLAY, true},
         {"ArrowDown", 'r', A::OVERLAY, true},
         {"ArrowDown", 'u', A::OVERLAY, true},
         {"ArrowDown", 'd', A::SCENE},
         {"ArrowDown", 'r', A::NONE},
         {"ArrowDown", 'u', A::SCENE}});
    // The release follows where the press went, not the current state. The repeat gives NONE
    // because the panel did not get the press.
    run("a key held while a panel opens is let go in the scene",
        {{"KeyA", 'd', A::SCENE}, {"KeyA", 'r', A::NONE, true}, {"KeyA", 'u', A::SCENE, true}});
    run("a key held while the panel closes is let go in the panel",
        {{"KeyA", 'd', A::OVERLAY, true}, {"KeyA", 'r', A::NONE}, {"KeyA", 'u', A::OVERLAY}});
    // A release with no recorded press goes by the current state: to the scene with no panel, to
    // the panel with one open. A global key gives NONE.
    run("a release whose press came before the window had the keys",
        {{"KeyA", 'u', A::SCENE}, {"KeyB", 'u', A::OVERLAY, true}, {"F2", 'u', A::NONE}});
}

TEST(ShellKeys, ReleaseAllForgetsHeldKeys) {
    ShellKeys keys;
    KeyPress f2;
    f2.code = "F2";
    EXPECT_EQ(keys.route(f2, true, {}), A::TOGGLE_LOOK);
    // releaseAll drops the held record, so the next F2 press acts again instead of being taken as
    // held.
    keys.releaseAll();  // the release was lost with the focus
    EXPECT_EQ(keys.route(f2, true, {}), A::TOGGLE_LOOK);
}

}  // namespace
}  // namespace kst
