#pragma once
// The services the controls screens take, with recording appliers, fake pads, a
// settings store in a temporary folder and a frame to drive menus in.
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "data/kv_store.h"
#include "menus/menu_services.h"
#include "modes/settings_store.h"
#include "tests/data/temp_dir.h"
#include "tests/fight/fake_pads.h"
#include "tests/ui/menu_fixtures.h"
#include "ui/menu.h"
#include "ui/menu_frame.h"

namespace kst::testing {

struct ControlsRig {
    datatest::TempDir dir;
    KvStore kv{dir.path() / "kestromr.db"};
    SettingsStore store{kv};
    GameState gs{GameServices{}, 1};
    MenuRig menu;
    FakePads pads;
    int applied = 0;
    int reconfigured = 0;
    std::vector<std::string> swallowed;
    MenuServices services{
        .gs = gs,
        .text = *menu.text,
        .settings = store,
        .sounds = &menu.sounds,
        .pads = &pads.pads,
        .applySettings = [this] { ++applied; },
        .reconfigureControllers = [this] { ++reconfigured; },
        .swallowKey = [this](std::string_view code) { swallowed.emplace_back(code); },
    };

    Settings& settings() { return store.settings(); }
    // Pads with these identities at slots 0, 1, ...
    void plug(const std::vector<std::string>& names);
};

// A frame in the main menu's box with `root` laid out in it.
std::unique_ptr<MenuFrame> frameWith(MenuEnv& env, std::shared_ptr<MenuWidget> root);

KeyPress press(std::string code, bool repeat = false);

// Labels of a menu's items: a button's text, a label's text, empty for others.
std::vector<std::string> itemTexts(const Menu& menu);

}  // namespace kst::testing
