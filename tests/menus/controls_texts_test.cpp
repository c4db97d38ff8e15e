// In a language whose every interface text is marked, the controls menus show
// only marked texts: nothing reaches the screen untranslated.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "controls_fixtures.h"
#include "menus/controls_menu.h"
#include "menus/controls_menu_texts.h"
#include "menus/custom_keyboard_menu.h"
#include "menus/custom_keyboard_texts.h"
#include "menus/finisher_keys_menu.h"
#include "menus/finisher_keys_texts.h"
#include "menus/input_device_menu.h"
#include "menus/input_device_texts.h"
#include "menus/key_capture_menu.h"
#include "menus/key_capture_texts.h"
#include "tests/text/text_fixtures.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_label.h"

namespace kst {
namespace {

// Wraps a text in angle brackets, so any shown text that starts with '<' and contains '>' came
// through the language pack.
std::string marked(std::string_view text) {
    return "<" + std::string(text) + ">";
}

// Every English text of the controls menus, each marked in the language "de".
std::map<std::string, std::string> markingPack() {
    // Gathers every English text of the five controls menus, including the choice option lists and
    // the row lists.
    std::vector<std::string_view> texts;
    {
        namespace t = controls_menu_texts;
        texts.insert(texts.end(),
                     {t::kPlayer1Input, t::kPlayer1InputHelp, t::kPlayer2Input, t::kPlayer2InputHelp,
                      t::kKeysAndButtons, t::kKeysAndButtonsHelp, t::kSpecialButton, t::kSpecialButtonHelp,
                      t::kFinisherKeys, t::kFinisherKeysHelp, t::kRumble, t::kRumbleHelp, t::kTouchPad,
                      t::kTouchPadHelp, t::kDone, t::kDoneHelp});
        texts.insert(texts.end(), t::kOffOn.begin(), t::kOffOn.end());
        texts.insert(texts.end(), t::kTouchOptions.begin(), t::kTouchOptions.end());
    }
    {
        namespace t = input_device_texts;
        texts.insert(texts.end(),
                     {t::kTitle1, t::kTitle2, t::kTitle3, t::kRightKeyboard, t::kRightKeyboardHelp,
                      t::kLeftKeyboard, t::kLeftKeyboardHelp, t::kCustomKeyboard, t::kCustomKeyboardHelp,
                      t::kJoystick, t::kJoystickHelp, t::kDoneHelp});
    }
    {
        namespace t = custom_keyboard_texts;
        texts.insert(texts.end(), {t::kTitle, t::kDoneHelp});
        texts.insert(texts.end(), t::kRows.begin(), t::kRows.end());
    }
    {
        namespace t = finisher_keys_texts;
        texts.insert(texts.end(), {t::kSwitchHelp, t::kRowHelp, t::kDoneHelp});
        texts.insert(texts.end(), t::kRows.begin(), t::kRows.end());
    }
    texts.insert(texts.end(), {key_capture_texts::kLine1, key_capture_texts::kLine2});
    // Each English text maps to its marked form in the "de" interface pack. The other two language
    // files are supplied empty.
    nlohmann::json ui = nlohmann::json::object();
    for (std::string_view text : texts) ui[std::string(text)] = marked(text);
    return {{"lang/ui/de.json", ui.dump()}, {"lang/de.json", "[]"}, {"lang/trn/de.json", "{}"}};
}

// The item's shown text and its help.
std::vector<std::string> shownTexts(const Menu& menu) {
    // Buttons give their text and choices give their title and every option. Labels count only
    // when non-empty, and so does any item's help text. An item matching several casts adds each
    // of them.
    std::vector<std::string> out;
    for (const MenuWidgetPtr& item : menu.items) {
        if (auto* b = dynamic_cast<MenuButton*>(item.get())) out.push_back(b->text);
        if (auto* l = dynamic_cast<MenuLabel*>(item.get()); l && !l->text.empty()) out.push_back(l->text);
        if (auto* c = dynamic_cast<MenuChoice*>(item.get())) {
            out.push_back(c->title);
            out.insert(out.end(), c->options.begin(), c->options.end());
        }
        if (!item->helpText().empty()) out.push_back(item->helpText());
    }
    return out;
}

// The menus are built with services whose text context is already set to "de", so every lookup
// goes through the marking pack.
TEST(ControlsTexts, EveryTextOfTheControlsMenusIsTranslated) {
    testing::ControlsRig rig;
    auto text = testing::makeContext(markingPack());
    text->language().setLanguage("de");
    MenuServices marking{.gs = rig.gs, .text = *text, .settings = rig.store, .pads = &rig.pads.pads};
    MenuEnv env{*text, nullptr};

    const struct {
        const char* what;
        std::shared_ptr<Menu> menu;
    } screens[] = {
        {"controls", makeControlsMenu(marking)},
        {"input device", makeInputDeviceMenu(marking, 0)},
        {"custom keyboard", makeCustomKeyboardMenu(marking, 0)},
        {"finisher keys", makeFinisherKeysMenu(marking)},
        {"key capture", std::make_shared<KeyCaptureMenu>(marking, 0, KeyAction::jumpUp, nullptr)},
    };
    for (const auto& screen : screens) {
        auto frame = testing::frameWith(env, screen.menu);
        const std::vector<std::string> shown = shownTexts(*screen.menu);
        // At least two texts per screen, so the checks below cannot pass on an empty menu.
        ASSERT_GE(shown.size(), 2u) << screen.what;
        // The third shown text of the input device menu for player index 0 is the marked "PLAYER
        // 1".
        if (std::string_view(screen.what) == "input device") EXPECT_EQ(shown[2], "<PLAYER 1>");
        for (const std::string& text : shown) {
            // A text assembled from marked pieces still begins with '<'. Any English text left
            // unmarked fails here and is named with its screen.
            EXPECT_EQ(text.front(), '<') << screen.what << ": " << text;
            EXPECT_NE(text.find('>'), std::string::npos) << screen.what << ": " << text;
        }
    }
}

}  // namespace
}  // namespace kst
