/*
 * Turns stored settings into live state: matchSettingsFrom copies the gameplay and advanced groups
 * into fight rules, and applySettings pushes sound, video switches, rumble and speed into
 * whichever of the audio engine and game state it is given.
 */
#include "modes/apply_settings.h"

#include "audio/audio_engine.h"
#include "core/game_state.h"

namespace kst {

MatchSettings matchSettingsFrom(const Settings& s) {
    MatchSettings m;
    m.throwRange = s.number("advanced.throwRange");
    m.hitPause = s.number("advanced.hitPause");
    m.blockDamage = s.number("advanced.blockDamage");
    m.vitality = s.number("advanced.vitality");
    m.jumpHeight = s.number("advanced.jumpHeight");
    // The stored number is cast straight to KnockDown, so it must be one of that enum's values.
    m.knockDown = static_cast<KnockDown>(s.number("advanced.knockDown"));
    m.rehit = s.flag("advanced.rehitMode");
    m.defensiveThrows = s.flag("advanced.defensiveThrows");
    m.power1 = s.number("gameplay.power1");
    m.power2 = s.number("gameplay.power2");
    m.hazards = s.flag("gameplay.hazards");
    m.rounds = s.number("gameplay.rounds");
    m.fightMode = s.number("gameplay.fightMode");
    return m;
}

void applySettings(const Settings& s, AudioEngine* audio, GameState* gs) {
    if (audio) {
        // Volumes are stored as whole steps; dividing by 10.0 gives the engine a fraction, so 7
        // becomes 0.7.
        audio->setSoundVolume(s.number("sound.soundVol") / 10.0);
        audio->setMusicVolume(s.number("sound.musicVol") / 10.0);
        audio->setQuality(s.flag("sound.enhancedMusic") ? "enhanced" : "classic");
        audio->setAcoustics(s.flag("sound.acoustics"));
        audio->setImpactBass(s.flag("sound.impactBass"));
        // Voices are decoded once; a voice already set costs nothing here.
        if (audio->announcer() != s.text("sound.announcer")) audio->setAnnouncer(s.text("sound.announcer"));
        audio->setMyMusicMode(s.text("sound.myMusic"));
    }
    if (gs) {
        gs->settings.crossfade = s.flag("video.crossfade");
        gs->settings.screenShake = s.flag("video.screenShake");
        gs->settings.rumble = s.flag("keys.rumble");
        // The same offset the pause menu's speed slider adds: setting 0 gives speed 5.
        gs->setSpeed(s.number("gameplay.speed") + 5);
    }
}

}  // namespace kst
