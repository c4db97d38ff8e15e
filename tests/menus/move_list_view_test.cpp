// The move list screen: a kit robot's rows, the columns and the centring of the
// block, one row's pixels through the processor's reference, and the switch
// between the two robots.
#include "menus/move_list_view.h"

#include <gtest/gtest.h>

#include "formats/fighter.h"
#include "menus/move_list_menu.h"
#include "render/draw_list_target.h"
#include "tests/menus/pause_fixture.h"
#include "tests/modes/kit_fight_files.h"
#include "tests/text/text_fixtures.h"
#include "ui/direction_icon.h"

namespace kst {
namespace {

using testing::renderIndexFrame;

MoveListEntry entry(std::string label, MoveListKind kind, char button, std::string inputs) {
    MoveListEntry e;
    e.label = std::move(label);
    e.kind = kind;
    e.button = button;
    e.inputs = std::move(inputs);
    return e;
}

// Fonts whose glyphs are one ink pixel at their top-left corner, so that each
// drawn text shows where it starts: small H, the big P, K and S.
std::unique_ptr<TextContext> dotFonts() {
    std::vector<Glyph> small(BitmapFont::kGlyphCount, Glyph(6));
    std::vector<Glyph> big(BitmapFont::kGlyphCount, Glyph(8));
    small['H' - 32].set(0, 0);
    for (char c : {'P', 'K', 'S'}) big[static_cast<size_t>(c - 32)].set(0, 0);
    auto ctx = testing::makeContext();
    ctx->setFonts(BitmapFont(FontId::SMALL, std::move(small)), BitmapFont(FontId::BIG, std::move(big)));
    return ctx;
}

std::vector<MoveListEntry> kitRobotList() {
    auto bytes = fixture::generatedRobotBytes(11);
    auto data = buildFighterData(parseAf(bytes), "FIGHTR11.AF");
    return buildMoveList(*data);
}

TEST(MoveListView, AKitRobotsRowsAndTitle) {
    testing::MenuRig rig;
    testing::setNumberedClassicStrings(*rig.text);
    const std::vector<MoveListEntry> entries = kitRobotList();
    ASSERT_FALSE(entries.empty());
    MoveListMenu menu(*rig.text, {{0, 11, entries}}, true);
    menu.init(MenuTheme{}, rig.env);
    menu.layout(kPauseX, kPauseY, kPauseW, kPauseH);

    EXPECT_EQ(menu.title().text, "1P KITBOT");
    const MoveListView& view = menu.view();
    EXPECT_EQ(view.hHint, static_cast<int>(entries.size()) * kMoveRowHeight);
    // Kinds in their order, each labelled with its kind's name (the kit robots name no moves).
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].label, moveListKindName(entries[i].kind)) << i;
        if (i > 0) {
            EXPECT_LE(entries[i - 1].kind, entries[i].kind) << i;
        }
    }
    EXPECT_EQ(view.helpText().substr(0, 30), "Directions as if facing right:");
}

