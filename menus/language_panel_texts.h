#pragma once
// The English interface texts of the language panel.
#include <string_view>

namespace kst::language_panel_text {

inline constexpr std::string_view kTitle = "LANGUAGE";
inline constexpr std::string_view kAutomatic = "AUTOMATIC: {language}";
inline constexpr std::string_view kCurrentMark = "* {name}";
inline constexpr std::string_view kAutomaticFooter = "AUTOMATIC SPEAKS THE LANGUAGE OF YOUR SYSTEM";
inline constexpr std::string_view kKeysFooter = "ENTER CHOOSE   ESC BACK";

}  // namespace kst::language_panel_text
