#pragma once
// The interface language a run starts in: the launch parameter `lang` (for this run
// only), else the player's setting `language`, else the system's preferred languages.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/translator.h"

namespace kst {

// What to pass to Translator::setLanguage: the launch parameter when given, else the
// setting, else "auto" (which the translator resolves from the preferred languages).
std::string chooseStartLanguage(const std::optional<std::string>& launchLang, std::string_view setting);

// Hands the system's preferred languages (most preferred first) to the translator and
// switches it to the chosen language. A language without files starts in English.
void startLanguage(Translator& translator, const std::optional<std::string>& launchLang,
                   std::string_view setting, std::vector<std::string> preferred);

}  // namespace kst
