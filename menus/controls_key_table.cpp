/*
 * Builds the keyboard page's table: one row per action group, each holding a key list for each
 * player cut to that player's column width. Key names and translations come from the caller's
 * callbacks, so the table depends only on the bindings and two flags.
 */
#include "menus/controls_key_table.h"

#include <algorithm>

#include "menus/controls_actions.h"
#include "menus/controls_panel_texts.h"

namespace kst {

namespace {

namespace t = controls_panel_texts;

// The search resumes after the inserted text, so a replacement that contains the searched text
// cannot loop; "LEFT SHIFT" becomes "L.SHIFT".
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The first two keys of an action, or the first key of each action, joined by `separator`.
std::string joined(const std::vector<std::string>& names, std::string_view separator) {
    std::string out;
    for (const std::string& n : names) {
        // Empty names are skipped, so an unbound action leaves no doubled separator; if all names
        // are empty the result is an empty string.
        if (n.empty()) continue;
        if (!out.empty()) out += separator;
        out += n;
    }
    return out;
}

}  // namespace

std::string shortKeyName(std::string_view code, const std::string& displayName, const std::string& slash) {
    // The Slash key gets the given word in place of its shown name, before any other shortening.
    if (code == "Slash") return slash;
    std::string out = displayName;
    replaceAll(out, "PAGE UP", "PGUP");
    replaceAll(out, "PAGE DOWN", "PGDN");
    replaceAll(out, "KEYPAD ", "KP");
    replaceAll(out, "RIGHT ", "R.");
    replaceAll(out, "LEFT ", "L.");
    return out;
}

std::vector<KeyTableRow> keyTableRows(const Settings& s,
                                      const std::function<std::string(std::string_view)>& name,
                                      const std::function<std::string(std::string_view)>& translate) {
    // The finisher row is added only with keys.finisherKeys set; the special row is always there,
    // but it shows OFF when the special button is off.
    const bool special = s.flag("keys.specialButton");
    const bool finishers = s.flag("keys.finisherKeys");
    std::vector<KeyTableRow> rows{{t::kJump, {}},  {t::kWalk, {}}, {t::kDuck, {}},   {t::kDiagonals, {}},
                                  {t::kPunch, {}}, {t::kKick, {}}, {t::kSpecial, {}}};
    if (finishers) rows.push_back({t::kFinishers, {}});

    for (int p = 0; p < 2; ++p) {
        const KeyBindings b = s.bindings(p);
        auto firstTwo = [&](KeyAction a) {
            std::vector<std::string> names;
            for (size_t i = 0; i < std::min<size_t>(2, b[a].size()); ++i) names.push_back(name(b[a][i]));
            return joined(names, " / ");
        };
        auto firstOf = [&](std::initializer_list<KeyAction> actions, std::string_view separator) {
            std::vector<std::string> names;
            for (KeyAction a : actions) names.push_back(b[a].empty() ? std::string() : name(b[a].front()));
            return joined(names, separator);
        };
        // The eight cells follow the row order above. Without finishers, only the first seven are
        // copied, because the loop runs over rows.size().
        std::array<std::string, 8> cells{
            firstTwo(KeyAction::jumpUp),
            firstOf({KeyAction::walkBack, KeyAction::walkRight}, " / "),
            firstTwo(KeyAction::duck),
            firstOf({KeyAction::jumpLeft, KeyAction::jumpRight, KeyAction::duckBack, KeyAction::duckForward},
                    " "),
            firstTwo(KeyAction::punch),
            firstTwo(KeyAction::kick),
            special ? firstTwo(KeyAction::special) : translate(t::kOff),
            firstOf({KeyAction::scrap, KeyAction::destruction, KeyAction::fireIce}, " "),
        };
        // When none of the four diagonal actions has a key, the diagonals row shows the translated
        // TWO KEYS AT ONCE text instead of staying empty.
        if (cells[3].empty()) cells[3] = translate(t::kTwoKeysAtOnce);
        for (size_t r = 0; r < rows.size(); ++r) {
            // Player 1's cells are cut to 18 characters and player 2's to 16, by kKeyTableWidths.
            rows[r].cells[static_cast<size_t>(p)] =
                cutText(cells[r], kKeyTableWidths[static_cast<size_t>(p)]);
        }
    }
    return rows;
}

}  // namespace kst
