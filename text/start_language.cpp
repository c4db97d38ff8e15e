/*
 * Picks the start language, with the launch parameter winning over the setting and "auto" last,
 * and applies it to a translator.
 */
#include "text/start_language.h"

#include <utility>

namespace kst {

std::string chooseStartLanguage(const std::optional<std::string>& launchLang, std::string_view setting) {
    if (launchLang && !launchLang->empty()) return *launchLang;
    if (!setting.empty()) return std::string(setting);
    return "auto";
}

void startLanguage(Translator& translator, const std::optional<std::string>& launchLang,
                   std::string_view setting, std::vector<std::string> preferred) {
    // The preferred list goes in before setLanguage, because the chosen language may be "auto" and
    // resolve from it.
    translator.setPreferredLanguages(std::move(preferred));
    translator.setLanguage(chooseStartLanguage(launchLang, setting));
}

}  // namespace kst
