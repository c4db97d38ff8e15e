/*
 * Tests of how settings texts are read, mended, migrated, merged and written. readSettingsText
 * turns any stored text, or none, into a full record, and reports whether anything was damaged and
 * which paths were mended. storedCases pairs texts with the values their records must hold, looked
 * up by JSON pointer. mergeSettingsText applies another window's text onto a live Settings field
 * by field, and Settings itself clamps and checks each change. The last test compares the texts
 * Settings writes with seed files in the source tree, and rewrites those files when an environment
 * variable asks for it.
 */
#include "modes/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "modes/settings_load.h"

using namespace kst;
using nlohmann::json;

namespace {

// A stored text and what its record must hold, by JSON pointer.
struct StoredCase {
    const char* name;
    // nullopt stands for no stored record at all, which is not the same as an empty text.
    std::optional<std::string> text;
    // Pairs of JSON pointer and expected value; a null value also passes when the pointer is
    // absent from the record.
    std::vector<std::pair<const char*, json>> expect;
    // Whether reading must report damage; the migration cases leave it false.
    bool damaged = false;
};

std::string modernBindingsText(int player) {
    // Every action but special and the finishers, as records of before the special button held them.
    json bindings = json::object();
    KeyBindings modern = defaultKeyBindings(KeyLayout::modern, player);
    // The loop stops at special's index, so only the actions that come before it in the
    // enumeration are written.
    for (int a = 0; a < static_cast<int>(KeyAction::special); ++a)
        bindings[std::string(kKeyActionNames[a])] = modern.keys[a];
    return bindings.dump();
}

// Builds a revision 6 record whose training tape has the given number of ticks, each frame a
// one-element array of the same bits; tapeText(2, 72) gives frames [[72],[72]] with facing 1.
std::string tapeText(int ticks, int bits) {
    json frames = json::array();
    for (int i = 0; i < ticks; ++i) frames.push_back({bits});
    return json{{"training", {{"tape", {{"frames", frames}, {"facing", 1}}}}}, {"revision", 6}}.dump();
}

const std::vector<StoredCase>& storedCases() {
    // Static, so the cases are built once on the first call; some texts come from the helpers
    // above. In the clamp case, soundVol 99 becomes 10 and musicVol -4 becomes 0, jumpHeight 97
    // steps down to 95 and blockDamage 33 up to 35, and the largest 64-bit number for the opponent
    // ends at 63. The cut tape keeps index 899 and drops 900, so with kTapeTicks + 5 frames only
    // the first 900 survive.
    static const std::vector<StoredCase> cases{
        {"absent",
         std::nullopt,
         {{"/sound/soundVol", 7}, {"/revision", 6}, {"/keys/p1/punch", {"Enter", "NumpadEnter", "Numpad0"}}}},
        {"garbage", "{\"sound\": {\"soundVol\": 3", {{"/sound/soundVol", 7}, {"/language", "auto"}}, true},
        {"not an object", "[1, 2, 3]", {{"/sound/soundVol", 7}}, true},
        {"empty object", "{}", {{"/sound/soundVol", 7}, {"/revision", 6}}},
        {"unknown keys are dropped",
         R"({"revision":6,"video":{"vector":true},"extra":{"a":1},"sound":{"soundVol":3}})",
         {{"/sound/soundVol", 3}, {"/video/graphics", "remastered"}}},
        {"wrong types take the default",
         R"({"revision":6,"video":{"bloom":"yes","graphics":1},"sound":{"soundVol":"3"},"lan":{"name":7},
            "keys":{"rumble":0,"p1":"KeyW"},"training":{"trialsDone":"all","tape":5}})",
         {{"/video/bloom", true},
          {"/video/graphics", "remastered"},
          {"/sound/soundVol", 7},
          {"/lan/name", ""},
          {"/keys/rumble", true},
          {"/keys/p1/jumpUp", {"ArrowUp", "Numpad8"}},
          {"/training/trialsDone", json::array()},
          {"/training/tape", nullptr}},
         true},
        {"a group of another type",
         R"({"revision":6,"sound":5,"video":{"bloom":false}})",
         {{"/sound/soundVol", 7}, {"/video/bloom", false}},
         true},
        {"numbers are clamped, percentages to their steps",
         R"({"revision":6,"sound":{"soundVol":99,"musicVol":-4},"gameplay":{"speed":1e300},
            "advanced":{"throwRange":50,"jumpHeight":97,"vitality":1000,"blockDamage":33},
            "keys":{"gamepad1":-7},"training":{"opponent":18446744073709551615}})",
         {{"/sound/soundVol", 10},
          {"/sound/musicVol", 0},
          {"/gameplay/speed", 10},
          {"/advanced/throwRange", 60},
          {"/advanced/jumpHeight", 95},
          {"/advanced/vitality", 400},
          {"/advanced/blockDamage", 35},
          {"/keys/gamepad1", -1},
          {"/training/opponent", 63}},
         true},
        {"a fraction is rounded",
         R"({"revision":6,"sound":{"soundVol":6.5}})",
         {{"/sound/soundVol", 7}},
         true},
        {"a whole number written with a point is whole",
         R"({"revision":6,"sound":{"soundVol":3.0}})",
         {{"/sound/soundVol", 3}}},
        {"unknown choices take the default",
         R"({"revision":6,"video":{"classicFilter":"blur"},"keys":{"touch":"maybe"},"language":"xx","sound":{"announcer":"robot"}})",
         {{"/video/classicFilter", "sharp"},
          {"/keys/touch", "auto"},
          {"/language", "auto"},
          {"/sound/announcer", "male"}},
         true},
        {"key codes that are not texts are dropped",
         R"({"revision":6,"keys":{"p1":{"punch":["Enter",5,null,"KeyF"],"nonsense":[1]},"p2":{"kick":"ShiftLeft"}}})",
         {{"/keys/p1/punch", {"Enter", "KeyF"}},
          {"/keys/p1/kick", {"ShiftRight", "NumpadDecimal", "NumpadAdd"}},
          {"/keys/p2/kick", {"ShiftLeft", "KeyG"}}},
         true},
        {"finished trials keep their texts",
         R"({"revision":6,"training":{"trialsDone":["3:1",4,"5:0"]}})",
         {{"/training/trialsDone", {"3:1", "5:0"}}},
         true},
        {"a tape is kept",
         tapeText(2, 72),
         {{"/training/tape/frames", {{72}, {72}}}, {"/training/tape/facing", 1}}},
        {"a tape with bits out of range is dropped", tapeText(2, 256), {{"/training/tape", nullptr}}, true},
        {"a tape longer than a recording is cut",
         tapeText(kTapeTicks + 5, 1),
         {{"/training/tape/frames/899", {1}}, {"/training/tape/frames/900", nullptr}},
         true},

        // Migrations of older records.
        {"revision 5 German",
         R"({"revision":5,"language":"GERMAN.DAT"})",
         {{"/language", "de"}, {"/revision", 6}}},
        {"revision 5 French", R"({"revision":5,"language":"fr"})", {{"/language", "auto"}}},
        {"revision 6 French", R"({"revision":6,"language":"fr"})", {{"/language", "fr"}}},
        {"no revision counts as 0",
         R"({"video":{"hdFont":"smooth"},"language":"de"})",
         {{"/video/hdFont", "type"}, {"/language", "auto"}, {"/revision", 6}}},
        {"revision 2 smooth text",
         R"({"revision":2,"video":{"hdFont":"smooth"}})",
         {{"/video/hdFont", "type"}}},
        {"revision 3 smooth text",
         R"({"revision":3,"video":{"hdFont":"smooth"}})",
         {{"/video/hdFont", "smooth"}}},
        {"a newer revision",
         R"({"revision":9,"sound":{"soundVol":2}})",
         {{"/sound/soundVol", 2}, {"/revision", 6}}},
        {"the announcer was a switch: off",
         R"({"revision":6,"sound":{"announcer":false}})",
         {{"/sound/announcer", "off"}}},
        {"the announcer was a switch: on",
         R"({"revision":6,"sound":{"announcer":true}})",
         {{"/sound/announcer", "male"}}},
        {"no special keys: player 2 punches with H",
         R"({"revision":4,"keys":{"p1":{"punch":["Enter"]},"p2":{"punch":["KeyH"]}}})",
         {{"/keys/p1/special", {"Slash", "NumpadSubtract"}},
          {"/keys/p2/special", json::array()},
          {"/keys/p1/scrap", {"Comma"}},
          {"/keys/p2/scrap", {"KeyR"}}}},
        {"no special or finisher keys in the modern layout",
         R"({"revision":4,"keys":{"layout":"modern","p1":)" + modernBindingsText(0) + R"(,"p2":)" +
             modernBindingsText(1) + "}}",
         {{"/keys/p1/special", {"KeyL", "KeyH"}},
          {"/keys/p2/special", {"Slash", "Numpad3"}},
          {"/keys/p1/fireIce", {"KeyO", "KeyY"}},
          {"/keys/p2/destruction", {"Quote", "Numpad5"}},
          {"/keys/p1/jumpRight", json::array()}}},
        {"finisher keys without keys already used",
         R"({"revision":4,"keys":{"p1":{"special":["Comma"],"kick":["Period"]}}})",
         {{"/keys/p1/special", {"Comma"}},
          {"/keys/p1/scrap", json::array()},
          {"/keys/p1/destruction", json::array()},
          {"/keys/p1/fireIce", {"Semicolon"}}}},
        {"special keys kept when player 1 has them",
         R"({"revision":4,"keys":{"p1":{"special":["KeyP"],"scrap":[]},"p2":{"special":[]}}})",
         {{"/keys/p1/special", {"KeyP"}},
          {"/keys/p2/special", json::array()},
          {"/keys/p1/scrap", json::array()}}},
    };
    return cases;
}

}  // namespace

