// Every text the pause menu and the move list show passes through the language:
// in a language that marks each of its texts, nothing unmarked is left.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "formats/fighter.h"
#include "menus/move_list_menu.h"
#include "menus/pause_menu_texts.h"
#include "tests/menus/pause_fixture.h"
#include "tests/modes/kit_fight_files.h"
#include "text/language_pack.h"
#include "text/translation.h"

namespace kst {
namespace {

// A text counts as marked only if it has at least two characters and starts and ends with a tilde.
// A lone "~" or an empty text fails.
bool marked(std::string_view text) {
    return text.size() >= 2 && text.front() == '~' && text.back() == '~';
}

std::string mark(std::string_view english) {
    return "~" + std::string(stripContextPrefix(english)) + "~";
}

// German whose every interface text and classic string is the English one marked.
std::map<std::string, std::string> markingLanguage() {
    using namespace pause_texts;
    nlohmann::json ui = nlohmann::json::object();
    for (std::string_view english :
         {kTitle,     kReturn,        kReturnHelp, kMoveList,     kMoveListHelp, kControls,
          kSound,     kSoundHelp,     kMusic,      kMusicHelp,    kSpeed,        kSpeedHelp,
          kGraphics,  kClassic,       kRemastered, kGraphicsHelp, kExitTraining, kExitTrainingHelp,
          kLeaveGame, kLeaveGameHelp, kForfeit,    kQuit,         kPlayerTag,    kMoveListScreenHelp}) {
        ui[std::string(english)] = mark(english);
    }
    for (MoveListKind kind : {MoveListKind::THROW, MoveListKind::SPECIAL, MoveListKind::AIR,
                              MoveListKind::SCRAP, MoveListKind::DESTRUCT, MoveListKind::FIRE_ICE}) {
        ui[moveListKindName(kind)] = mark(moveListKindName(kind));
    }
    nlohmann::json original = nlohmann::json::object();
    // Classic strings are keyed by the index as text, from "0" to "399". For example, index 42
    // maps to "~s42~".
    for (int i = 0; i < 400; ++i) original[std::to_string(i)] = "~s" + std::to_string(i) + "~";
    // Two German files are returned: the interface table and the classic table, each serialized as
    // JSON text under its own path.
    return {{uiPath("de"), ui.dump()}, {originalPath("de"), original.dump()}};
}

TEST(PauseTexts, ThePauseMenuAndTheMoveListShowOnlyTranslatedTexts) {
    testing::PauseRig rig({false, true}, markingLanguage());
    // The assert stops the test if German is not active. Otherwise every later check would fail on
    // plain English instead of pointing at the real gap.
    rig.text->language().setLanguage("de");
    ASSERT_TRUE(rig.text->language().isLanguage("de"));

    // The first context sets none of the first three flags, and each of the others sets exactly
    // one. Items that appear only under one of those flags are reached as well.
    const PauseContext contexts[] = {
        {false, false, false, false, true, "OPP"},
        {false, true, false, false, true, "OPP"},
        {false, false, true, false, true, "OPP"},
        {true, false, false, false, true, "OPP"},
    };
    for (const PauseContext& c : contexts) {
        PauseMenu menu(rig.services, rig.fx.arena(), c);
        menu.open();
        for (const MenuWidgetPtr& item : menu.root()->items) {
            const std::string text = testing::itemText(*item);
            if (text != "-") {
                EXPECT_TRUE(marked(text)) << text;
            }
            if (!item->helpText().empty()) {
                EXPECT_TRUE(marked(item->helpText())) << item->helpText();
            }
            // Choice items carry their own option strings, and each of them must be marked too.
            if (auto* choice = dynamic_cast<const MenuChoice*>(item.get())) {
                for (const std::string& option : choice->options) EXPECT_TRUE(marked(option)) << option;
            }
        }
    }

    // Robot 11 is built from generated fixture bytes, so the move list has real entries whose
    // labels can be checked.
    auto data = buildFighterData(parseAf(fixture::generatedRobotBytes(11)), "FIGHTR11.AF");
    MoveListMenu list(*rig.text, {{1, 11, buildMoveList(*data)}}, true);
    MenuEnv env{*rig.text, nullptr};
    list.init(MenuTheme{}, env);
    list.layout(kPauseX, kPauseY, kPauseW, kPauseH);
    // The title is made of two separately marked texts joined by a space.
    EXPECT_EQ(list.title().text, "~2P~ ~S42~");
    const MoveListView& view = list.view();
    ASSERT_FALSE(view.entries().empty());
    // The row index is printed on failure, so the first unmarked row can be found.
    for (size_t row = 0; row < view.entries().size(); ++row) EXPECT_TRUE(marked(view.rowLabel(row))) << row;
    EXPECT_TRUE(marked(view.helpText()));
}

}  // namespace
}  // namespace kst
