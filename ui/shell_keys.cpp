#include "ui/shell_keys.h"

#include "render/screenshot.h"

namespace kst {

namespace {

bool isGlobalKey(std::string_view code) {
    return code == "F1" || code == "F2" || code == "F3" || code == "F11" || code == "F12" ||
           code == "PrintScreen";
}

}  // namespace

ShellKeyAction ShellKeys::press(const KeyPress& key, const ShellKeyFacts& facts) const {
    const std::string_view code = key.code;
    if (isScreenshotKey(code, true, false)) return ShellKeyAction::SCREENSHOT;
    // The system often keeps PrintScreen's press to itself: its release acts.
    if (code == "PrintScreen") return ShellKeyAction::NONE;
    // A panel's own keys include F1 (it closes it) and the arrows it scrolls with.
    if (facts.overlayOpen) return ShellKeyAction::OVERLAY;
    if (code == "F1") return facts.creditsRunning ? ShellKeyAction::NONE : ShellKeyAction::HELP;
    if (code == "F2") return ShellKeyAction::TOGGLE_LOOK;
    if (code == "F3") return ShellKeyAction::NEXT_SONG;
    const bool alt = key.alt || key.altGr;
    if (code == "F11" || (alt && (code == "Enter" || code == "NumpadEnter")))
        return ShellKeyAction::TOGGLE_FULLSCREEN;
    return ShellKeyAction::SCENE;
}

ShellKeyAction ShellKeys::route(const KeyPress& key, bool down, const ShellKeyFacts& facts) {
    auto it = held_.find(key.code);
    if (!down) {
        ShellKeyAction pressedTo = ShellKeyAction::NONE;
        if (it != held_.end()) {
            pressedTo = it->second;
            held_.erase(it);
        } else if (!isGlobalKey(key.code)) {
            // Pressed before the window had the keyboard: let it go wherever it may be held.
            pressedTo = facts.overlayOpen ? ShellKeyAction::OVERLAY : ShellKeyAction::SCENE;
        }
        if (isScreenshotKey(key.code, false, false)) return ShellKeyAction::SCREENSHOT;
        return pressedTo == ShellKeyAction::OVERLAY || pressedTo == ShellKeyAction::SCENE
                   ? pressedTo
                   : ShellKeyAction::NONE;
    }
    // A second press without a release is the key held down, whatever the event says.
    if (key.repeat || it != held_.end()) {
        // An open panel scrolls while an arrow is held; nothing else repeats.
        const bool toPanel = it == held_.end() || it->second == ShellKeyAction::OVERLAY;
        return facts.overlayOpen && toPanel ? ShellKeyAction::OVERLAY : ShellKeyAction::NONE;
    }
    const ShellKeyAction action = press(key, facts);
    held_.insert_or_assign(key.code, action);
    return action;
}

}  // namespace kst
