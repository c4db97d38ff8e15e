// The settings reach the fight rules and the game loop: the defaults make the
// default rules, and each rule follows its own setting.
#include <gtest/gtest.h>

#include "audio/audio_engine.h"
#include "core/game_state.h"
#include "modes/apply_settings.h"

namespace kst {
namespace {

TEST(ApplySettings, DefaultsMakeTheDefaultRulesAndEachRuleFollowsItsSetting) {
    Settings s;
    // Untouched settings must produce exactly the default rules.
    EXPECT_EQ(matchSettingsFrom(s), matchSettingsDefaults());

    s.setNumber("advanced.throwRange", 140);
    s.setNumber("advanced.hitPause", 7);
    s.setNumber("advanced.blockDamage", 15);
    s.setNumber("advanced.vitality", 200);
    s.setNumber("advanced.jumpHeight", 120);
    // Knock-down number 2 is expected to become KnockDown::PUNCHES.
    s.setNumber("advanced.knockDown", 2);
    s.setFlag("advanced.rehitMode", true);
    s.setFlag("advanced.defensiveThrows", true);
    s.setNumber("gameplay.power1", 7);
    s.setNumber("gameplay.power2", 1);
    s.setFlag("gameplay.hazards", false);
    s.setNumber("gameplay.rounds", 2);
    s.setNumber("gameplay.fightMode", 1);
    MatchSettings want;
    want.throwRange = 140;
    want.hitPause = 7;
    want.blockDamage = 15;
    want.vitality = 200;
    want.jumpHeight = 120;
    want.knockDown = KnockDown::PUNCHES;
    want.rehit = true;
    want.defensiveThrows = true;
    want.power1 = 7;
    want.power2 = 1;
    want.hazards = false;
    want.rounds = 2;
    want.fightMode = 1;
    // The whole struct is compared at once, so any rule that ignores its setting fails here.
    EXPECT_EQ(matchSettingsFrom(s), want);
}

TEST(ApplySettings, TheLoopSwitchesAndTheSpeedFollowTheSettings) {
    GameState gs(GameServices{}, 1);
    Settings s;
    s.setFlag("video.crossfade", false);
    s.setFlag("video.screenShake", false);
    s.setFlag("keys.rumble", false);
    s.setNumber("gameplay.speed", 10);
    // With no audio engine, only the game loop's switches and speed are applied.
    applySettings(s, nullptr, &gs);
    EXPECT_FALSE(gs.settings.crossfade);
    EXPECT_FALSE(gs.settings.screenShake);
    EXPECT_FALSE(gs.settings.rumble);
    // A speed setting of 10 gives a loop speed of 15, so the setting is not copied as is.
    EXPECT_EQ(gs.speed, 15);
    // Applying the defaults again restores the switch and the speed. Each apply overwrites the
    // earlier values instead of keeping them.
    applySettings(Settings{}, nullptr, &gs);
    EXPECT_TRUE(gs.settings.crossfade);
    EXPECT_EQ(gs.speed, 10);
}

TEST(ApplySettings, TheAnnouncerFollowsItsSetting) {
    AudioEngine audio;
    Settings s;
    s.setText("sound.announcer", "female");
    // With no game state, only the announcer is applied.
    applySettings(s, &audio, nullptr);
    EXPECT_EQ(audio.announcer(), "female");
    s.setText("sound.announcer", "off");
    applySettings(s, &audio, nullptr);
    EXPECT_EQ(audio.announcer(), "off");
}

}  // namespace
}  // namespace kst