// Labels in a font whose glyphs advance by a known width: "H" alone and a row of them.
TEST(MoveListView, ColumnsAndCentring) {
    testing::MenuRig rig;
    MenuEnv env{*rig.text, nullptr};
    TextBlock probe(*rig.text, FontId::SMALL, TextBlock::kUnbounded, TextBlock::kUnbounded, "HHHHHHHHHH");
    const int tenH = probe.width();
    const struct {
        const char* what;
        std::vector<MoveListEntry> entries;
        bool special;
        int boxW;
        int column;
        int inputs;
        int left;  // from the box's left edge
    } cases[] = {
        {"short labels take the least column",
         {entry("H", MoveListKind::THROW, 'P', "26")},
         false,
         181,
         50,
         2,
         (181 - (50 + 16 + 10)) / 2},
        {"the widest label sets the column",
         {entry("H", MoveListKind::THROW, 'P', "6"), entry("HHHHHHHHHH", MoveListKind::SPECIAL, 'K', "236")},
         false,
         181,
         std::max(50, tenH + 6),
         3,
         (181 - (std::max(50, tenH + 6) + 24 + 10)) / 2},
        {"the special column adds 22",
         {entry("H", MoveListKind::SPECIAL, 'P', "236")},
         true,
         181,
         50,
         3,
         (181 - (50 + 24 + 10 + 22)) / 2},
        {"a throw without inputs counts one",
         {entry("H", MoveListKind::THROW, 'P', "")},
         false,
         181,
         50,
         1,
         (181 - (50 + 8 + 10)) / 2},
        {"a narrow box keeps 4 pixels", {entry("H", MoveListKind::THROW, 'P', "2626")}, true, 60, 50, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoveListView view(c.entries, c.special);
        view.init(MenuTheme{}, env);
        view.layout(10, 20, c.boxW, 100);
        EXPECT_EQ(view.labelColumn(), c.column);
        EXPECT_EQ(view.widestInputs(), c.inputs);
        EXPECT_EQ(view.blockLeft(), 10 + c.left);
        EXPECT_EQ(view.specialOffset(), c.column + 8 * c.inputs + 14);
        EXPECT_EQ(view.hHint, std::max<int>(1, static_cast<int>(c.entries.size())) * 9);
    }
}

// Row 1 (a SPECIAL entry, the second one, so its special slot is direction 6)
// drawn through the classic reference: every pixel of the row is checked.
TEST(MoveListView, OneRowsPixels) {
    auto text = dotFonts();
    MenuEnv env{*text, nullptr};
    MoveListView view(
        {entry("H", MoveListKind::SPECIAL, 'K', "6"), entry("H", MoveListKind::SPECIAL, 'P', "2356")}, true);
    view.init(MenuTheme{}, env);
    const int x0 = 30, y0 = 40, boxW = 200;
    view.layout(x0, y0, boxW, 100);
    testing::IndexFrame f = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        view.render(target);
    });

    const int left = x0 + (boxW - (50 + 4 * 8 + 10 + 22)) / 2;
    const int top = y0 + kMoveRowHeight;
    std::map<std::pair<int, int>, int> want;  // pixel -> index; everything else in the row is backdrop
    auto icon = [&](int direction, int x, int y, int color) {
        const DirectionIcon pic = directionIcon(direction);
        for (int py = 0; py < 7; ++py)
            for (int px = 0; px < 7; ++px)
                if (pic.at(px, py)) want[{x + px + 1, y + py + 1}] = 209;
        for (int py = 0; py < 7; ++py)
            for (int px = 0; px < 7; ++px)
                if (pic.at(px, py)) want[{x + px, y + py}] = color;
    };
    // The label's one ink pixel, with its shadow right and below.
    want[{left + 1, top}] = 209;
    want[{left, top + 1}] = 209;
    want[{left, top}] = 230;
    const int inputs = left + 50;
    icon(2, inputs, top, 223);
    icon(3, inputs + 8, top, 223);
    icon(5, inputs + 16, top, 216);
    icon(6, inputs + 24, top, 223);
    want[{inputs + 32, top}] = 242;  // P, one pixel after the last icon
    const int special = left + 50 + 4 * 8 + 14;
    icon(6, special, top, 223);
    want[{special + 9, top}] = 166;  // S

    int checked = 0;
    for (int y = top; y < top + kMoveRowHeight; ++y) {
        for (int x = 0; x < 320; ++x) {
            auto it = want.find({x, y});
            const int expected = it == want.end() ? testing::kBackdrop : it->second;
            ASSERT_EQ(f.at(x, y), expected) << "at " << x << "," << y;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 320 * kMoveRowHeight);
}