TEST(SettingsLoad, StoredTextsBecomeValidRecords) {
    for (const StoredCase& c : storedCases()) {
        SCOPED_TRACE(c.name);
        // A damage mismatch prints the list of mended paths, showing which field tipped it.
        SettingsReading reading = readSettingsText(c.text);
        EXPECT_EQ(reading.damaged, c.damaged) << ::testing::PrintToString(reading.mended);
        // present depends only on whether a text was given, even for garbage or a text that is not
        // an object.
        EXPECT_EQ(reading.stored.present, c.text.has_value());
        const json& record = reading.settings.record();
        for (const auto& [pointer, value] : c.expect) {
            json::json_pointer at(pointer);
            // A null expectation means the key is absent or null: an absent key is skipped here,
            // and a present one is compared to null below.
            if (value.is_null() && !record.contains(at)) continue;
            // A missing pointer yields the sentinel text, so an absent key fails against any real
            // expected value.
            EXPECT_EQ(record.value(at, json("(missing)")), value) << pointer;
        }
        // Whatever was stored, the record reads back as itself.
        SettingsReading again = readSettingsText(reading.settings.toText());
        // Reading the written text back must find nothing to mend and give an equal Settings, so
        // each mended record is stable under a second read.
        EXPECT_FALSE(again.damaged) << ::testing::PrintToString(again.mended);
        EXPECT_EQ(again.settings, reading.settings);
        // The unknown keys from the dropped-keys case must be gone from every record.
        EXPECT_FALSE(record.contains("extra"));
        // record is const, so this lookup needs a video group to exist in every record.
        EXPECT_FALSE(record["video"].contains("vector"));
    }
}

