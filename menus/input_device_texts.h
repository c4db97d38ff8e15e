/*
 * Holds the English texts of the input device menu as string views over literals: a title of three
 * lines, then a label and a help line for each button, all translated when shown.
 */
#pragma once
// The English texts of the input device menu; each is translated when shown.
#include <string_view>

namespace kst::input_device_texts {

inline constexpr std::string_view kTitle1 = "CHOOSE INPUT";
inline constexpr std::string_view kTitle2 = "DEVICE FOR";
// translate fills {playerId} and {n} from its argument map; the menu passes player + 1, so player
// 0 reads PLAYER 1.
inline constexpr std::string_view kTitle3 = "PLAYER {playerId}";
inline constexpr std::string_view kRightKeyboard = "RIGHT KEYBOARD";
inline constexpr std::string_view kRightKeyboardHelp =
    "This will use the arrow keys or the numeric keypad for movement, enter for punch and right shift for "
    "kick.";
inline constexpr std::string_view kLeftKeyboard = "LEFT KEYBOARD";
inline constexpr std::string_view kLeftKeyboardHelp =
    "This will set 'q', 'w', and 'e' for jumping directions, 'a' and 'd' for left and right and 'z', 'x' "
    "and 'c' for ducking. Left ctrl and left shift control punching and kicking.";
inline constexpr std::string_view kCustomKeyboard = "CUSTOM KEYBOARD";
inline constexpr std::string_view kCustomKeyboardHelp = "Invent your own keyboard settings.";
inline constexpr std::string_view kJoystick = "JOYSTICK {n}";
// When that pad is connected, the menu appends its name, cut to kPadNameLength, in parentheses.
inline constexpr std::string_view kJoystickHelp = "Use joystick {n}.";
inline constexpr std::string_view kDone = "DONE";
inline constexpr std::string_view kDoneHelp = "Leave without changing anything.";

}  // namespace kst::input_device_texts
