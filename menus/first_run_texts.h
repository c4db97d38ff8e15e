/*
 * Holds the English texts of the first-run setup panel as string views over literals, grouped by
 * row: title, intro and key hint, then each row's label, hint and option names with their notes,
 * and last the two preset buttons and START. Each view refers to a literal, so it stays valid for
 * the whole program. Each text passes through translation before it is drawn, so changing the
 * English here changes what the translator receives.
 */
#pragma once
// The English texts of the first-run setup; each is translated when shown.
#include <string_view>

namespace kst::first_run_texts {

// The intro points to Options, in keeping with the panel refusing to close on Escape or F1 and
// ending only with START.
inline constexpr std::string_view kTitle = "WELCOME, PILOT";
inline constexpr std::string_view kIntro =
    "Set up the remaster your way. You can change all of this later in Options.";
// Holds non-ASCII arrows and a middle dot, so size() counts code units, not the symbols shown.
inline constexpr std::string_view kKeyHint = "↑ ↓ choose · ← → change · Enter start";

inline constexpr std::string_view kLanguage = "LANGUAGE";
inline constexpr std::string_view kLanguageHint =
    "AUTOMATIC speaks the language of your system. Change it any time in Options.";
// {language} is a named placeholder in the same brace form as {n} and {playerId} in the input
// device texts, which translate fills from its argument map.
inline constexpr std::string_view kAutomatic = "AUTOMATIC ({language})";

inline constexpr std::string_view kGraphics = "GRAPHICS";
inline constexpr std::string_view kGraphicsHint = "F2 switches between them at any time.";
inline constexpr std::string_view kRemastered = "REMASTERED";
inline constexpr std::string_view kRemasteredNote = "HD artwork, light, effects";
inline constexpr std::string_view kClassic = "CLASSIC";
inline constexpr std::string_view kClassicNote = "The 1994 pixels";

// Option names for EFFECTS, the row FirstRunSetup::rows() shows with the remastered look.
inline constexpr std::string_view kEffects = "EFFECTS";
inline constexpr std::string_view kEffectsHint = "Glow, sparks, lighting, impacts and arena atmosphere.";
inline constexpr std::string_view kFull = "FULL";
inline constexpr std::string_view kLight = "LIGHT";
inline constexpr std::string_view kOff = "OFF";

// Option names for PIXELS, the row rows() shows instead of EFFECTS with the classic look.
inline constexpr std::string_view kPixels = "PIXELS";
inline constexpr std::string_view kPixelsHint = "How the classic graphics are scaled up.";
inline constexpr std::string_view kSharp = "SHARP";
inline constexpr std::string_view kSmooth = "SMOOTH";
inline constexpr std::string_view kCrt = "CRT";

inline constexpr std::string_view kAnnouncer = "ANNOUNCER";
inline constexpr std::string_view kAnnouncerHint = "Calls the rounds and knockouts, and reads the news.";
inline constexpr std::string_view kMale = "MALE";
inline constexpr std::string_view kFemale = "FEMALE";
inline constexpr std::string_view kOriginal = "ORIGINAL";

inline constexpr std::string_view kMusic = "MUSIC";
inline constexpr std::string_view kMusicHint =
    "The soundtrack in high quality, or as the 1994 sound cards played it.";
inline constexpr std::string_view kEnhanced = "ENHANCED";

inline constexpr std::string_view kExtras = "NEW ROBOTS AND ARENAS";
inline constexpr std::string_view kOn = "ON";

// The keyboard notes below go into SetupRow::notes, which holds one line under each option, so
// each note belongs to one option of this row.
inline constexpr std::string_view kKeyboard = "KEYBOARD";
inline constexpr std::string_view kKeyboardHint =
    "Controllers work right away. Both players can share one keyboard.";
inline constexpr std::string_view kClassicKeysNote = "Arrows, Enter, Shift";
inline constexpr std::string_view kModern = "MODERN";
inline constexpr std::string_view kModernKeysNote = "WASD";

// The three button labels, matching FirstRunSetup::kButtons; START carries a non-ASCII arrow.
inline constexpr std::string_view kOriginalStyle = "ORIGINAL 1994 STYLE";
inline constexpr std::string_view kRecommended = "RECOMMENDED";
inline constexpr std::string_view kStart = "START ▶";

}  // namespace kst::first_run_texts
