/*
 * Holds the English labels and help lines of the CONTROLS page as compile-time views. The menu
 * hands each one to the translator when it builds its items, so changing an English text also
 * changes what the translator is asked for.
 */
#pragma once
// The English texts of the CONTROLS page; each is translated when shown.
#include <array>
#include <string_view>

namespace kst::controls_menu_texts {

// Each label has a matching ...Help text, which the menu sets as that item's help line.
inline constexpr std::string_view kPlayer1Input = "PLAYER 1 INPUT";
inline constexpr std::string_view kPlayer1InputHelp = "Choose the keyboard keys or the joystick of player 1.";
inline constexpr std::string_view kPlayer2Input = "PLAYER 2 INPUT";
inline constexpr std::string_view kPlayer2InputHelp = "Choose the keyboard keys or the joystick of player 2.";
inline constexpr std::string_view kKeysAndButtons = "KEYS AND BUTTONS";
// Split across two literals in the source but translated as one text.
inline constexpr std::string_view kKeysAndButtonsHelp =
    "See both players' keys and the controller's buttons, and switch between the classic and the modern "
    "layouts.";
inline constexpr std::string_view kSpecialButton = "SPECIAL BUTTON";
inline constexpr std::string_view kSpecialButtonHelp =
    "One button does a special move of your robot: which one depends on the direction you hold.";
inline constexpr std::string_view kFinisherKeys = "FINISHER KEYS";
inline constexpr std::string_view kFinisherKeysHelp = "Keys that do the finishing moves in one press.";
inline constexpr std::string_view kRumble = "RUMBLE";
inline constexpr std::string_view kRumbleHelp =
    "Gamepad vibration when robots are hit, blocked, thrown or slammed into walls.";
inline constexpr std::string_view kTouchPad = "TOUCH PAD";
inline constexpr std::string_view kTouchPadHelp = "The buttons on a touch screen: AUTO shows them on touch.";
inline constexpr std::string_view kDone = "DONE";
inline constexpr std::string_view kDoneHelp = "Go back to the options.";

// The flag choices store true only for index 1, ON.
inline constexpr std::array<std::string_view, 2> kOffOn{"OFF", "ON"};
// In the order of the stored values auto, on, off.
inline constexpr std::array<std::string_view, 3> kTouchOptions{"AUTO", "ON", "OFF"};

}  // namespace kst::controls_menu_texts
