/*
 * Builds OptionsRig: a TextContext whose fetcher serves languageFiles or holds requests back,
 * settings and object stores on one file in the temporary folder, services whose appliers log into
 * the rig's fields, and a frame rooted at the options menu. The helpers find items by label, press
 * them, and read the settings back as a later start would.
 */
#include "options_rig.h"

#include <gtest/gtest.h>

#include "../text/text_fixtures.h"
#include "content/strings_kit.h"
#include "menus/options_menu.h"
#include "text/string_table.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_slider.h"

namespace kst::testing {

namespace {

std::unique_ptr<TextContext> heldContext(OptionsRig& rig) {
    // The fetcher captures the rig by reference; a path missing from languageFiles is answered
    // with "{}".
    auto ctx = std::make_unique<TextContext>([&rig](const std::string& path, FetchDone done) {
        if (rig.holdFetches) {
            rig.heldFetches.emplace_back(path, std::move(done));
        } else {
            auto it = rig.languageFiles.find(path);
            done(it == rig.languageFiles.end() ? std::string("{}") : it->second);
        }
    });
    ctx->setFonts(BitmapFont::read(smallFontFile(), FontId::SMALL),
                  BitmapFont::read(bigFontFile(), FontId::BIG));
    // The kit's string table, as the game reads it through its writer.
    ClassicStringSources strings;
    // The table goes through the writer and back through the reader, so the strings are the ones
    // the game reads.
    for (StringTableEntry& e : readStringTable(writeStringTable(kit::kitStringTable())))
        strings.english.push_back(std::move(e.text));
    ctx->setClassicStrings(std::move(strings));
    return ctx;
}

}  // namespace

// Members are built in the header's declaration order, so text exists before env and toasts take
// *text.
OptionsRig::OptionsRig()
    : text(heldContext(*this)),
      env{*text, &sounds},
      kv(storeFile()),
      store(kv),
      objects(storeFile()),
      overlays(vga, &sounds),
      toasts(*text),
      services{world.g(), *text, store, &sounds, nullptr, &overlays, &toasts},
      frame(env, 165, 5, 151, 119) {
    // Settings are loaded before the menu is built, so its pages start from the stored values.
    store.loadSettings();
    services.objects = &objects;
    // The applier counts first and then saves, so every applied change reaches the file that
    // saved() reads.
    services.applySettings = [this] {
        ++applied;
        store.saveSettings();
    };
    services.setGraphicsMode = [this](std::string_view mode) { graphicsModes.emplace_back(mode); };
    services.setFullscreen = [this](bool on) { fullscreens.push_back(on); };
    services.reloadMusic = [this] { ++musicReloads; };
    frame.setRoot(makeOptionsMenu(services));
    frame.layout();
}

void OptionsRig::answerFetch() {
    ASSERT_FALSE(heldFetches.empty());
    auto [path, done] = std::move(heldFetches.front());
    heldFetches.pop_front();
    done(std::string("{}"));
}

Menu& OptionsRig::active() const {
    Menu* menu = &root();
    while (Menu* sub = menu->activeSubmenu()) menu = sub;
    return *menu;
}

void OptionsRig::focus(std::string_view label) {
    Menu& menu = active();
    // The check runs before each move, items.size() + 1 times, so the starting item and each item
    // reached by DOWN are compared before the lookup fails.
    for (size_t i = 0; i <= menu.items.size(); ++i) {
        if (menu.current() && labelOf(*menu.current()) == label) return;
        frame.action(action::DOWN);
    }
    ADD_FAILURE() << "no item \"" << label << "\" in the open menu";
}

void OptionsRig::open(std::initializer_list<std::string_view> path) {
    for (std::string_view label : path) {
        focus(label);
        frame.action(action::PUNCH);
    }
}

Settings OptionsRig::saved() const {
    // A second KvStore and SettingsStore on the same file read what was saved, not the live
    // settings.
    KvStore other(storeFile());
    SettingsStore reader(other);
    return reader.loadSettings();
}

std::string labelOf(const MenuWidget& widget) {
    if (auto* button = dynamic_cast<const MenuButton*>(&widget)) return button->text;
    if (auto* choice = dynamic_cast<const MenuChoice*>(&widget)) return choice->title;
    if (auto* slider = dynamic_cast<const MenuSlider*>(&widget)) return slider->title;
    return {};
}

nlohmann::json settingAt(const Settings& settings, std::string_view path) {
    const size_t dot = path.find('.');
    // With no dot, the path names a top-level record entry; .at throws when a key is missing.
    if (dot == std::string_view::npos) return settings.record().at(std::string(path));
    return settings.record().at(std::string(path.substr(0, dot))).at(std::string(path.substr(dot + 1)));
}

}  // namespace kst::testing
