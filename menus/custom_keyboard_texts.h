#pragma once
// The English texts of the custom keyboard setup; each is translated when shown.
#include <array>
#include <string_view>

namespace kst::custom_keyboard_texts {

inline constexpr std::string_view kTitle = "CUSTOM KEYBOARD SETUP";
// The rows' names, JUMP UP to SPECIAL in the actions' menu order.
inline constexpr std::array<std::string_view, 11> kRows{"JUMP UP", "JUMP RIGHT", "WALK RIGHT", "DUCK FORWARD",
                                                        "DUCK",    "DUCK BACK",  "WALK BACK",  "JUMP LEFT",
                                                        "PUNCH",   "KICK",       "SPECIAL"};
inline constexpr std::string_view kDone = "DONE";
inline constexpr std::string_view kDoneHelp = "Leave custom keyboard setup.";

}  // namespace kst::custom_keyboard_texts