TEST(SettingsLoad, WhatWasMendedIsNamed) {
    auto mended = [](const char* text) { return readSettingsText(text).mended; };
    // A parse failure is named as JSON alone.
    EXPECT_EQ(mended("{oops"), std::vector<std::string>{"JSON"});
    // soundVol 99 and a keys group that is a number are named in the order found; announcer false
    // is converted rather than mended, so it is not listed.
    EXPECT_EQ(mended(R"({"revision":6,"sound":{"soundVol":99,"announcer":false},"keys":7})"),
              (std::vector<std::string>{"sound.soundVol", "keys"}));
}

TEST(SettingsLoad, OldExtrasSwitchesAndRevisionStayReadable) {
    SettingsReading reading =
        readSettingsText(R"({"revision":4,"gameplay":{"extraRobots":true,"extraArenas":"yes","speed":3}})");
    // stored keeps what the text held before migration: revision 4 and the old extras switches.
    EXPECT_EQ(reading.stored.revision, 4);
    EXPECT_TRUE(reading.stored.extraRobots);
    // The text "yes" is not taken as a true switch, and it is not counted as damage.
    EXPECT_FALSE(reading.stored.extraArenas);
    EXPECT_FALSE(reading.damaged);
    // The extras switches are read into stored but left out of the record.
    EXPECT_FALSE(reading.settings.record()["gameplay"].contains("extraRobots"));
    EXPECT_EQ(reading.settings.number("gameplay.speed"), 3);
    EXPECT_EQ(reading.settings.number("revision"), kSettingsRevision);

    // A missing revision, and below one written as a text, both read as 0.
    EXPECT_EQ(readSettingsText(R"({"gameplay":{"extraArenas":true}})").stored.revision, 0);
    EXPECT_TRUE(readSettingsText(R"({"gameplay":{"extraArenas":true}})").stored.extraArenas);
    EXPECT_EQ(readSettingsText(R"({"revision":"5"})").stored.revision, 0);
}

