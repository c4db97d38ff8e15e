#pragma once
// The window's global keys, decided before any scene sees a key: screenshots,
// help, the look, the music, full screen, and what goes to an open overlay
// panel or to the scene. Auto-repeat never repeats a global key, and a key's
// release goes where its press went, so a key held while a panel opens or
// closes is still let go where it was pressed.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "ui/key_press.h"

namespace kst {

enum class ShellKeyAction : uint8_t {
    NONE,               // nothing acts on it
    SCREENSHOT,         // F12 pressed, or PrintScreen released
    HELP,               // F1: open the help panel
    TOGGLE_LOOK,        // F2: classic and remastered
    NEXT_SONG,          // F3
    TOGGLE_FULLSCREEN,  // F11, Alt+Enter, Alt+NumpadEnter
    OVERLAY,            // the open overlay panel takes it
    SCENE,              // the scene's keys
};

struct ShellKeyFacts {
    bool overlayOpen = false;
    bool creditsRunning = false;
};

class ShellKeys {
  public:
    // One key event: `down` for a press (or its auto-repeat, `key.repeat`), else a release.
    ShellKeyAction route(const KeyPress& key, bool down, const ShellKeyFacts& facts);
    // The window lost the keyboard: no key is held any more.
    void releaseAll() { held_.clear(); }

  private:
    ShellKeyAction press(const KeyPress& key, const ShellKeyFacts& facts) const;

    // Where each held key's press went.
    std::map<std::string, ShellKeyAction, std::less<>> held_;
};

}  // namespace kst
