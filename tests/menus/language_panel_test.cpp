/*
 * Checks the language panel: moving over an AUTOMATIC entry and two seven-row columns, what
 * choosing an entry stores and switches, pointer focus and clicks, and the colours it draws. Each
 * test builds an OptionsRig, then panelWith writes and saves the language setting before the panel
 * is made, so the panel's starting focus follows that setting. The sound checks expect id 19 after
 * a focus change and id 20 after a choice. Tests that set holdFetches keep load requests queued in
 * heldFetches, so the test decides when and in what order they are answered.
 */
#include "menus/language_panel.h"

#include <gtest/gtest.h>

#include "../ui/menu_fixtures.h"
#include "options_rig.h"
#include "render/draw_list_target.h"
#include "text/lang_info.h"
#include "ui/overlay_colors.h"

using namespace kst;
using namespace kst::testing;

namespace {

// Short names for the action bits the tests send.
constexpr ActionBits UP = action::UP, DOWN = action::DOWN, LEFT = action::LEFT, RIGHT = action::RIGHT,
                     PUNCH = action::PUNCH;

// Maps a panel entry to its language setting: entry 0 is "auto", and entry n is the code of
// kLanguages[n - 1], so entry 8 reads kLanguages[7].
std::string codeOf(int entry) {
    return entry == 0 ? "auto" : std::string(kLanguages[static_cast<size_t>(entry - 1)].code);
}

// Collects the ids of the sounds played, in order.
std::vector<int> soundIds(const RecordingSound& sounds) {
    std::vector<int> out;
    for (const auto& p : sounds.played) out.push_back(p.id);
    return out;
}

// The panel opened over the rig with `language` set.
std::unique_ptr<LanguagePanel> panelWith(OptionsRig& rig, const std::string& language) {
    // The setting is saved before the panel exists, since the panel takes its starting focus from
    // it.
    rig.store.settings().setText("language", language);
    rig.store.saveSettings();
    return std::make_unique<LanguagePanel>(rig.services);
}

}  // namespace

// UP and DOWN run through AUTOMATIC: 7 DOWN and 14 DOWN both give 0, and 0 UP gives 7. LEFT and
// RIGHT both switch columns on the same row, so 3 LEFT gives 10. AUTOMATIC ignores sideways moves,
// and KICK does nothing.
TEST(LanguagePanel, Navigation) {
    struct Case {
        int from;
        ActionBits bits;
        int to;
    };
    // Entries: 0 AUTOMATIC, 1-7 the left column, 8-14 the right one.
    const Case cases[] = {
        {0, DOWN, 1}, {0, UP, 7},     {0, LEFT, 0},  {0, RIGHT, 0},        {1, UP, 0},    {1, DOWN, 2},
        {7, DOWN, 0}, {8, UP, 0},     {14, DOWN, 0}, {13, DOWN, 14},       {1, RIGHT, 8}, {1, LEFT, 8},
        {8, LEFT, 1}, {14, RIGHT, 7}, {3, LEFT, 10}, {5, action::KICK, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.bits));
        OptionsRig rig;
        auto panel = panelWith(rig, codeOf(c.from));
        ASSERT_EQ(panel->focus(), c.from);
        panel->action(c.bits);
        EXPECT_EQ(panel->focus(), c.to);
        // Sound 19 plays only when the focus really moves, and moving never changes the stored
        // language.
        EXPECT_EQ(soundIds(rig.sounds), c.to != c.from ? std::vector<int>{19} : std::vector<int>{});
        EXPECT_EQ(rig.store.settings().text("language"), codeOf(c.from));
    }
}

// Choosing the language already set plays the choice sound only. It stores nothing, applies
// nothing, requests no files and keeps the current language.
TEST(LanguagePanel, ChoosingTheLanguageSetChangesNothing) {
    for (const std::string language : {"auto", "sv"}) {
        SCOPED_TRACE(language);
        OptionsRig rig;
        rig.holdFetches = true;
        auto panel = panelWith(rig, language);
        const std::string spoken = rig.text->language().currentLanguage();
        const int applied = rig.applied;
        panel->action(PUNCH);
        EXPECT_EQ(soundIds(rig.sounds), std::vector<int>{20});
        EXPECT_EQ(rig.store.settings().text("language"), language);
        EXPECT_EQ(rig.applied, applied);
        EXPECT_TRUE(rig.heldFetches.empty());
        EXPECT_EQ(rig.text->language().currentLanguage(), spoken);
    }
}

