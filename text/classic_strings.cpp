/*
 * Builds the game's string table. The English texts are the base, and each non-empty translation
 * replaces its entry index by index. For "de", the GERMAN.DAT texts are used under the pack's own
 * texts. Robot name slots are then filled in: extra robots only where empty, mod robots always.
 */
#include "text/classic_strings.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace kst {

std::string modRobotDisplayName(std::string_view name) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    if (u.isEmpty()) return {};
    // Keeps the whole first code point as it is, even when it needs two UTF-16 units.
    int32_t firstEnd = u.moveIndex32(0, 1);
    icu::UnicodeString rest(u, firstEnd);
    rest.toLower(icu::Locale::getRoot());
    icu::UnicodeString out(u, 0, firstEnd);
    out += rest;
    std::string s;
    out.toUTF8String(s);
    return s;
}

std::vector<std::string> buildClassicStrings(const ClassicStringSources& sources, std::string_view code,
                                             const std::vector<std::string>& original) {
    std::vector<std::string> translations;
    if (code == "de" && sources.german) {
        translations = *sources.german;
        if (translations.size() < original.size()) translations.resize(original.size());
        for (size_t i = 0; i < original.size(); ++i)
            if (!original[i].empty()) translations[i] = original[i];
    } else {
        translations = original;
    }
    std::vector<std::string> table = sources.english;
    for (size_t i = 0; i < table.size() && i < translations.size(); ++i) {
        std::string t = translations[i];
        // A text that is only "\n" becomes empty and leaves the English entry in place.
        if (!t.empty() && t.back() == '\n') t.pop_back();
        if (!t.empty()) table[i] = std::move(t);
    }
    // Grows the table to hold the last mod robot slot, index 31 + 24 = 55.
    size_t needed = kRobotNameBase + kLastNamedModRobot + 1;
    if (table.size() < needed) table.resize(needed);
    for (size_t k = 0; k < sources.extraRobotNames.size(); ++k) {
        auto& slot = table[kRobotNameBase + kFirstExtraRobot + k];
        if (slot.empty()) slot = sources.extraRobotNames[k];
    }
    for (auto& [id, name] : sources.modRobotNames)
        if (id >= 0 && id <= kLastNamedModRobot) table[kRobotNameBase + id] = modRobotDisplayName(name);
    return table;
}

}  // namespace kst
