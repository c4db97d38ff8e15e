// The main menu's four pages, every entry and help text drawn in the marking
// pseudo-language: nothing reaches the screen without passing the translations.
#include <gtest/gtest.h>

#include "menus/main_menu.h"
#include "tests/menus/menu_scene_rig.h"
#include "tests/menus/pseudo_language.h"
#include "text/glyph_draw.h"

namespace kst {
namespace {

// Selecting each selectable entry and rendering makes every help text reach the glyph audit. A
// rise in the marked count shows the page really drew through the pseudo-language, not merely that
// nothing unmarked appeared.
TEST(MainMenuTexts, EveryPageDrawsOnlyTranslatedTexts) {
    auto text = testing::makePseudoTextContext();
    testing::GlyphAudit audit(*text);
    testing::MenuSceneRig rig(std::move(text), &audit);
    rig.open();
    const struct {
        const char* page;
        std::optional<MainMenuEntry> entry;
    } pages[] = {
        {"MAIN", std::nullopt},
        {"MULTIPLAYER", kEntryMultiplayer},
        {"MORE MODES", kEntryMoreModes},
        {"EXTRAS", kEntryExtras},
    };
    for (const auto& p : pages) {
        // MAIN has no entry, so the root page is audited as it opens; each other page is reached
        // by opening its entry on the root.
        if (p.entry) openMainPage(rig.root(), *p.entry, rig.services, rig.hooks);
        Menu& page = rig.page();
        const int before = audit.marked();
        // Each entry selected in turn, so that every help text is drawn.
        for (const MenuWidgetPtr& item : page.items) {
            if (!item->isSelectable()) continue;
            page.select(*item);
            rig.scene().renderOverlay();
        }
        // One more render after the loop, so a page with no selectable item is still drawn at
        // least once.
        rig.scene().renderOverlay();
        EXPECT_EQ(audit.unmarked(), "") << p.page;
        EXPECT_GT(audit.marked(), before) << p.page;
        // Only a submenu is marked finished, which closes it; the root keeps running for the next
        // page.
        page.finished = page.isSubmenu;
    }
}

TEST(PseudoLanguage, MarksTranslationsAndClassicStringsOnly) {
    auto text = testing::makePseudoTextContext();
    // Each letter and digit becomes '#' and spaces stay, so "DONE" gives "####". The plural form
    // is chosen and {n} filled before marking, so 2 songs gives "# #####".
    EXPECT_EQ(text->language().translate("DONE"), "####");
    EXPECT_EQ(text->language().translatePlural(2, "{n} song", "{n} songs"), "# #####");
    EXPECT_EQ(text->classicString(3), "####### #### #");
    testing::GlyphAudit audit(*text);
    TextBlock marked(*text, FontId::BIG, TextBlock::kUnbounded, TextBlock::kUnbounded,
                     text->language().translate("QUIT"));
    TextBlock literal(*text, FontId::SMALL, TextBlock::kUnbounded, TextBlock::kUnbounded, "P1");
    DrawTargetGlyphSink sink(audit);
    marked.draw(sink, 0, 0);
    literal.draw(sink, 0, 10);
    // QUIT's four glyphs count as marked, while "P1", which never went through the translations,
    // is reported as unmarked text.
    EXPECT_EQ(audit.marked(), 4);
    EXPECT_EQ(audit.unmarked(), "P1");
}

}  // namespace
}  // namespace kst
