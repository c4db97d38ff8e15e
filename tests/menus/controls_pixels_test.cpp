// The controls panel's drawings through the CPU reference: each key in its
// player's colour, the pad of each family. With KESTROM_MENU_PNG_DIR set, the
// panel's pages and the input device menus are also written there as PNG
// pictures in the kit's fonts, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/fonts_kit.h"
#include "controls_fixtures.h"
#include "formats/png.h"
#include "menus/controls_panel.h"
#include "menus/first_run_setup.h"
#include "menus/input_device_menu.h"
#include "menus/key_capture_menu.h"
#include "menus/keyboard_drawing.h"
#include "menus/pad_drawing.h"
#include "modes/key_layouts.h"
#include "render/draw_list_target.h"
#include "ui/menu_theme.h"
#include "ui/overlay_colors.h"

namespace kst {
namespace {

using testing::ControlsRig;
using testing::IndexFrame;
using testing::renderIndexFrame;

// The panel's keyboard stands centred in the panel, 35 pixels down.
constexpr int kKeyboardX = kPanelX + (kPanelW - kKeyboardW) / 2, kKeyboardY = 35;
// Top-left corner of the pad drawing on the controller page. Each padSpots() position is offset by
// it to sample the frame.
constexpr int kPadX = 70, kPadY = 37;

// Finds the key among the drawn keys and samples one pixel right and one down of its box corner,
// inside the key. An unknown code records a failure and returns -1, which matches no colour, so a
// misspelt code cannot pass.
int keyFill(const IndexFrame& f, std::string_view code) {
    for (const DrawnKey& k : drawnKeys()) {
        if (k.code != code) continue;
        const KeyBox b = keyBox(k);
        return f.at(kKeyboardX + b.x + 1, kKeyboardY + b.y + 1);
    }
    ADD_FAILURE() << "no key " << code;
    return -1;
}

// Records the panel into a draw list through DrawListTarget and rasterises it into a frame of
// palette indices, so pixels compare against panelcolor values.
IndexFrame renderPanel(ControlsPanel& panel) {
    return renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        panel.render(target);
    });
}

// Classic puts the arrows and numpad on player 1 and the left-hand letters on player 2. Modern
// swaps them, e.g. KeyW P1 and ArrowUp P2. Finishers light KeyU and Quote. With the special button
// off, Slash stays DARK. Keys bound to nothing are DARK.
TEST(ControlsPanelPixels, KeysTakeTheirPlayersColour) {
    using namespace panelcolor;
    const struct {
        const char* what;
        bool modern, special, finishers;
        std::vector<std::pair<const char*, int>> keys;
    } cases[] = {
        {"classic",
         false,
         true,
         false,
         {{"ArrowUp", P1},
          {"Numpad5", P1},
          {"KeyW", P2},
          {"ControlLeft", P2},
          {"Slash", P1},
          {"KeyH", P2},
          {"KeyJ", DARK},
          {"Comma", DARK},
          {"KeyR", DARK}}},
        {"modern with finishers, no special button",
         true,
         false,
         true,
         {{"KeyW", P1},
          {"ArrowUp", P2},
          {"KeyL", DARK},
          {"Slash", DARK},
          {"KeyU", P1},
          {"Quote", P2},
          {"Numpad4", P2},
          {"Home", DARK}}},
    };
    for (const auto& c : cases) {
        ControlsRig rig;
        // All settings are made before the panel is built, so the first render already reflects
        // them.
        if (c.modern) applyKeyLayout(rig.settings(), KeyLayout::modern);
        rig.settings().setFlag("keys.specialButton", c.special);
        rig.settings().setFlag("keys.finisherKeys", c.finishers);
        ControlsPanel panel(rig.services);
        const IndexFrame f = renderPanel(panel);
        for (const auto& [code, colour] : c.keys)
            EXPECT_EQ(keyFill(f, code), colour) << c.what << " " << code;
    }
}

