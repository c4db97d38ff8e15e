#pragma once
// What the game does when its window loses the focus or is hidden, and when
// the player closes it: decided from a few facts about the running game, so
// that no fight runs on unseen and none is lost to a stray click.
#include <cstdint>

namespace kst {

struct FocusFacts {
    bool noPause = false;         // the launch parameter `nopause`
    bool arena = false;           // an arena scene runs
    bool netPlay = false;         // a LAN session runs the fight
    bool demo = false;            // both players are the computer
    bool fightOver = false;       // the fight has ended
    bool pauseMenuOpen = false;   // the arena's pause menu is open already
    bool replayPlayback = false;  // the arena plays a replay back
};

enum class FocusLossAction : uint8_t {
    NONE,
    OPEN_PAUSE_MENU,  // the arena pauses under its pause menu
    PAUSE_REPLAY,     // the replay's playback pauses
};

FocusLossAction focusLossAction(const FocusFacts& f);

struct CloseFacts {
    bool noPause = false;       // the launch parameter `nopause`
    bool arena = false;         // an arena scene runs
    bool demo = false;          // both players are the computer
    bool replay = false;        // the arena plays a replay back
    bool creditsFight = false;  // a fight of the credits sequence
    bool modTest = false;       // a mod test runs
};

enum class CloseAction : uint8_t {
    CLOSE,    // the window closes (leaving any LAN session)
    CONFIRM,  // a dialog asks first
};

CloseAction closeAction(const CloseFacts& f);

}  // namespace kst
