// The boot's reading of the launch parameters: the first scene, the first-run
// setup gate, the fight and mod-test choices by id or name, and the defaults
// (with a log line) for what names nothing.
#include "modes/launch_plan.h"

#include <gtest/gtest.h>

#include "core/launch_params.h"
#include "core/log.h"

namespace kst {
namespace {

LaunchCatalog catalog() {
    LaunchCatalog c;
    c.robots = {{0, "Alpha"}, {3, "Gamma"}, {5, "Epsilon"}, {11, "Kitbot"}};
    c.arenas = {{0, "Stadium"}, {2, "Desert"}, {31, ""}};
    for (int id = 0; id <= 10; ++id) c.pilots.push_back({id, "Pilot " + std::string(1, char('A' + id))});
    return c;
}

LaunchPlan plan(const std::vector<std::string>& words, SceneId plainStart = SceneId::MENU) {
    return planLaunch(LaunchParams::parse(words), catalog(), plainStart);
}

std::string joined(const std::vector<std::string>& words) {
    std::string s;
    for (const auto& w : words) s += w + " ";
    return s;
}

TEST(LaunchPlan, FirstSceneAndFirstRunSetup) {
    const struct {
        std::vector<std::string> words;
        SceneId first;
        bool setup;
        bool training;
        std::string log;
    } cases[] = {
        {{}, SceneId::MENU, true, false, ""},
        {{"scene=melee"}, SceneId::MELEE, false, false, ""},
        {{"scene=nowhere"}, SceneId::MENU, false, false, "No scene is named nowhere"},
        {{"credits"}, SceneId::CREDITS, false, false, ""},
        {{"scene=vs", "credits"}, SceneId::CREDITS, false, false, ""},
        {{"training"}, SceneId::MENU, false, true, "training lab is not there yet"},
        {{"nosetup"}, SceneId::MENU, false, false, ""},
        {{"fight=40"}, arenaSceneId(31), false, false, ""},
        {{"fight=abc"}, SceneId::ARENA0, false, false, ""},
        {{"fight"}, SceneId::ARENA0, false, false, ""},
        {{"scene=melee", "fight=3"}, SceneId::ARENA3, false, false, ""},
        // A mod test alone sets the mode but goes nowhere, and does not skip the setup.
        {{"modtest"}, SceneId::MENU, true, false, ""},
        {{"noaudio", "nopause", "viewer", "lang=de"}, SceneId::MENU, true, false, ""},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const LaunchPlan p = plan(c.words);
        EXPECT_EQ(p.firstScene, c.first) << joined(c.words);
        EXPECT_EQ(p.setupMayRun, c.setup) << joined(c.words);
        EXPECT_EQ(p.trainingLab, c.training) << joined(c.words);
        EXPECT_EQ(p.players.has_value(), c.first >= SceneId::ARENA0) << joined(c.words);
        if (c.log.empty()) {
            EXPECT_TRUE(log.text().empty()) << joined(c.words) << log.text();
        } else {
            EXPECT_TRUE(log.contains(c.log)) << joined(c.words) << log.text();
        }
    }
    EXPECT_EQ(plan({}, SceneId::INTRO).firstScene, SceneId::INTRO);
    EXPECT_EQ(plan({"scene=Menu"}, SceneId::INTRO).firstScene, SceneId::MENU);
}

TEST(LaunchPlan, SwitchesTheBootApplies) {
    const LaunchPlan none = plan({});
    EXPECT_FALSE(none.noAudio || none.noPause || none.viewer || none.modTest || none.language);
    EXPECT_TRUE(none.modTestError.empty());
    const LaunchPlan all = plan({"noaudio", "nopause", "viewer", "lang=pt-BR", "modtest"});
    EXPECT_TRUE(all.noAudio && all.noPause && all.viewer && all.modTest);
    EXPECT_EQ(all.language, "pt-BR");
    // Until mods can be tested, every test start says why it did not start.
    EXPECT_EQ(all.modTestError, "There is no mod to test.");
}

TEST(LaunchPlan, FightChoicesByIdOrName) {
    const struct {
        std::vector<std::string> words;
        std::array<int, 2> pilots, robots;
        std::string log;
    } cases[] = {
        {{"fight=2"}, {0, 1}, {0, 5}, ""},
        {{"fight=2", "p1=4", "p2=pilot d", "h1=11", "h2=GAMMA"}, {4, 3}, {11, 3}, ""},
        {{"fight=2", "p1=4", "p2=4"}, {4, 4}, {0, 5}, ""},
        {{"fight=2", "h1=7"}, {0, 1}, {0, 5}, "h1=7 names no robot; robot 0 instead"},
        {{"fight=2", "h2=-1"}, {0, 1}, {0, 5}, "h2=-1 names no robot; robot 5 instead"},
        {{"fight=2", "p1=11"}, {0, 1}, {0, 5}, "p1=11 names no pilot; pilot 0 instead"},
        {{"fight=2", "p2=zed"}, {0, 1}, {0, 5}, "p2=zed names no pilot; pilot 1 instead"},
        {{"fight=2", "h1="}, {0, 1}, {0, 5}, "h1= names no robot"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const LaunchPlan p = plan(c.words);
        ASSERT_TRUE(p.players) << joined(c.words);
        EXPECT_EQ(p.players->pilot, c.pilots) << joined(c.words);
        EXPECT_EQ(p.players->robot, c.robots) << joined(c.words);
        EXPECT_EQ(p.players->arena, 2) << joined(c.words);
        if (c.log.empty()) {
            EXPECT_TRUE(log.text().empty()) << joined(c.words) << log.text();
        } else {
            EXPECT_TRUE(log.contains(c.log)) << joined(c.words) << log.text();
        }
    }
    const LaunchPlan watched = plan({"fight=1", "watch", "d2=4"});
    EXPECT_TRUE(watched.players->ai && watched.players->watch);
    EXPECT_EQ(watched.players->difficulty, (std::array<int, 2>{2, 4}));
}

TEST(LaunchPlan, ModTestStartsWhatTAsks) {
    const struct {
        std::vector<std::string> words;
        SceneId first;
        bool watch;
        bool training;
    } cases[] = {
        {{"modtest", "h1=3"}, SceneId::ARENA0, false, false},
        {{"modtest", "h1=3", "t=fight"}, SceneId::ARENA0, false, false},
        {{"modtest", "h1=3", "t=select"}, SceneId::MELEE, false, false},
        {{"modtest", "h1=3", "t=vs"}, SceneId::VS, false, false},
        {{"modtest", "h1=3", "t=ending"}, SceneId::END1, false, false},
        {{"modtest", "h1=3", "t=watch"}, SceneId::ARENA0, true, false},
        {{"modtest", "h1=3", "watch"}, SceneId::ARENA0, true, false},
        {{"modtest", "h1=3", "t=training"}, SceneId::MENU, false, true},
        {{"modtest", "h1=3", "arena=desert"}, SceneId::ARENA2, false, false},
        {{"modtest", "h1=3", "arena=31", "t=WATCH"}, arenaSceneId(31), true, false},
        {{"modtest", "h1=3", "arena=40"}, SceneId::ARENA0, false, false},
    };
    for (const auto& c : cases) {
        LogCapture quiet;
        const LaunchPlan p = plan(c.words);
        EXPECT_TRUE(p.modTest);
        EXPECT_EQ(p.firstScene, c.first) << joined(c.words);
        EXPECT_EQ(p.trainingLab, c.training) << joined(c.words);
        ASSERT_TRUE(p.players) << joined(c.words);
        EXPECT_TRUE(p.players->ai) << joined(c.words);
        EXPECT_EQ(p.players->watch, c.watch) << joined(c.words);
        EXPECT_EQ(p.players->robot[0], 3) << joined(c.words);
    }
}

TEST(LaunchPlan, ModTestSecondPilotDiffersFromTheFirst) {
    const struct {
        std::vector<std::string> words;
        std::array<int, 2> pilots;
    } cases[] = {
        {{}, {0, 3}},
        {{"p1=3"}, {3, 4}},
        {{"p1=3", "p2=3"}, {3, 4}},
        {{"p1=2", "p2=2"}, {2, 3}},
        {{"p2=5"}, {0, 5}},
        {{"p1=pilot e", "p2=PILOT E"}, {4, 3}},
        {{"p1=3", "p2=nobody"}, {3, 4}},
        {{"p1=nobody"}, {0, 3}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words{"modtest", "h1=0"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        LogCapture quiet;
        const LaunchPlan p = plan(words);
        ASSERT_TRUE(p.players);
        EXPECT_EQ(p.players->pilot, c.pilots) << joined(words);
    }
}

TEST(LaunchPlan, ModTestReferencesThatNameNothingTakeTheDefaults) {
    LogCapture log;
    const LaunchPlan p = plan({"modtest", "h1=mod:kestrel", "h2=99", "arena=nowhere"});
    ASSERT_TRUE(p.players);
    EXPECT_EQ(p.players->robot, (std::array<int, 2>{0, 5}));
    EXPECT_EQ(p.players->arena, 0);
    EXPECT_TRUE(log.contains("h1=mod:kestrel names no robot; robot 0 instead")) << log.text();
    EXPECT_TRUE(log.contains("h2=99 names no robot; robot 5 instead")) << log.text();
    EXPECT_TRUE(log.contains("arena=nowhere names no arena; arena 0 instead")) << log.text();
}

}  // namespace
}  // namespace kst

#include "data/game_files.h"
#include "data/memory_provider.h"
#include "modes/launch_catalog.h"
#include "text/classic_strings.h"
#include "text/text_context.h"

namespace kst {
namespace {

TEST(LaunchCatalog, WhatTheFilesHoldWithTheStringTableNames) {
    GameFiles files;
    auto provider = std::make_unique<MemoryProvider>();
    provider->add("gamedata/FIGHTR3.AF", {1});  // served, not in a manifest
    files.addProvider(std::move(provider));
    files.put("FIGHTR0.AF", {1});
    files.setModFile("FIGHTR11.AF", {1});
    files.put("FIGHTR15.AF", {1});  // beyond the robots a fight can name
    files.put("ARENA2.BK", {1});
    files.setModFile("ARENA12.BK", {1});
    TextContext text([](const std::string&, FetchDone done) { done(std::nullopt); });
    ClassicStringSources sources;
    sources.english.resize(kArenaDescriptionBase + 10);
    sources.english[kRobotNameBase + 3] = "Gamma";
    sources.english[kPilotNameBase + 2] = "Pilot C";
    sources.english[kArenaNameBase + 2] = "Desert";
    sources.english[kArenaDescriptionBase + 2] = "A description, not a name";
    text.setClassicStrings(sources);

    const LaunchCatalog c = launchCatalogFrom(files, text);
    ASSERT_EQ(c.robots.size(), 3u);
    EXPECT_EQ(c.robots[0].id, 0);
    EXPECT_EQ(c.robots[1].id, 3);
    EXPECT_EQ(c.robots[1].name, "Gamma");
    EXPECT_EQ(c.robots[2].id, 11);
    ASSERT_EQ(c.arenas.size(), 2u);
    EXPECT_EQ(c.arenas[0].id, 2);
    EXPECT_EQ(c.arenas[0].name, "Desert");
    EXPECT_EQ(c.arenas[1].id, 12);
    EXPECT_EQ(c.arenas[1].name, "");
    ASSERT_EQ(c.pilots.size(), 11u);
    EXPECT_EQ(c.pilots[2].name, "Pilot C");
}

}  // namespace
}  // namespace kst
