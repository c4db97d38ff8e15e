/*
 * Tests OverlayHost, which shows one OverlayPanel at a time over the game and pauses the game
 * while it does. Opening a panel installs the backdrop's palette and remap tables with the panel
 * colours laid over them, and closing puts the saved game palette and remaps back. Key, pad, wheel
 * and right-click input is turned into the panel's key, action and back calls. RecordingPanel logs
 * every call it receives, so each test compares the logged sequence. HostRig gives the game
 * palette and the backdrop palette different uniform colours, so any change to the Vga state can
 * be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/vga.h"
#include "menu_fixtures.h"
#include "render/draw_list_target.h"
#include "ui/overlay_colors.h"
#include "ui/overlay_host.h"

using namespace kst;
using namespace kst::testing;

namespace {

// Writes what reaches it; `back` goes back inside the panel while `depth` is above 0.
class RecordingPanel : public OverlayPanel {
  public:
    RecordingPanel(TextContext& text, std::vector<std::string>& log) : OverlayPanel(text, "A"), log_(log) {}
    int depth = 0;
    bool usesPointer = false;
    void onOpen() override { log_.push_back("open"); }
    void onClose() override { log_.push_back("close"); }
    bool back() override {
        log_.push_back("back");
        // Returns true while depth was still positive and counts down on each call. With depth 1,
        // the first back returns true and leaves depth at 0, and the second returns false, which
        // lets the host close the panel.
        return depth-- > 0;
    }
    bool key(std::string_view code, std::string_view typed) override {
        log_.push_back("key " + std::string(code) + " " + std::string(typed));
        return true;
    }
    bool action(ActionBits bits) override {
        log_.push_back("action " + std::to_string(bits));
        return true;
    }
    // When this is false the host handles the wheel itself and sends up or down actions. When it
    // is true the panel takes the event and nothing is logged.
    bool pointer(int, int, PointerKind) override { return usesPointer; }
    // Draws n distinct strings, "0" to "n-1", so each one adds a new entry to the panel's text
    // cache.
    void drawMany(DrawTarget& draw, int n) {
        for (int i = 0; i < n; ++i) drawText(draw, std::to_string(i), 0, 0, panelcolor::WHITE);
    }

  private:
    std::vector<std::string>& log_;
};

struct HostRig {
    MenuRig menu;
    Vga vga;
    std::vector<std::string> log;  // outlives the host, whose end closes the panel
    // Declared after menu and vga because it takes references to them, and members are constructed
    // in declaration order.
    OverlayHost host{vga, &menu.sounds};
    RecordingPanel* panel = nullptr;

    HostRig() {
        Palette game;
        // Every game colour is (1,2,3), so the test can tell it apart from the backdrop's (9,9,9)
        // and from the panel's own colours.
        for (int i = 0; i < 256; ++i) game.set(i, 1, 2, 3);
        vga.setBasePalette(game);
        OverlayBackdrop backdrop;
        for (int i = 0; i < 256; ++i) backdrop.palette.set(i, 9, 9, 9);
        // A single marked entry, so the test can see whether open installs the backdrop's remap
        // tables.
        backdrop.remaps.tables[4][7] = 99;
        backdrop.background = std::make_shared<Surface>(320, 200);
        host.setBackdrop(backdrop);
    }
    void open() {
        auto p = std::make_unique<RecordingPanel>(*menu.text, log);
        // The raw pointer is kept before ownership moves into the host, so tests can set depth,
        // usesPointer or finished on the open panel.
        panel = p.get();
        host.open(std::move(p));
    }
};

}  // namespace

TEST(OverlayHost, OpenSetsThePanelPaletteAndCloseRestoresIt) {
    HostRig rig;
    const Palette before = rig.vga.base();
    const RemapTables remapsBefore = rig.vga.remaps();
    rig.open();
    EXPECT_TRUE(rig.host.pausing());
    // Index 0 and the panel colour slots take the panel's values, while 31 and 47 keep the
    // backdrop's (9,9,9). The game's (1,2,3) appears nowhere.
    EXPECT_EQ(rig.vga.base().get(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(rig.vga.base().get(31), (Rgb{9, 9, 9}));
    EXPECT_EQ(rig.vga.base().get(panelcolor::WHITE), (Rgb{242, 244, 247}));
    EXPECT_EQ(rig.vga.base().get(panelcolor::P2), (Rgb{255, 168, 92}));
    EXPECT_EQ(rig.vga.base().get(47), (Rgb{9, 9, 9}));
    EXPECT_EQ(rig.vga.remaps().tables[4][7], 99);
    rig.host.close();
    EXPECT_EQ(rig.vga.base(), before);
    EXPECT_EQ(rig.vga.remaps(), remapsBefore);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"open", "close"}));
    // The same sound pair is played once on open and once on close.
    EXPECT_EQ(rig.menu.played(), (std::vector<std::pair<int, int>>{{20, 0}, {20, 0}}));
    EXPECT_FALSE(rig.host.pausing());
}

// (key code, typed text) -> what the panel hears.
TEST(OverlayHost, KeysReachThePanel) {
    // A Numpad8 with no typed text is a move, but with typed "8" it reaches the panel as a key.
    // The typed text decides between the two.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"Enter", "", "action 4"},
        {"NumpadEnter", "", "action 4"},
        {"Space", " ", "action 4"},
        {"ShiftRight", "", "action 2"},
        {"ArrowUp", "", "action 8"},
        {"Numpad8", "", "action 8"},
        {"Numpad2", "", "action 16"},
        {"Numpad4", "", "action 32"},
        {"ArrowRight", "", "action 64"},
        {"Numpad8", "8", "key Numpad8 8"},
        {"KeyR", "r", "key KeyR r"},
        {"Delete", "", "key Delete "},
        {"F1", "", "back"},
        {"Escape", "", "back"},
    };
    for (const auto& [code, typed, heard] : cases) {
        SCOPED_TRACE(code + " " + typed);
        HostRig rig;
        rig.open();
        EXPECT_TRUE(rig.host.keyDown(code, typed));
        ASSERT_GE(rig.log.size(), 2u);
        // log[0] is always the "open" entry, so log[1] is the first thing the panel heard for the
        // key.
        EXPECT_EQ(rig.log[1], heard);
    }
}

TEST(OverlayHost, EscapeGoesBackInsideBeforeClosing) {
    HostRig rig;
    rig.open();
    rig.panel->depth = 1;
    // depth 1 lets the panel take this Escape as an inner step back, so the host stays open.
    rig.host.keyDown("Escape", "");
    EXPECT_TRUE(rig.host.isOpen());
    rig.host.keyUp("Escape");
    rig.host.keyDown("Escape", "");
    EXPECT_FALSE(rig.host.isOpen());
    // The second back returns false, and only then does the host close the panel.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"open", "back", "back", "close"}));
}

// The game stays paused until the closing key is let go, or every pad button.
TEST(OverlayHost, ReleaseGate) {
    HostRig rig;
    rig.open();
    rig.host.keyDown("Escape", "");
    EXPECT_FALSE(rig.host.isOpen());
    EXPECT_TRUE(rig.host.pausing());
    rig.host.keyUp("Escape");
    EXPECT_FALSE(rig.host.pausing());

    rig.open();
    PadState b;
    b.b = true;
    // B on the second pad closes the panel, but pausing holds until that button goes up.
    rig.host.pads(std::vector<PadState>{PadState{}, b});
    EXPECT_FALSE(rig.host.isOpen());
    EXPECT_TRUE(rig.host.pausing());
    PadState other;
    other.a = true;
    // B is up now, but A on the first pad keeps the pause. Every button on every pad must be up.
    rig.host.pads(std::vector<PadState>{other, PadState{}});
    EXPECT_TRUE(rig.host.pausing());  // a button of another pad is still held
    rig.host.pads(std::vector<PadState>{PadState{}, PadState{}});
    EXPECT_FALSE(rig.host.pausing());
}

TEST(OverlayHost, PadsActOnNewPressesOnly) {
    HostRig rig;
    rig.open();
    PadState held;
    held.a = true;
    held.down = true;
    // Sent twice with the same buttons: only the first call acts. 20 is the down bit 16 plus 4.
    rig.host.pads(std::vector<PadState>{held});
    rig.host.pads(std::vector<PadState>{held});
    PadState more = held;
    more.x = true;
    // Only x is newly pressed, so only its bit 2 is sent.
    rig.host.pads(std::vector<PadState>{more});
    PadState start;
    start.start = true;
    // a and down go up while start goes down, so only start acts, as 4.
    rig.host.pads(std::vector<PadState>{start});
    EXPECT_EQ(rig.log, (std::vector<std::string>{"open", "action 20", "action 2", "action 4"}));
}

TEST(OverlayHost, PointerWheelAndRightClick) {
    HostRig rig;
    rig.open();
    rig.host.pointer(10, 10, PointerKind::WHEEL_UP);
    rig.host.pointer(10, 10, PointerKind::WHEEL_DOWN);
    rig.panel->usesPointer = true;
    // The panel now uses the pointer, so this wheel event is not turned into an action and nothing
    // is logged.
    rig.host.pointer(10, 10, PointerKind::WHEEL_DOWN);
    // A right click calls back. With depth 0 that returns false, so the panel closes, and pausing
    // ends at once because nothing is held.
    rig.host.rightClick();
    EXPECT_FALSE(rig.host.isOpen());
    EXPECT_FALSE(rig.host.pausing());
    EXPECT_EQ(rig.log, (std::vector<std::string>{"open", "action 8", "action 16", "back", "close"}));
}

TEST(OverlayHost, APanelThatFinishesClosesOnTheNextTick) {
    HostRig rig;
    rig.open();
    // finished belongs to OverlayPanel, and the host only checks it on tick.
    rig.panel->finished = true;
    rig.host.tick();
    EXPECT_FALSE(rig.host.isOpen());
    rig.open();
    rig.open();  // one at a time: the first closes
    EXPECT_EQ(rig.log, (std::vector<std::string>{"open", "close", "open", "close", "open"}));
}

TEST(OverlayPanel, TextCacheIsClearedBeyondItsLimit) {
    HostRig rig;
    rig.open();
    DrawList list;
    DrawListTarget target(list);
    list.begin();
    rig.panel->drawMany(target, static_cast<int>(kPanelTextCacheLimit));
    EXPECT_EQ(rig.panel->cachedTexts(), kPanelTextCacheLimit);
    // One string past the limit makes the cache clear, so the count never rises above
    // kPanelTextCacheLimit.
    rig.panel->drawMany(target, static_cast<int>(kPanelTextCacheLimit) + 1);
    EXPECT_LE(rig.panel->cachedTexts(), kPanelTextCacheLimit);
}