TEST(MoveListView, SpecialSlotsAndTheFirstAirMove) {
    auto text = dotFonts();
    MenuEnv env{*text, nullptr};
    std::vector<MoveListEntry> rows;
    for (int i = 0; i < 6; ++i) rows.push_back(entry("H", MoveListKind::SPECIAL, 'P', "6"));
    rows.push_back(entry("H", MoveListKind::AIR, 'K', "2"));
    rows.push_back(entry("H", MoveListKind::AIR, 'K', "2"));
    for (bool special : {false, true}) {
        SCOPED_TRACE(special ? "special button on" : "special button off");
        MoveListView view(rows, special);
        view.init(MenuTheme{}, env);
        view.layout(0, 0, 200, 100);
        testing::IndexFrame f = renderIndexFrame([&](DrawList& list) {
            DrawListTarget target(list);
            view.render(target);
        });
        const int sx = view.blockLeft() + view.specialOffset();
        // The S of rows 0-4 and of the first AIR row; none for the sixth special or the second AIR row.
        const bool hasS[] = {true, true, true, true, true, false, true, false};
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(f.at(sx + 9, row * 9) == 166, special && hasS[row]) << row;
            // The slot's icon: none for the first special (5) and for the AIR row.
            const bool icon = special && row >= 1 && row <= 4;
            bool inked = false;
            for (int py = 0; py < 7; ++py)
                for (int px = 0; px < 7; ++px) inked = inked || f.at(sx + px, row * 9 + py) == 223;
            EXPECT_EQ(inked, icon) << row;
        }
    }
}

TEST(MoveListView, LeftOrRightShowsTheOtherRobotWhenThereIsOne) {
    testing::MenuRig rig;
    testing::setNumberedClassicStrings(*rig.text);
    const std::vector<MoveListEntry> one{entry("THROW", MoveListKind::THROW, 'P', "6")};
    const std::vector<MoveListEntry> two{entry("SPECIAL", MoveListKind::SPECIAL, 'K', "236"),
                                         entry("AIR", MoveListKind::AIR, 'K', "2")};
    {
        MoveListMenu menu(*rig.text, {{0, 11, one}, {1, 12, two}}, false);
        menu.init(MenuTheme{}, rig.env);
        menu.layout(kPauseX, kPauseY, kPauseW, kPauseH);
        const struct {
            ActionBits press;
            size_t shown;
            std::string title;
            size_t rows;
        } steps[] = {
            {action::RIGHT, 1, "2P KITBOT2", 2},
            {action::RIGHT, 0, "1P KITBOT", 1},
            {action::LEFT, 1, "2P KITBOT2", 2},
        };
        for (const auto& s : steps) {
            rig.sounds.played.clear();
            EXPECT_EQ(menu.action(s.press, ControllerType::KEYBOARD), kActionUsed);
            EXPECT_EQ(menu.shown(), s.shown);
            EXPECT_EQ(menu.title().text, s.title);
            EXPECT_EQ(menu.view().entries().size(), s.rows);
            EXPECT_EQ(menu.view().hHint, static_cast<int>(s.rows) * 9) << "laid out again";
            EXPECT_EQ(rig.played(), (std::vector<std::pair<int, int>>{{kMenuFocusSound, 0}}));
        }
        EXPECT_FALSE(menu.finished);
        menu.action(action::KICK, ControllerType::KEYBOARD);
        EXPECT_TRUE(menu.finished);
    }
    {
        MoveListMenu alone(*rig.text, {{0, 11, one}}, false);
        alone.init(MenuTheme{}, rig.env);
        alone.layout(kPauseX, kPauseY, kPauseW, kPauseH);
        rig.sounds.played.clear();
        alone.action(action::RIGHT, ControllerType::KEYBOARD);
        EXPECT_EQ(alone.shown(), 0u);
        EXPECT_TRUE(rig.played().empty());
        alone.action(action::PUNCH, ControllerType::KEYBOARD);
        EXPECT_TRUE(alone.finished);
    }
}

}  // namespace
}  // namespace kst
