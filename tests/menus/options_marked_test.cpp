/*
 * Checks that every options page shows only translated texts. It builds a German
 * pseudo-translation in which every interface text read from four texts headers, and every
 * non-empty classic string, gets a leading mark, switches the language to it, then opens each
 * options page in turn. On each page, every button, label, slider title, choice title, choice
 * option and help text must begin with the mark. Pages are reached by opening their marked titles
 * from the root, and one escape per step brings the frame back to the root before the next page.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "menus/options_menu.h"
#include "options_rig.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_label.h"
#include "ui/menu_slider.h"

using namespace kst;
using namespace kst::testing;
namespace fs = std::filesystem;

namespace {

// A text that went through the pseudo-translation starts with this mark; plain English lacks it.
constexpr std::string_view kMark = "~";

// The English texts of a texts header: the literals of one constant joined, or each item of an array.
std::vector<std::string> headerTexts(const fs::path& file) {
    std::ifstream in(file);
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> out;
    size_t at = 0;
    // This is a text scan, not a parser: each statement runs from "inline constexpr" to its next
    // semicolon, and the text between paired double quotes counts as a literal.
    while ((at = source.find("inline constexpr", at)) != std::string::npos) {
        const size_t end = source.find(';', at);
        const std::string statement = source.substr(at, end - at);
        at = end;
        const bool array = statement.find("std::array") != std::string::npos;
        std::string joined;
        // Within a constant, adjacent literals are joined as one text, like concatenated string
        // literals; within a std::array, each literal is a text of its own.
        for (size_t q = statement.find('"'); q != std::string::npos; q = statement.find('"', q + 1)) {
            const size_t close = statement.find('"', q + 1);
            std::string literal = statement.substr(q + 1, close - q - 1);
            q = close;
            if (array) {
                out.push_back(literal);
            } else {
                joined += literal;
            }
        }
        // A statement with no literals adds nothing.
        if (!array && !joined.empty()) out.push_back(joined);
    }
    return out;
}

bool marked(const std::string& text) {
    return text.starts_with(kMark);
}

// Every text an item shows or explains with.
void expectMarked(const MenuWidget& item, std::vector<std::string>& unmarked) {
    auto check = [&](const std::string& text) {
        // Empty texts show nothing, so they are not required to carry the mark.
        if (!text.empty() && !marked(text)) unmarked.push_back(text);
    };
    if (auto* button = dynamic_cast<const MenuButton*>(&item)) check(button->text);
    if (auto* label = dynamic_cast<const MenuLabel*>(&item)) check(label->text);
    if (auto* slider = dynamic_cast<const MenuSlider*>(&item)) check(slider->title);
    if (auto* choice = dynamic_cast<const MenuChoice*>(&item)) {
        check(choice->title);
        for (const std::string& option : choice->options) check(option);
    }
    check(item.helpText());
}

}  // namespace

// A pseudo-language marks every interface text and classic string it answers: every
// options page shows only marked texts.
TEST(OptionsMarked, EveryPageShowsOnlyTranslatedTexts) {
    OptionsRig rig;
    nlohmann::json ui = nlohmann::json::object();
    for (const char* header : {"menus/options_texts.h", "menus/language_panel_texts.h",
                               "menus/file_picker_texts.h", "menus/controls_menu_texts.h"}) {
        const auto texts = headerTexts(fs::path(KESTROM_SOURCE_DIR) / header);
        ASSERT_FALSE(texts.empty()) << header;
        for (const std::string& t : texts) ui[t] = std::string(kMark) + t;
    }
    nlohmann::json original = nlohmann::json::array();
    // The classic strings are an array indexed like classicString. Empty ones stay empty so that
    // they remain empty after translation.
    for (int i = 0; i < 1013; ++i) {
        const std::string& english = rig.text->classicString(i);
        original.push_back(english.empty() ? english : std::string(kMark) + english);
    }
    // The interface file maps each English text to its marked form, and the classic file replaces
    // the strings by index.
    rig.languageFiles["lang/ui/de.json"] = ui.dump();
    rig.languageFiles["lang/de.json"] = original.dump();
    rig.text->language().setLanguage("de");
    ASSERT_EQ(rig.text->language().currentLanguage(), "de");
    rig.frame.setRoot(makeOptionsMenu(rig.services));
    rig.frame.layout();

    const std::vector<std::vector<std::string>> pages = {
        {},
        {"GAMEPLAY"},
        {"GAMEPLAY", "ADVANCED OPTIONS"},
        {"CONTROLS"},
        {"GRAPHICS"},
        {"GRAPHICS", "CLASSIC STYLE"},
        {"GRAPHICS", "REMASTERED"},
        {"GRAPHICS", "EFFECTS"},
        {"SOUND"},
    };
    for (const auto& path : pages) {
        SCOPED_TRACE(path.empty() ? "OPTIONS" : path.back());
        // The menu now shows translated titles, so each step opens the marked title.
        for (const std::string& step : path) rig.open({std::string(kMark) + step});
        std::vector<std::string> unmarked;
        for (const MenuWidgetPtr& item : rig.active().items) expectMarked(*item, unmarked);
        EXPECT_EQ(unmarked, std::vector<std::string>{});
        // One escape per opened step returns the frame to the root.
        for (size_t i = 0; i < path.size(); ++i) rig.frame.action(action::ESCAPE);
    }
}