// Player 2 also binds Enter, which player 1 already uses, and the shared key shows P1.
TEST(ControlsPanelPixels, AKeyBothPlayersUseTakesPlayerOnesColour) {
    ControlsRig rig;
    KeyBindings p2 = rig.settings().bindings(1);
    p2[KeyAction::punch] = {"Enter"};
    rig.settings().setBindings(1, p2);
    ControlsPanel panel(rig.services);
    EXPECT_EQ(keyFill(renderPanel(panel), "Enter"), panelcolor::P1);
    // The drawing follows a change of the bindings.
    KeyBindings p1 = rig.settings().bindings(0);
    p1[KeyAction::punch] = {"KeyV"};
    rig.settings().setBindings(0, p1);
    // The same panel object is rendered again. After player 1 moves punch to KeyV, Enter belongs
    // to player 2 alone and turns P2, so colours come from the bindings at render time.
    const IndexFrame f = renderPanel(panel);
    EXPECT_EQ(keyFill(f, "Enter"), panelcolor::P2);
    EXPECT_EQ(keyFill(f, "KeyV"), panelcolor::P1);
}

// No pad falls back to a family that draws SELECT at the south centre, like the Pro Controller.
// The DualSense draws WHITE there. Four pixels right of centre is SELECT in every case.
TEST(ControlsPanelPixels, ThePadOfEachFamily) {
    // The south face button: a PlayStation pad shows its cross there, the others their name.
    const struct {
        const char* pad;
        int southCentre;
    } cases[] = {
        {"", panelcolor::SELECT},
        {"DualSense Wireless Controller", panelcolor::WHITE},
        {"Pro Controller", panelcolor::SELECT},
    };
    for (const auto& c : cases) {
        ControlsRig rig;
        // An empty name means no pad is plugged at all.
        if (*c.pad) rig.plug({c.pad});
        ControlsPanel panel(rig.services);
        // The pad drawing is only on the controller page, reached with RIGHT.
        panel.action(action::RIGHT);
        const IndexFrame f = renderPanel(panel);
        const PadSpots spots = padSpots();
        EXPECT_EQ(f.at(kPadX + spots.south.x, kPadY + spots.south.y), c.southCentre) << c.pad;
        EXPECT_EQ(f.at(kPadX + spots.south.x + 4, kPadY + spots.south.y), panelcolor::SELECT) << c.pad;
    }
}

