#include "core/window_rules.h"

namespace kst {

FocusLossAction focusLossAction(const FocusFacts& f) {
    if (f.noPause || !f.arena) return FocusLossAction::NONE;
    // Playback has nothing to lose but the view; a network fight cannot wait for one side.
    if (f.replayPlayback) return FocusLossAction::PAUSE_REPLAY;
    if (f.netPlay || f.demo || f.fightOver || f.pauseMenuOpen) return FocusLossAction::NONE;
    return FocusLossAction::OPEN_PAUSE_MENU;
}

CloseAction closeAction(const CloseFacts& f) {
    if (f.noPause || !f.arena) return CloseAction::CLOSE;
    if (f.demo || f.replay || f.creditsFight || f.modTest) return CloseAction::CLOSE;
    return CloseAction::CONFIRM;
}

}  // namespace kst
