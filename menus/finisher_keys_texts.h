#pragma once
// The English texts of the finisher keys menu; each is translated when shown.
#include <array>
#include <string_view>

namespace kst::finisher_keys_texts {

inline constexpr std::string_view kTitle = "FINISHER KEYS";
inline constexpr std::string_view kSwitch = "FINISHER KEYS";
inline constexpr std::string_view kSwitchHelp =
    "Once a fight is won, one press does your robot's finishing move; the special button does the next one. "
    "The original inputs still work.";
inline constexpr std::array<std::string_view, 2> kOffOn{"OFF", "ON"};
// Scrap, destruction, fire & ice.
inline constexpr std::array<std::string_view, 3> kRows{"P{player} SCRAP", "P{player} DESTRUCTION",
                                                       "P{player} FIRE & ICE"};
inline constexpr std::string_view kRowHelp = "Choose the key for this finishing move.";
inline constexpr std::string_view kDone = "DONE";
inline constexpr std::string_view kDoneHelp = "Go back to the controls.";

}  // namespace kst::finisher_keys_texts
