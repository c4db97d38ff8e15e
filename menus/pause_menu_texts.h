#pragma once
// The English interface texts of the pause menu and its move list screen,
// translated where they are shown.
#include <string_view>

namespace kst::pause_texts {

inline constexpr std::string_view kTitle = "KESTROM";
inline constexpr std::string_view kReturn = "RETURN TO GAME";
inline constexpr std::string_view kReturnHelp = "Continue fighting.";
inline constexpr std::string_view kMoveList = "MOVE LIST";
inline constexpr std::string_view kMoveListHelp =
    "The special moves, throws and finishing moves of both robots.";
inline constexpr std::string_view kControls = "CONTROLS";
inline constexpr std::string_view kSound = "SOUND";
inline constexpr std::string_view kSoundHelp =
    "Raise or lower the volume of all sound effects. Press left or right to change.";
inline constexpr std::string_view kMusic = "MUSIC";
inline constexpr std::string_view kMusicHelp =
    "Raise or lower the volume of music. Press right or left to change.";
inline constexpr std::string_view kSpeed = "SPEED";
inline constexpr std::string_view kSpeedHelp =
    "Change the speed of the game when in the arena. Press left or right to change.";
inline constexpr std::string_view kGraphics = "pause|GRAPHICS";
inline constexpr std::string_view kClassic = "CLASSIC";
inline constexpr std::string_view kRemastered = "REMASTERED";
inline constexpr std::string_view kGraphicsHelp =
    "Switch between the original pixel graphics and the remastered HD renderer (F2).";
inline constexpr std::string_view kExitTraining = "EXIT TRAINING";
inline constexpr std::string_view kExitTrainingHelp = "Go back to the main menu.";
inline constexpr std::string_view kLeaveGame = "LEAVE GAME";
inline constexpr std::string_view kLeaveGameHelp =
    "Leave the network game: you and {opponent} go back to the main menu.";
inline constexpr std::string_view kForfeit = "FORFEIT";
inline constexpr std::string_view kQuit = "QUIT";
// The classic strings that explain giving up a fight.
inline constexpr int kQuitHelpString = 322;
inline constexpr int kTournamentQuitHelpString = 323;

// The move list screen: "{n}P" before the robot's name, the help, and the labels of the kinds.
inline constexpr std::string_view kPlayerTag = "{n}P";
inline constexpr std::string_view kMoveListScreenHelp =
    "Directions as if facing right: enter them in order, then punch (P) or kick (K); a dot means releasing "
    "the "
    "direction. S: the special button does it in one press. Left or right shows the other robot.";

}  // namespace kst::pause_texts