TEST(SettingsMerge, AnotherWindowsTextMergesFieldByField) {
    Settings live;
    live.setNumber("sound.soundVol", 3);
    live.setFlag("setupDone", true);
    // The live record gets its own changes first, so the test can see the merge leave them alone.
    KeyBindings p1 = live.bindings(0);
    p1[KeyAction::punch] = {"KeyP"};
    live.setBindings(0, p1);

    SettingsMerge merged =
        mergeSettingsText(live, R"({"sound":{"musicVol":2},"keys":{"p1":{"kick":["KeyK"]}}})");
    EXPECT_TRUE(merged.applied);
    EXPECT_FALSE(merged.damaged);
    EXPECT_EQ(live.number("sound.musicVol"), 2);
    EXPECT_EQ(live.number("sound.soundVol"), 3);
    EXPECT_TRUE(live.flag("setupDone"));
    // Bindings merge per action: punch keeps the live KeyP while kick takes the incoming KeyK.
    EXPECT_EQ(live.bindings(0)[KeyAction::punch], std::vector<std::string>{"KeyP"});
    EXPECT_EQ(live.bindings(0)[KeyAction::kick], std::vector<std::string>{"KeyK"});

    // Bad values are mended as in loading; there are no migrations here.
    merged =
        mergeSettingsText(live, R"({"sound":{"soundVol":99,"announcer":false},"language":"GERMAN.DAT"})");
    EXPECT_TRUE(merged.applied);
    EXPECT_TRUE(merged.damaged);
    EXPECT_EQ(live.number("sound.soundVol"), 10);
    // announcer false becomes male here, whereas loading migrates it to off.
    EXPECT_EQ(live.text("sound.announcer"), "male");
    // Without the revision 5 migration, GERMAN.DAT is just an unknown choice, so it falls back to
    // auto.
    EXPECT_EQ(live.text("language"), "auto");

    // An older text does not make the live record older: saved, it would be migrated again.
    live.setText("language", "fr");
    merged = mergeSettingsText(live, R"({"revision":2,"video":{"hdFont":"smooth"}})");
    EXPECT_EQ(live.number("revision"), kSettingsRevision);
    // The merged record must read back unchanged, so nothing would be migrated when it is saved.
    EXPECT_EQ(readSettingsText(live.toText()).settings, live);

    const Settings before = live;
    // None of these three is a settings object, so nothing is applied and live is compared whole
    // against the copy.
    for (const char* text : {"{\"sound\":", "null", "\"text\""}) {
        merged = mergeSettingsText(live, text);
        EXPECT_FALSE(merged.applied) << text;
        EXPECT_TRUE(merged.damaged) << text;
        EXPECT_EQ(live, before) << text;
    }
}

