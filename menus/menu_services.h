#pragma once
// What the game's menu screens reach: the game state, the texts, the live
// settings and their appliers, sounds, pads, the overlay panels and the toasts.
// Built once by the application; every screen takes it by reference.
#include <functional>
#include <string>
#include <string_view>

namespace kst {

class GameState;
class KeyState;
class TextContext;
class SettingsStore;
class SoundSink;
class PadLayer;
class OverlayHost;
class Toasts;
class ObjectStore;
class KeyboardLayoutLookup;
class KvStore;

struct MenuServices {
    GameState& gs;
    TextContext& text;
    SettingsStore& settings;
    SoundSink* sounds = nullptr;
    PadLayer* pads = nullptr;
    OverlayHost* overlays = nullptr;
    Toasts* toasts = nullptr;
    // Saves the live settings and pushes them to their users; called after every change.
    std::function<void()> applySettings;
    // Re-creates both players' controllers from the settings.
    std::function<void()> reconfigureControllers;
    // "classic" or "remastered": stores and applies the look.
    std::function<void(std::string_view mode)> setGraphicsMode;
    std::function<void(bool on)> setFullscreen;
    // Where the player's own songs are kept; without it the song buttons are disabled.
    ObjectStore* objects = nullptr;
    // The music player re-reads the player's songs after the library changed.
    std::function<void()> reloadMusic;
    // The keys held now (the pause menu resumes the fight only once its keys are let go).
    const KeyState* keys = nullptr;
    // The characters the system keyboard layout puts on keys; null shows the US ones.
    const KeyboardLayoutLookup* keyboardLayout = nullptr;
    // The key a key-capture menu took: the menus ignore it, as key and as menu action,
    // until it is released, so the press that set a binding does not also act.
    std::function<void(std::string_view code)> swallowKey;
    // The key-value store, for what is kept beside the settings (the switches of the
    // packages that come with the game); may be null.
    KvStore* kv = nullptr;
};

}  // namespace kst