// Pictures for people: the kit's fonts, a palette with the menu and panel colours.
class PictureWriter {
  public:
    // dir_ stays empty unless the variable is set and non-empty. Every index first gets a grey
    // ramp with blue 90, then single entries are overwritten. The panel colours are laid out
    // consecutively from panelcolor::WHITE.
    PictureWriter() {
        if (const char* dir = std::getenv("KESTROM_MENU_PNG_DIR"); dir && *dir) dir_ = dir;
        for (int i = 0; i < 256; ++i) palette_.set(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i), 90);
        palette_.set(0, 0, 0, 0);
        palette_.set(testing::kBackdrop, 40, 60, 110);
        palette_.set(167, 250, 220, 120);
        palette_.set(192, 10, 10, 10);
        palette_.set(246, 240, 60, 40);
        palette_.set(253, 230, 230, 230);
        for (size_t i = 0; i < kPanelColors.size(); ++i) {
            const Rgb c = kPanelColors[i];
            palette_.set(panelcolor::WHITE + static_cast<int>(i), c.r, c.g, c.b);
        }
        setMenuColors(palette_);
        // Remap table 4 sends every index to 1. Index 1 is set after setMenuColors, so whatever
        // that call put there is replaced.
        for (int i = 0; i < 256; ++i) remaps_.tables[4][i] = 1;
        palette_.set(1, 8, 12, 24);
    }
    // Pictures are written only when a directory was given.
    bool on() const { return !dir_.empty(); }
    void fonts(TextContext& text) const { text.setFonts(kit::kitSmallFont(), kit::kitBigFont()); }
    template <typename F>
    void write(const std::string& name, F draw) const {
        DrawList list;
        list.begin();
        Surface backdrop(320, 200, -1);
        backdrop.clear(testing::kBackdrop);
        list.draw(backdrop, 0, 0);
        DrawListTarget target(list);
        draw(target);
        const RgbaImage rgba = renderClassicReference(list, palette_, remaps_);
        const std::vector<uint8_t> png = encodePng(rgba.px, rgba.w, rgba.h);
        std::filesystem::create_directories(dir_);
        std::ofstream(std::filesystem::path(dir_) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

  private:
    std::string dir_;
    Palette palette_;
    RemapTables remaps_;
};

// Skips unless KESTROM_MENU_PNG_DIR is set. Each block uses a fresh rig whose text context gets
// the kit's fonts first.
TEST(ControlsPanelPixels, PicturesForPeople) {
    PictureWriter out;
    if (!out.on()) GTEST_SKIP() << "KESTROM_MENU_PNG_DIR is not set";
    {
        ControlsRig rig;
        out.fonts(*rig.menu.text);
        ControlsPanel panel(rig.services);
        out.write("controls_keyboard_classic.png", [&](DrawTarget& l) { panel.render(l); });
        // PUNCH on the keyboard page switches to modern. Turning finishers on afterwards shows up
        // in the next picture without rebuilding the panel.
        panel.action(action::PUNCH);
        rig.settings().setFlag("keys.finisherKeys", true);
        out.write("controls_keyboard_modern.png", [&](DrawTarget& l) { panel.render(l); });
        panel.action(action::RIGHT);
        out.write("controls_pad_xbox.png", [&](DrawTarget& l) { panel.render(l); });
        // On the controller page, plugging a different pad changes the drawn family with no new
        // panel, as the Nintendo picture shows without any action.
        rig.plug({"DualSense Wireless Controller"});
        panel.action(action::PUNCH);
        out.write("controls_pad_playstation.png", [&](DrawTarget& l) { panel.render(l); });
        rig.plug({"Pro Controller"});
        out.write("controls_pad_nintendo.png", [&](DrawTarget& l) { panel.render(l); });
    }
    {
        ControlsRig rig;
        out.fonts(*rig.menu.text);
        rig.plug({"Xbox Wireless Controller"});
        // The input device menu for player index 1, ticked once before input. A third UP and PUNCH
        // open the custom keyboard. A further PUNCH opens key capture, which is ticked kWaitTicks
        // times before ArrowUp is sent.
        auto frame = testing::frameWith(rig.menu.env, makeInputDeviceMenu(rig.services, 1));
        frame->tick();
        frame->action(action::UP);
        frame->action(action::UP);
        out.write("input_device.png", [&](DrawTarget& l) { frame->render(l); });
        frame->action(action::UP);
        frame->action(action::PUNCH);
        out.write("custom_keyboard.png", [&](DrawTarget& l) { frame->render(l); });
        frame->action(action::PUNCH);
        for (int i = 0; i < KeyCaptureMenu::kWaitTicks; ++i) frame->tick();
        frame->keyEvent(testing::press("ArrowUp"));
        out.write("key_capture_refused.png", [&](DrawTarget& l) { frame->render(l); });
    }
    {
        ControlsRig rig;
        out.fonts(*rig.menu.text);
        // DOWN reaches the graphics row. RIGHT switches it to classic. Eight DOWNs then step from
        // stop 1 to stop 9, START in the setup test's numbering.
        FirstRunSetup setup(rig.services);
        setup.action(action::DOWN);
        out.write("first_run_setup.png", [&](DrawTarget& l) { setup.render(l); });
        setup.action(action::RIGHT);
        for (int i = 0; i < 8; ++i) setup.action(action::DOWN);
        out.write("first_run_setup_classic.png", [&](DrawTarget& l) { setup.render(l); });
    }
}

}  // namespace
}  // namespace kst