TEST(Settings, ChangesAreHeldToTheTable) {
    Settings s;
    EXPECT_EQ(s.text("video.graphics"), "remastered");
    EXPECT_EQ(s.number("keys.gamepad2"), -1);
    // With no layout changed, the second player's bindings are the classic defaults.
    EXPECT_EQ(s.bindings(1), defaultKeyBindings(KeyLayout::classic, 1));
    s.setNumber("advanced.vitality", 131);
    // 131 lies between the allowed values and is stored as 140.
    EXPECT_EQ(s.number("advanced.vitality"), 140);
    s.setNumber("advanced.jumpHeight", 10);
    // 10 is below the lowest jumpHeight and is raised to 80.
    EXPECT_EQ(s.number("advanced.jumpHeight"), 80);
    s.setText("video.classicFilter", "crt");
    EXPECT_EQ(s.text("video.classicFilter"), "crt");
    s.setText("video.classicFilter", "blur");
    // An unknown choice does not keep the earlier crt; it resets to the default sharp.
    EXPECT_EQ(s.text("video.classicFilter"), "sharp");
    s.setText("lan.name", "Pilot \xff");
    // A broken text typed by the player still saves.
    EXPECT_FALSE(readSettingsText(s.toText()).damaged);
    // A tape is an object with frames and facing, and a frame may hold more than one number.
    s.setTape({{"frames", {{8, 2}}}, {"facing", -1}});
    EXPECT_EQ(s.tape()["frames"][0][1], 2);
    s.setTape("tape");
    // A value that is not a tape object clears the tape to null.
    EXPECT_TRUE(s.tape().is_null());
}

// The fuzz harness starts from texts this writer makes; run with
// KESTROM_WRITE_SEEDS=1 to write them anew.
TEST(Settings, FuzzSeedsAreCurrent) {
    Settings changed;
    changed.setNumber("sound.soundVol", 2);
    // A tape with a two-number frame, next to a volume that differs from the default.
    changed.setTape({{"frames", {{8}, {72, 4}}}, {"facing", 1}});
    // Four seeds: the defaults, a changed record, an old revision 2 text that needs several
    // migrations, and a text that needs mending.
    const std::vector<std::pair<std::string, std::string>> seeds{
        {"defaults.json", Settings().toText()},
        {"changed.json", changed.toText()},
        {"old_revision.json",
         R"({"revision":2,"language":"GERMAN.DAT","video":{"hdFont":"smooth"},)"
         R"("sound":{"announcer":false},"gameplay":{"extraRobots":true},)"
         R"("keys":{"layout":"modern","p1":{"punch":["KeyJ"]},"p2":{"punch":["KeyH"]}}})"},
        {"mended.json", R"({"revision":6,"sound":{"soundVol":99},"keys":{"p1":{"kick":[1,"KeyK"]}}})"},
    };
    // The seeds live in the source tree under fuzz/corpus/settings.
    const auto dir = std::filesystem::path(KESTROM_SOURCE_DIR) / "fuzz" / "corpus" / "settings";
    const char* write = std::getenv("KESTROM_WRITE_SEEDS");
    for (const auto& [file, text] : seeds) {
        // Only the exact value 1 writes the files; any other value just checks them.
        if (write && std::string(write) == "1") {
            std::filesystem::create_directories(dir);
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the read below.
            std::ofstream(dir / file, std::ios::binary) << text;
        }
        std::ifstream in(dir / file, std::ios::binary);
        // Without the variable, a seed that differs from what the code writes now fails the test
        // and names the file.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << file;
    }
}
