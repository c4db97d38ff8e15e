#pragma once
// The services of the options screens over real stores in a temporary folder:
// a game state, a text context whose language files can be held back, the
// settings and object stores, an overlay host, toasts, and logs of what the
// appliers were asked to do.
#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../core/core_fakes.h"
#include "../data/temp_dir.h"
#include "core/vga.h"
#include "data/kv_store.h"
#include "data/object_store.h"
#include "menus/menu_services.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "ui/menu.h"
#include "ui/menu_frame.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

namespace kst::testing {

struct OptionsRig {
    datatest::TempDir dir;
    World world;
    // Language files served by path; others are empty objects.
    std::map<std::string, std::string> languageFiles;
    // Language files asked for while `holdFetches` is set, answered by `answerFetch`.
    bool holdFetches = false;
    std::deque<std::pair<std::string, FetchDone>> heldFetches;
    std::unique_ptr<TextContext> text;
    RecordingSound sounds;
    MenuEnv env;
    KvStore kv;
    SettingsStore store;
    ObjectStore objects;
    Vga vga;
    OverlayHost overlays;
    Toasts toasts;
    int applied = 0;
    int musicReloads = 0;
    std::vector<std::string> graphicsModes;
    std::vector<bool> fullscreens;
    MenuServices services;
    // The main menu's box.
    MenuFrame frame;

    OptionsRig();
    std::filesystem::path storeFile() const { return dir.path() / "kestromr.db"; }

    // Answers the oldest held language fetch with an empty pack file.
    void answerFetch();

    // The OPTIONS page as the frame's root.
    Menu& root() const { return *static_cast<Menu*>(frame.root()); }
    // The innermost open menu.
    Menu& active() const;
    // Moves the focus down the open menu to the item with this label (a choice's
    // or slider's title, a button's text); fails the test when there is none.
    void focus(std::string_view label);
    // Focuses each label in turn and presses it (punch).
    void open(std::initializer_list<std::string_view> path);
    // The settings as another start of the game would read them from the store.
    Settings saved() const;
};

// A button's text, or a choice's or slider's title.
std::string labelOf(const MenuWidget& widget);
// A stored value by its group.key path.
nlohmann::json settingAt(const Settings& settings, std::string_view path);

}  // namespace kst::testing
