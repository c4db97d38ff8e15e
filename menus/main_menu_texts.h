/*
 * Holds the English labels and help texts of the main menu pages. Each constant is shown through
 * translate, so the English string is also the lookup key. Editing a string's wording means
 * translations stored under the old wording no longer match it.
 */
#pragma once
// The English texts of the main menu and its MULTIPLAYER, MORE MODES and EXTRAS
// pages; each is the key of its translation.
namespace kst::main_menu_text {

// MAIN (no help texts).
inline constexpr const char* kOnePlayerGame = "ONE PLAYER GAME";
inline constexpr const char* kMultiplayer = "MULTIPLAYER";
inline constexpr const char* kTournamentPlay = "TOURNAMENT PLAY";
// Used both for the MAIN entry and as the MORE MODES page title.
inline constexpr const char* kMoreModes = "MORE MODES";
inline constexpr const char* kExtras = "EXTRAS";
inline constexpr const char* kOptions = "OPTIONS";
inline constexpr const char* kHelp = "HELP";
inline constexpr const char* kQuit = "QUIT";

// The OPTIONS entry a language switch comes back to.
inline constexpr const char* kLanguage = "LANGUAGE";

// Shared by the DONE button of every page through done().
inline constexpr const char* kDone = "DONE";
inline constexpr const char* kDoneHelp = "Go back to the main menu.";

// MULTIPLAYER.
inline constexpr const char* kLocal = "LOCAL";
inline constexpr const char* kLocalHelp =
    "Two players on this computer, like the original two player game: share the keyboard, or plug in "
    "controllers.";
inline constexpr const char* kLan = "LAN";
inline constexpr const char* kLanHelp =
    "Fight a friend on another computer of your home network: one of you hosts a game, the other joins it.";
// Label of a dim button that never starts a fight and only shows the notice below.
inline constexpr const char* kOnline = "ONLINE";
inline constexpr const char* kOnlineHelp = "Coming soon: fight anyone over the internet.";
inline constexpr const char* kOnlineNotice = "Online play is coming soon.";
// Milliseconds the online notice stays up, passed to toasts->show.
inline constexpr int kOnlineNoticeMs = 3500;

// MORE MODES.
inline constexpr const char* kArcade = "ARCADE";
inline constexpr const char* kArcadeHelp =
    "Eight fights against the computer, each opponent better than the last, with the final boss pilot at the "
    "end. A lost fight is fought again, and your score and time are kept.";
inline constexpr const char* kSurvival = "SURVIVAL";
inline constexpr const char* kSurvivalHelp =
    "One round against one opponent after the other, with the health you have left (a quarter comes back "
    "after each win). How many can you beat?";
inline constexpr const char* kTimeAttack = "TIME ATTACK";
inline constexpr const char* kTimeAttackHelp =
    "Five one round fights as fast as you can: the clock runs while you fight.";
inline constexpr const char* kTraining = "TRAINING";
inline constexpr const char* kTrainingHelp =
    "The training lab: practice moves and combos against a dummy, with frame data, hitboxes and combo "
    "trials.";
inline constexpr const char* kMyTournaments = "MY TOURNAMENTS";
inline constexpr const char* kMyTournamentsHelp =
    "Make your own tournaments from the installed ones, with the new robots if you like, and play them from "
    "TOURNAMENT PLAY.";

// EXTRAS.
inline constexpr const char* kRobotWorkshop = "ROBOT WORKSHOP";
inline constexpr const char* kRobotWorkshopHelp =
    "Build your own robots from the parts of the new robots, try them out and share them as files.";
// Has no help text: later() is called without one, so the button gets none.
inline constexpr const char* kMods = "MODS";
inline constexpr const char* kKstStudio = "KST STUDIO";
inline constexpr const char* kKstStudioHelp =
    "The mod tools: make your own robots, arenas and pilots, pixel for pixel, and play them in the game.";
inline constexpr const char* kReplays = "REPLAYS";
inline constexpr const char* kReplaysHelp =
    "Watch your saved fights again, slow them down, step through them and save clips.";
inline constexpr const char* kRecords = "RECORDS";
inline constexpr const char* kRecordsHelp =
    "Your statistics, the best results of the modes, and achievements.";
inline constexpr const char* kScoreboard = "SCOREBOARD";
inline constexpr const char* kScoreboardHelp = "The high scores of the one player game.";
// The only EXTRAS entry that does something: it starts a fight with the computer on both sides.
inline constexpr const char* kDemo = "DEMO";
inline constexpr const char* kDemoHelp = "Sit back and watch the computer fight the computer.";
// Has no help text, like MODS.
inline constexpr const char* kCredits = "CREDITS";

}  // namespace kst::main_menu_text
