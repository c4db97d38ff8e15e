// The players' layouts as a whole and the search for a key already bound.
#include "modes/key_layouts.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

TEST(KeyLayouts, CurrentLayout) {
    Settings s;
    EXPECT_EQ(currentKeyLayout(s), "classic");
    applyKeyLayout(s, KeyLayout::modern);
    EXPECT_EQ(currentKeyLayout(s), "modern");
    EXPECT_EQ(s.text("keys.layout"), "modern");
    EXPECT_EQ(s.bindings(1), defaultKeyBindings(KeyLayout::modern, 1));

    // Any difference, even only the order of one list, makes it custom.
    const struct {
        const char* what;
        void (*change)(KeyBindings&);
    } changes[] = {
        {"a key replaced", [](KeyBindings& b) { b[KeyAction::punch] = {"KeyP"}; }},
        {"order swapped", [](KeyBindings& b) { std::swap(b[KeyAction::punch][0], b[KeyAction::punch][1]); }},
        {"a key dropped", [](KeyBindings& b) { b[KeyAction::fireIce].pop_back(); }},
    };
    for (const auto& c : changes) {
        for (KeyLayout layout : {KeyLayout::classic, KeyLayout::modern}) {
            for (int player : {0, 1}) {
                Settings t;
                applyKeyLayout(t, layout);
                KeyBindings b = t.bindings(player);
                c.change(b);
                t.setBindings(player, b);
                EXPECT_EQ(currentKeyLayout(t), "custom") << c.what << " player " << player;
            }
        }
    }
    // Swapping the players' sets is not the layout either.
    Settings swapped;
    swapped.setBindings(0, defaultKeyBindings(KeyLayout::classic, 1));
    swapped.setBindings(1, defaultKeyBindings(KeyLayout::classic, 0));
    EXPECT_EQ(currentKeyLayout(swapped), "custom");
    applyKeyLayout(swapped, KeyLayout::classic);
    EXPECT_EQ(currentKeyLayout(swapped), "classic");
}

TEST(KeyLayouts, ConflictSearch) {
    Settings s;  // classic
    const struct {
        const char* code;
        std::optional<KeyConflict> found;
        const char* message;
    } cases[] = {
        {"KeyW", KeyConflict{1, KeyAction::jumpUp}, "W bound to P2 jump up."},
        {"Numpad5", KeyConflict{0, KeyAction::duck}, "KEYPAD 5 bound to P1 duck."},
        {"ShiftLeft", KeyConflict{1, KeyAction::kick}, "LEFT SHIFT bound to P2 kick."},
        {"Comma", KeyConflict{0, KeyAction::scrap}, ", bound to P1 scrap."},
        {"KeyY", KeyConflict{1, KeyAction::fireIce}, "Y bound to P2 fire & ice."},
        {"End", KeyConflict{0, KeyAction::duckBack}, "END bound to P1 duck back."},
        {"KeyP", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
    };
    const UsKeyboardLayout us;
    for (const auto& c : cases) {
        auto found = findKeyConflict(s, c.code);
        EXPECT_EQ(found, c.found) << c.code;
        if (found && c.message) EXPECT_EQ(keyConflictMessage(c.code, *found, us), c.message);
    }

    // Player 1 is searched first, and actions in menu order.
    KeyBindings p1 = s.bindings(0);
    p1[KeyAction::fireIce] = {"KeyW"};
    p1[KeyAction::kick].push_back("KeyW");
    s.setBindings(0, p1);
    EXPECT_EQ(findKeyConflict(s, "KeyW"), (KeyConflict{0, KeyAction::kick}));
}

}  // namespace
}  // namespace kst
