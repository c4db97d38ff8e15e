/*
 * Holds the English interface texts of the OPTIONS pages, each one also the key its translation is
 * looked up by. Editing an English text therefore changes its key, and a translation stored under
 * the old text no longer matches. Texts with braces are templates filled by the substitutions
 * given to translate, as the move list fills {n}. Each constant is an inline constexpr string_view
 * over a literal: there is one definition in the whole program, and it views static storage that
 * lasts as long as the program.
 */
#pragma once
// The English interface texts of the OPTIONS pages, the keys their
// translations are looked up by.
#include <array>
#include <string_view>

namespace kst::options_text {

using T = std::string_view;

// Shared by several pages.
inline constexpr T kDone = "DONE";
// Equal texts are equal keys. This OFF is also the first entry of kAnnouncers and kMyMusicModes,
// so all three share one translation and no language can word them differently.
inline constexpr T kOff = "OFF";
inline constexpr T kOn = "ON";
// With n = 3 this reads "3"; kPercent with n = 40 reads "40%".
inline constexpr T kNumber = "{n}";
inline constexpr T kPercent = "{n}%";
inline constexpr T kBackToOptions = "Go back to the options.";
inline constexpr T kBackToMain = "Go back to the main menu.";

// OPTIONS.
inline constexpr T kOptions = "OPTIONS";
// The page names are keys too, so any other text that reads exactly GRAPHICS or SOUND gets the
// same translation.
inline constexpr T kGameplay = "GAMEPLAY";
inline constexpr T kControls = "CONTROLS";
inline constexpr T kGraphics = "GRAPHICS";
inline constexpr T kSound = "SOUND";
inline constexpr T kLanguage = "LANGUAGE";
// Help texts are whole sentences used as keys, so even a changed full stop makes a new key.
inline constexpr T kGameplayHelp = "Tweak the game speed, computer intelligence, and other play options.";
inline constexpr T kControlsHelp =
    "Keyboard or joystick for each player, the key layouts, the special button, rumble and the touch pad.";
// Adjacent literals are joined at compile time, so the key is one sentence with no break where the
// source splits it.
inline constexpr T kGraphicsHelp =
    "The classic or the remastered graphics, and the options of each: the classic filters, the HD artwork, "
    "the effects.";
inline constexpr T kSoundHelp = "Volumes, the music, the announcer and the sound effects.";
inline constexpr T kLanguageHelp =
    "The language the game speaks: AUTOMATIC follows your system, or choose one of fourteen.";

// GAMEPLAY.
inline constexpr T kSpeed = "SPEED";
inline constexpr T kFightMode = "FIGHT MODE";
// The array sizes are written out: one text more than N fails to compile, and one fewer leaves the
// last element an empty view.
inline constexpr std::array<T, 2> kFightModes = {"NORMAL", "HYPER"};
inline constexpr T kPower1 = "POWER 1";
inline constexpr T kPower2 = "POWER 2";
inline constexpr T kHazards = "HAZARDS";
inline constexpr T kCpu = "CPU:";
// Each CPU level is its own key, and "CPU:" with its colon is a separate key again.
inline constexpr std::array<T, 7> kDifficulties = {"PUNCHING BAG", "ROOKIE", "VETERAN", "WORLD CLASS",
                                                   "CHAMPION",     "DEADLY", "ULTIMATE"};
inline constexpr std::array<T, 4> kRounds = {"ONE ROUND", "BEST 2 OF 3", "BEST 3 OF 5", "BEST 4 OF 7"};
inline constexpr T kAdvancedOptions = "ADVANCED OPTIONS";
inline constexpr T kAdvancedHelp = "Do I really have to tell you what this is?";

// ADVANCED (their help texts are classic strings).
inline constexpr T kAdvanced = "ADVANCED";
inline constexpr T kRehitMode = "REHIT MODE";
inline constexpr T kDefThrows = "DEF. THROWS";
inline constexpr T kThrowRange = "THROW RANGE";
inline constexpr T kJumpHeight = "JUMP HEIGHT";
inline constexpr T kHitPause = "HIT PAUSE";
inline constexpr T kVitality = "VITALITY x";
inline constexpr T kKnockDown = "KNOCK DOWN";
inline constexpr std::array<T, 4> kKnockDowns = {"NONE", "KICKS", "PUNCHES", "BOTH"};
inline constexpr T kBlockDamage = "BLOCK DAMAGE";
inline constexpr T kBackToGameplay = "Go back to the gameplay menu.";

// GRAPHICS and its pages.
inline constexpr T kVisuals = "VISUALS";
// CLASSIC here and kHuds[0] are one key. REMASTERED here, kRemastered and kFonts[0] are another,
// so a language must use the same words in all of those places.
inline constexpr std::array<T, 2> kLooks = {"CLASSIC", "REMASTERED"};
inline constexpr T kVisualsHelp =
    "Switch between the original pixel graphics and the remastered HD graphics. Press F2 to switch at any "
    "time.";
inline constexpr T kClassicStyle = "CLASSIC STYLE";
inline constexpr T kClassicStyleHelp = "How the original pixel graphics are shown.";
inline constexpr T kFilter = "FILTER";
inline constexpr std::array<T, 3> kFilters = {"SHARP", "SMOOTH", "CRT"};
inline constexpr T kFilterHelp =
    "Scaling of the classic graphics: SHARP keeps crisp pixels, SMOOTH blends them and CRT emulates an old "
    "monitor with scanlines.";
inline constexpr T kWidescreen = "WIDESCREEN";
inline constexpr T kWidescreenHelp = "Widen the classic backgrounds to fill a wide screen.";
inline constexpr T kBackToGraphics = "Go back to the graphics options.";
inline constexpr T kRemastered = "REMASTERED";
inline constexpr T kRemasteredHelp = "The options of the remastered HD graphics.";
inline constexpr T kHdArtwork = "HD ARTWORK";
inline constexpr T kHdArtworkHelp = "Draw robots and arenas with the high resolution artwork.";
inline constexpr T kFont = "FONT";
inline constexpr std::array<T, 3> kFonts = {"REMASTERED", "SMOOTH", "PIXEL"};
inline constexpr T kFontHelp =
    "The lettering of the remastered look: its own typeface, smoothed pixels or the original pixels.";
inline constexpr T kHud = "HUD";
inline constexpr std::array<T, 2> kHuds = {"CLASSIC", "MODERN"};
inline constexpr T kHudHelp = "The health bars of the fights: the original ones or modern ones.";
inline constexpr T kSmoothMotion = "SMOOTH MOTION";
inline constexpr T kSmoothMotionHelp = "Move everything smoothly between the steps of the game.";
inline constexpr T kFightCamera = "FIGHT CAMERA";
inline constexpr T kFightCameraHelp = "A camera that follows the robots and zooms in on the action.";
inline constexpr T kEffects = "EFFECTS";
inline constexpr T kEffectsHelp = "The effects of the remastered look.";
inline constexpr T kBloom = "BLOOM";
inline constexpr T kBloomHelp = "A glow around bright lights and sparks.";
inline constexpr T kParticles = "PARTICLES";
inline constexpr T kParticlesHelp = "Sparks, debris and smoke when robots hit each other.";
inline constexpr T kLighting = "LIGHTING";
inline constexpr T kLightingHelp = "The lights of the arenas shine on the robots.";
inline constexpr T kImpactFx = "IMPACT FX";
inline constexpr T kImpactFxHelp = "Flashes and shock waves on heavy hits.";
inline constexpr T kAtmosphere = "ATMOSPHERE";
inline constexpr T kAtmosphereHelp = "Haze, dust and weather in the arenas.";
inline constexpr T kFullscreen = "FULLSCREEN";
inline constexpr T kFullscreenHelp = "Run the game in fullscreen. F11 or Alt+Enter also toggle fullscreen.";
inline constexpr T kScreenShake = "SCREEN SHAKE";
inline constexpr T kScreenShakeHelp = "Shake the screen on heavy hits and wall slams.";
inline constexpr T kCrossfade = "CROSSFADE";
inline constexpr T kCrossfadeHelp = "Fade the screen out and in when switching between scenes.";
inline constexpr T kVictoryScreen = "VICTORY SCREEN";
inline constexpr T kVictoryScreenHelp = "Show the winner's screen after a fight.";

// SOUND.
inline constexpr T kMusic = "MUSIC";
inline constexpr T kSoundVolHelp =
    "Raise or lower the volume of all sound effects. Press right or left to change.";
inline constexpr T kMusicVolHelp = "Raise or lower the volume of music. Press right or left to change.";
inline constexpr T kAnnouncer = "ANNOUNCER";
inline constexpr std::array<T, 3> kAnnouncers = {"OFF", "MALE", "FEMALE"};
inline constexpr T kAnnouncerHelp =
    "The voice that calls the rounds, the knockouts and the winners, and reads the news after fights: a man "
    "or a woman.";
inline constexpr T kEnhancedMusic = "ENHANCED MUSIC";
inline constexpr T kEnhancedMusicHelp =
    "ON plays the music with high quality interpolation. OFF resamples it like the original sound card "
    "mixer.";
inline constexpr T kAcoustics = "ACOUSTICS";
// The placeholder is named arenas, so translate must be given a substitution under that name; one
// named n would not fill it.
inline constexpr T kAcousticsHelp = "The sound effects echo like in the arena where you hear them: {arenas}.";
// The separator is a text of its own, with its own translation key.
inline constexpr T kArenaSeparator = ", ";
inline constexpr T kImpactBass = "IMPACT BASS";
inline constexpr T kImpactBassHelp = "A deep thump under heavy hits, wall slams and knockouts.";
inline constexpr T kMyMusic = "MY MUSIC";
inline constexpr std::array<T, 3> kMyMusicModes = {"OFF", "FIGHTS", "ALWAYS"};
inline constexpr T kMyMusicHelp =
    "Play your own songs instead of the original soundtrack: OFF, in FIGHTS (a new song every fight) or "
    "ALWAYS. F3 skips to another song.";
inline constexpr T kAddSongs = "ADD SONGS";
inline constexpr T kRemoveSongs = "REMOVE SONGS";
inline constexpr T kPressAgain = "PRESS AGAIN";
inline constexpr T kLibraryEmpty = "Your music library is empty.";
// A one/other pair: singular and plural are separate keys, so each language words them separately.
// With n = 1 the first reads "1 song in your music library."
inline constexpr T kSongCountOne = "{n} song in your music library.";
inline constexpr T kSongCountOther = "{n} songs in your music library.";
inline constexpr T kAddSongsHint =
    "Add MP3, OGG, WAV, FLAC or M4A files here, or drop them onto the game window at any time.";
inline constexpr T kRemoveSongsHelp =
    "Remove all songs from your music library (your files stay where they are).";
// Same text as kAddSongs, so the picker title and the button share one key and one translation.
inline constexpr T kSongPicker = "ADD SONGS";
// Two placeholders, each filled under its own name: kSongsAddedOther with n = 2 and total = 7
// reads "2 songs added to your music (7 in total)."
inline constexpr T kSongsAddedOne =
    "{n} song added to your music ({total} in total). OPTIONS > SOUND > MY MUSIC chooses where they play.";
inline constexpr T kSongsAddedOther =
    "{n} songs added to your music ({total} in total). OPTIONS > SOUND > MY MUSIC chooses where they play.";
inline constexpr T kSongsNotSaved = "The songs could not be saved.";
inline constexpr T kNoSongsChosen = "None of the chosen files is a song.";
// These two take {name} instead of {n}, so their substitution must be given under the name "name".
inline constexpr T kSongNotRead = "{name} could not be read.";
inline constexpr T kSongTooLarge = "{name} is too large to add.";
inline constexpr T kSongsNotRemoved = "The songs could not be removed.";

}  // namespace kst::options_text
