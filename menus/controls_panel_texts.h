/*
 * Holds the English texts of the controls panel, handed to the translator as they stand. Braced
 * names such as {layout}, {buttons}, {punch}, {kick}, {a} and {b} are filled in by the
 * translator's substitution call.
 */
#pragma once
// The English texts of the controls panel; each is translated when shown.
#include <array>
#include <string_view>

namespace kst::controls_panel_texts {

inline constexpr std::string_view kTitle = "CONTROLS";
inline constexpr std::string_view kKeyboardTab = "KEYBOARD";
inline constexpr std::string_view kControllerTab = "CONTROLLER";
// The letters on the drawn keys: punch, kick, special, finisher.
inline constexpr std::string_view kPunchMark = "keymark|P";
inline constexpr std::string_view kKickMark = "keymark|K";
inline constexpr std::string_view kSpecialMark = "keymark|S";
inline constexpr std::string_view kFinisherMark = "keymark|F";
inline constexpr std::string_view kPlayer1 = "PLAYER 1";
inline constexpr std::string_view kPlayer2 = "PLAYER 2";

// The table's rows.
inline constexpr std::string_view kJump = "JUMP";
inline constexpr std::string_view kWalk = "WALK";
inline constexpr std::string_view kDuck = "DUCK";
inline constexpr std::string_view kDiagonals = "DIAGONALS";
inline constexpr std::string_view kPunch = "PUNCH";
inline constexpr std::string_view kKick = "KICK";
inline constexpr std::string_view kSpecial = "SPECIAL";
inline constexpr std::string_view kFinishers = "FINISHERS";
// Shown in the diagonals row when no diagonal action has a key.
inline constexpr std::string_view kTwoKeysAtOnce = "TWO KEYS AT ONCE";
// Shown in the special row while the special button is off.
inline constexpr std::string_view kOff = "OFF";
// Replaces the Slash key's name in the table.
inline constexpr std::string_view kSlash = "SLASH";

// {layout} gets CUSTOM, MODERN (WASD) or CLASSIC, each translated first.
inline constexpr std::string_view kLayoutFooter = "LAYOUT: {layout}";
inline constexpr std::string_view kCustom = "CUSTOM";
inline constexpr std::string_view kModernWasd = "MODERN (WASD)";
inline constexpr std::string_view kClassic = "CLASSIC";

inline constexpr std::string_view kButtonsFooter = "BUTTONS: {layout}";
// {punch} and {kick} get the main buttons' names; the result then fills {layout} in
// kButtonsFooter.
inline constexpr std::string_view kModernButtons = "MODERN ({punch} PUNCH, {kick} KICK)";
inline constexpr std::string_view kClassicButtons = "CLASSIC ({punch} PUNCH, {kick} KICK)";
// {buttons} gets the translated button names joined by " / ".
inline constexpr std::string_view kPunchButtons = "PUNCH: {buttons}";
inline constexpr std::string_view kKickButtons = "KICK: {buttons}";
inline constexpr std::string_view kSpecialButtons = "SPECIAL: {buttons}";

// {a} and {b} are the pad's south and east button names. The triple spaces are the gaps drawLine
// closes when the line is too wide.
inline constexpr std::string_view kHint = "ENTER/{a} CHANGE   LEFT/RIGHT PAGE   ESC/{b} BACK";

}  // namespace kst::controls_panel_texts
