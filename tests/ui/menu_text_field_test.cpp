/*
 * Tests a menu text field driven through a MenuFrame. They cover keyboard editing and which
 * characters are accepted, finishing with Enter and trimming the value, input-method composition
 * limited to the room left, a custom character filter, and gamepad editing with a character wheel.
 * FieldRig places one field in a fresh menu and frame, so every case starts from its own state and
 * counts its own finish callbacks. The tables show that a field holds at most its capacity minus
 * one character: with capacity 4, "ABC" is full and "ABCDEFGH" is cut to "ABC".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixtures.h"
#include "text/utf8.h"
#include "ui/menu.h"
#include "ui/menu_frame.h"
#include "ui/menu_text_field.h"

using namespace kst;
using namespace kst::testing;

namespace {

// code names the physical key and text what it produced; the letters s, c, a and g in mods set
// shift, ctrl, alt and altGr, so key("Digit2", "@", "g") sets only altGr.
KeyPress key(std::string code, std::string text = {}, std::string mods = {}) {
    KeyPress k;
    k.code = std::move(code);
    k.text = std::move(text);
    k.shift = mods.find('s') != std::string::npos;
    k.ctrl = mods.find('c') != std::string::npos;
    k.alt = mods.find('a') != std::string::npos;
    k.altGr = mods.find('g') != std::string::npos;
    return k;
}

// Members are built in declaration order, so rig and menu exist before the frame is constructed
// from rig.env.
struct FieldRig {
    MenuRig rig;
    std::shared_ptr<MenuTextField> field;
    std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    MenuFrame frame{rig.env, 0, 0, 320, 150};
    // Counts calls of the field's finish callback.
    int done = 0;

    FieldRig(std::string text, int capacity) {
        field =
            std::make_shared<MenuTextField>(std::move(text), capacity, [this](MenuTextField&) { ++done; });
        menu->attach(field);
        frame.setRoot(menu);
        // Lays the frame out before any key or action reaches it.
        frame.layout();
    }
};

}  // namespace

// (start text, caret moves, key with its text and modifiers) -> (text, caret).
TEST(MenuTextField, KeyboardTable) {
    struct Case {
        const char* name;
        std::string start;
        // Number of ArrowLeft presses sent before the key under test; the caret starts at the end
        // of the text.
        int lefts;
        KeyPress press;
        std::string text;
        // Caret index counted in the field's characters, which text() returns as UTF-32; "AC" with
        // one left puts it at 1, and typing B moves it to 2.
        size_t caret;
    };
    const std::vector<Case> cases = {
        {"a letter is typed at the caret", "AC", 1, key("KeyB", "B"), "ABC", 2},
        {"the at sign is refused", "A", 0, key("Digit2", "@", "g"), "A", 1},
        {"the tilde is refused", "A", 0, key("Backquote", "~", "s"), "A", 1},
        {"with Ctrl nothing is typed", "A", 0, key("KeyV", "v", "c"), "A", 1},
        {"with Alt nothing is typed", "A", 0, key("KeyB", "b", "a"), "A", 1},
        {"AltGr types", "A", 0, key("KeyE", "\xc3\xa9", "g"), "A\xc3\xa9", 2},
        {"a letter of the code page is kept", "", 0, key("KeyN", "\xc3\xb1"), "\xc3\xb1", 1},
        {"a letter the fonts can compose is kept", "", 0, key("KeyS", "\xc5\xa1"), "\xc5\xa1", 1},
        {"a letter with neither code nor glyph loses its accent", "", 0, key("KeyA", "\xe1\xba\xa1"), "a", 1},
        {"a dead key types the physical key's letter", "", 0, key("KeyQ", "Dead"), "q", 1},
        {"shift gives the capital of the physical key", "", 0, key("KeyQ", "Unidentified", "s"), "Q", 1},
        {"a digit key", "", 0, key("Numpad7", "Home"), "7", 1},
        {"a non-Latin letter types nothing", "", 0, key("KeyF", "\xd1\x84"), "", 0},
        {"a non-Latin word types nothing", "", 0, key("KeyF", "\xd1\x84\xd1\x84"), "", 0},
        {"a full field takes no more", "ABC", 0, key("KeyD", "D"), "ABC", 3},
        {"backspace deletes before the caret", "ABC", 1, key("Backspace"), "AC", 1},
        {"backspace at the start does nothing", "ABC", 3, key("Backspace"), "ABC", 0},
        {"delete deletes at the caret", "ABC", 1, key("Delete"), "AB", 2},
        {"delete at the end does nothing", "ABC", 0, key("Delete"), "ABC", 3},
        {"right stops at the end", "AB", 0, key("ArrowRight"), "AB", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses capacity 4, so a three-character start text is already full.
        FieldRig f(c.start, 4);
        for (int i = 0; i < c.lefts; ++i) f.frame.keyEvent(key("ArrowLeft"));
        f.frame.keyEvent(c.press);
        // The field's characters are converted back to UTF-8 for comparison with the table.
        EXPECT_EQ(u32ToUtf8(f.field->text()), c.text);
        EXPECT_EQ(f.field->caret(), c.caret);
    }
}

TEST(MenuTextField, EnterFinishesAndTheValueIsTrimmed) {
    FieldRig f("  AB ", 8);
    // Enter is reported as used and runs the finish callback once; value() then drops the spaces
    // around "  AB ".
    EXPECT_TRUE(f.frame.keyEvent(key("Enter")));
    EXPECT_EQ(f.done, 1);
    EXPECT_EQ(f.field->value(), "AB");
    EXPECT_FALSE(f.frame.keyEvent(key("ArrowUp")));  // left to the menu
    // A field of only spaces trims to an empty value.
    FieldRig blank("   ", 8);
    EXPECT_EQ(blank.field->value(), "");
    FieldRig cut("ABCDEFGH", 4);  // longer than the field: cut
    // Capacity 4 keeps three characters.
    EXPECT_EQ(u32ToUtf8(cut.field->text()), "ABC");
}

// (start text, capacity, what the input method composes) -> what shows as composed.
TEST(MenuTextField, CompositionShowsWithinTheRoomLeft) {
    // The room left is capacity minus one minus the text's length: "AB" at capacity 4 leaves one,
    // so only the first composed character shows.
    const struct {
        const char* name;
        std::string start;
        int capacity;
        std::string composing;
        std::string shown;
    } cases[] = {
        {"kept whole", "A", 8, "\xe3\x81\x8b\xe3\x81\xaa", "\xe3\x81\x8b\xe3\x81\xaa"},
        {"cut to the room left", "AB", 4, "\xe3\x81\x8b\xe3\x81\xaa", "\xe3\x81\x8b"},
        {"a full field shows none", "ABC", 4, "\xe3\x81\x8b", ""},
        {"empty ends it", "A", 8, "", ""},
    };
    for (const auto& c : cases) {
        FieldRig f(c.start, c.capacity);
        f.field->setComposition(c.composing);
        EXPECT_EQ(u32ToUtf8(f.field->composition()), c.shown) << c.name;
        // Composing never changes the committed text.
        EXPECT_EQ(u32ToUtf8(f.field->text()), c.start) << c.name;
    }
    // A key with an empty code carrying the composed text commits it and clears the composition.
    FieldRig f("A", 8);
    f.field->setComposition("\xc3\xa9");
    f.frame.keyEvent(key("", "\xc3\xa9"));
    EXPECT_EQ(u32ToUtf8(f.field->text()), "A\xc3\xa9");
    EXPECT_TRUE(f.field->composition().empty());
}

TEST(MenuTextField, FilterDecides) {
    FieldRig f("", 8);
    // The filter decides acceptance here, so 'a' is refused and '4' is typed.
    f.field->filter = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    f.frame.keyEvent(key("KeyA", "a"));
    f.frame.keyEvent(key("Digit4", "4"));
    EXPECT_EQ(u32ToUtf8(f.field->text()), "4");
}

// A pad: punch starts editing, up and down turn the character, right moves on,
// turning at the end appends, kick stops, punch finishes.
TEST(MenuTextField, PadEditsThroughTheWheel) {
    FieldRig f("A", 4);
    // Tags every action as coming from a gamepad, which is what lets punch start wheel editing.
    auto pad = [&](ActionBits b) { return f.frame.action(b, ControllerType::GAMEPAD); };
    EXPECT_EQ(pad(action::UP), kActionUsed);  // not editing: the menu moves (nowhere)
    EXPECT_EQ(u32ToUtf8(f.field->text()), "A");
    pad(action::PUNCH);
    EXPECT_TRUE(f.field->padEditing());
    // Moves the caret from the end onto the only character, so the next up turns it.
    pad(action::LEFT);
    pad(action::UP);  // A -> B
    pad(action::RIGHT);
    pad(action::DOWN);  // append the wheel's last character
    // The first down appends the wheel's last character and this one steps it back, leaving Y.
    pad(action::DOWN);
    EXPECT_EQ(u32ToUtf8(f.field->text()), "BY");
    pad(action::RIGHT);
    pad(action::UP);
    pad(action::UP);
    EXPECT_EQ(u32ToUtf8(f.field->text()), "BY1");
    pad(action::RIGHT);  // full: the caret stays on the last character
    pad(action::UP);
    EXPECT_EQ(u32ToUtf8(f.field->text()), "BY2");
    // Kick leaves editing without calling the finish callback.
    pad(action::KICK);
    EXPECT_FALSE(f.field->padEditing());
    EXPECT_EQ(f.done, 0);
    pad(action::PUNCH);
    // The first punch restarts editing and the second finishes it, calling the callback once.
    pad(action::PUNCH);
    EXPECT_EQ(f.done, 1);
    EXPECT_FALSE(f.field->padEditing());
}
