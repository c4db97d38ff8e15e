/*
 * Tests how launch arguments become key/value pairs, how the first scene is chosen from a scene
 * registry and an optional "scene" argument, and how keys the game does not read are reported. The
 * parsed LaunchParams from the first test feed chooseFirstScene in the second, so the two share
 * one parse step.
 */
#include "core/launch_params.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchParams, KeyValueAndBareWords) {
    // Bare words such as "ai" and "watch" read as "true", a repeated key keeps its last value
    // ("h1" ends as "4"), and "=x" and "" are dropped, which leaves five entries: fight, ai,
    // scene, h1 and watch.
    auto p = kst::LaunchParams::parse({"fight=0", "ai", "scene=Melee", "h1=3", "h1=4", "=x", "", "watch"});
    EXPECT_EQ(p.get("fight"), "0");
    EXPECT_EQ(p.get("ai"), "true");
    EXPECT_EQ(p.get("watch"), "true");
    EXPECT_EQ(p.get("scene"), "Melee");
    EXPECT_EQ(p.get("h1"), "4");
    EXPECT_FALSE(p.has("noaudio"));
    EXPECT_EQ(p.values().size(), 5u);
    // Only the first '=' splits key from value, so the value keeps any later '=' signs.
    auto q = kst::LaunchParams::parse({"lang=pt=BR"});
    EXPECT_EQ(q.get("lang"), "pt=BR");
}

}  // namespace

#include "core/first_scene.h"

namespace {

TEST(LaunchParams, FirstScene) {
    kst::SceneRegistry reg;
    // With nothing registered the choice is MENU; once fallbacks are registered the default
    // becomes INTRO.
    EXPECT_EQ(kst::chooseFirstScene(reg, {}).id, kst::SceneId::MENU);
    reg.registerFallbacks();
    EXPECT_EQ(kst::chooseFirstScene(reg, {}).id, kst::SceneId::INTRO);
    auto named = kst::chooseFirstScene(reg, kst::LaunchParams::parse({"scene=scoreboard"}));
    EXPECT_EQ(named.id, kst::SceneId::SCOREBOARD);
    EXPECT_TRUE(named.warning.empty());
    // An unknown scene name falls back to the default scene and sets a warning naming it, while a
    // known name leaves the warning empty.
    auto bad = kst::chooseFirstScene(reg, kst::LaunchParams::parse({"scene=nowhere"}));
    EXPECT_EQ(bad.id, kst::SceneId::INTRO);
    EXPECT_EQ(bad.warning, "No scene is named nowhere");
}

}  // namespace

namespace {

TEST(LaunchParams, UnknownKeysAreThoseTheGameDoesNotRead) {
    auto p = kst::LaunchParams::parse({"fight=40", "sede=3", "h1=2", "wtach", "data=x", "--bogus", "t=vs"});
    // The unknown keys come back sorted, not in input order, so "--bogus" comes before "sede" and
    // "wtach"; "data", "t" and "h1" count as keys the game reads.
    EXPECT_EQ(p.unknownKeys(), (std::vector<std::string>{"--bogus", "sede", "wtach"}));
    for (std::string_view key : {"ai", "watch", "viewer", "d2", "arena", "noaudio"}) {
        EXPECT_TRUE(kst::isLaunchKey(key)) << key;
    }
    for (std::string_view key : {"inspct", "headles", "seed", ""}) {
        EXPECT_FALSE(kst::isLaunchKey(key)) << key;
    }
}

}  // namespace