TEST(LanguagePanel, ChoosingAnotherLanguageStoresAndSwitches) {
    OptionsRig rig;
    auto panel = panelWith(rig, "auto");
    // Two DOWNs from AUTOMATIC reach entry 2, which codeOf maps to "de".
    panel->action(DOWN);
    panel->action(DOWN);  // Deutsch
    panel->action(PUNCH);
    EXPECT_EQ(rig.store.settings().text("language"), "de");
    // saved() shows the choice was also written to storage, not only to the live settings.
    EXPECT_EQ(rig.saved().text("language"), "de");
    EXPECT_EQ(rig.applied, 1);
    EXPECT_EQ(rig.text->language().currentLanguage(), "de");
}

// A choice made while an earlier switch still loads is applied, not dropped: the newest wins in either order
// of loading.
TEST(LanguagePanel, TheNewestChoiceWinsWhileASwitchLoads) {
    for (bool newestLoadsFirst : {false, true}) {
        SCOPED_TRACE(newestLoadsFirst ? "newest loads first" : "oldest loads first");
        OptionsRig rig;
        rig.holdFetches = true;
        auto panel = panelWith(rig, "auto");
        panel->action(DOWN);
        panel->action(DOWN);
        panel->action(PUNCH);  // de, loading
        // Records how many load requests the "de" switch queued, so they can be reordered later.
        const size_t firstFiles = rig.heldFetches.size();
        ASSERT_GT(firstFiles, 0u);
        // Three more DOWNs take the focus from entry 2 to entry 5, the "fr" entry.
        panel->action(DOWN);
        panel->action(DOWN);
        panel->action(DOWN);
        panel->action(PUNCH);  // fr
        EXPECT_EQ(rig.store.settings().text("language"), "fr");
        EXPECT_EQ(rig.saved().text("language"), "fr");
        EXPECT_EQ(rig.applied, 2);
        // Moves the "fr" requests ahead of the "de" ones, so the newest choice finishes loading
        // first.
        if (newestLoadsFirst) {
            std::rotate(rig.heldFetches.begin(), rig.heldFetches.begin() + static_cast<long>(firstFiles),
                        rig.heldFetches.end());
        }
        while (!rig.heldFetches.empty()) rig.answerFetch();
        // Once every load is answered, the language must be "fr" in either order.
        EXPECT_EQ(rig.text->language().currentLanguage(), "fr");
    }
}

TEST(LanguagePanel, PointerFocusesAndChooses) {
    OptionsRig rig;
    auto panel = panelWith(rig, "auto");
    // Over the third row of the left column.
    EXPECT_TRUE(panel->pointer(30, 50 + 17 * 2 + 3, PointerKind::MOVE));
    EXPECT_EQ(panel->focus(), 3);
    // A move outside every entry returns false and leaves the focus where it was.
    EXPECT_FALSE(panel->pointer(300, 195, PointerKind::MOVE));
    EXPECT_EQ(panel->focus(), 3);
    // A click on the first row of the right column chooses it.
    EXPECT_TRUE(panel->pointer(170, 52, PointerKind::CLICK));
    EXPECT_EQ(panel->focus(), 8);
    EXPECT_EQ(rig.store.settings().text("language"), codeOf(8));
    // The sound list holds one focus sound followed by one choice sound.
    EXPECT_EQ(soundIds(rig.sounds), (std::vector<int>{19, 20}));
}

TEST(LanguagePanel, CurrentChoiceGreenFocusGold) {
    OptionsRig rig;
    auto panel = panelWith(rig, "da");  // entry 1, row 0
    panel->action(DOWN);                // focus on Deutsch, row 1
    // Renders the panel into an index frame so single pixel colours can be read.
    IndexFrame f = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        panel->render(target);
    });
    // Counts pixels of one colour in rows y0 to y1 - 1, over x from 24 to 159.
    auto count = [&](int colour, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 24; x < 160; ++x) n += f.at(x, y) == colour;
        return n;
    };
    // First lines are 8 pixels tall, starting at y = 50 and y = 67. The second lines are checked
    // from 9 to 14 pixels below each row's start.
    const int row0 = 50, row1 = 67;
    // The current language's row is drawn green, and the focused row gold, never both.
    EXPECT_GT(count(panelcolor::GREEN, row0, row0 + 8), 0);
    EXPECT_EQ(count(panelcolor::GOLD, row0, row0 + 8), 0);
    EXPECT_GT(count(panelcolor::GOLD, row1, row1 + 8), 0);
    EXPECT_EQ(count(panelcolor::GREEN, row1, row1 + 8), 0);
    // Second lines: grey under the focus, dim elsewhere.
    EXPECT_GT(count(panelcolor::DIM, row0 + 9, row0 + 15), 0);
    EXPECT_EQ(count(panelcolor::GREY, row0 + 9, row0 + 15), 0);
    EXPECT_GT(count(panelcolor::GREY, row1 + 9, row1 + 15), 0);
}
