// The extras package the kit ships: a real mod package whose robots become
// fighters 11 to 14 through the mod file overlay, and the reader's refusals.
#include <gtest/gtest.h>

#include <memory>

#include "content/kit.h"
#include "core/error.h"
#include "core/log.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "data/zip_writer.h"
#include "formats/af.h"
#include "mods/package_overlay.h"

namespace kst {
namespace {

// Built on the first call and kept in a function-local static, so every test in this file reads
// the same kit without building it again.
const FileMap& kit() {
    static const FileMap files = buildKit();
    return files;
}

// Serves each kit file at kitPath(name), the same paths the game sees, so the mods/ index and
// package are found where loadBundledPackages looks for them.
std::unique_ptr<MemoryProvider> kitProvider() {
    auto p = std::make_unique<MemoryProvider>();
    for (const auto& [name, bytes] : kit()) p->add(kitPath(name), bytes);
    return p;
}

// Copies the characters as raw bytes with no terminator, e.g. "ab" gives {'a', 'b'}.
std::vector<uint8_t> text(std::string_view s) {
    return {s.begin(), s.end()};
}

// Entries go into the archive in the order given, so each case controls which member the reader
// meets first.
std::vector<uint8_t> zip(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    ZipWriter w;
    for (const auto& [name, bytes] : files) w.add(name, bytes);
    return w.finish();
}

// FIGHTR3.AF serves as a known-good fighter file whenever a package needs a valid fighter.af.
const std::vector<uint8_t>& someFighter() {
    return kit().at("FIGHTR3.AF");
}

TEST(BundledPackage, RobotsLoadAsFightersElevenToFourteen) {
    GameFiles files;
    files.addProvider(kitProvider());
    // Before the packages load, none of these ids exist, so the ones found afterwards can only
    // come from the mod overlay.
    for (int id = 11; id <= 14; ++id) EXPECT_FALSE(files.hasFighter(id));
    std::vector<LaidRobot> laid;
    // The return value counts the robots laid, and `laid` receives them in id order, which lets
    // the first and last entries be checked by index.
    EXPECT_EQ(loadBundledPackages(files, &laid), 4);
    ASSERT_EQ(laid.size(), 4u);
    EXPECT_EQ(laid[0].id, 11);
    EXPECT_EQ(laid[0].name, "KESTREL");
    EXPECT_EQ(laid[3].id, 14);
    for (int id = 11; id <= 14; ++id) {
        ASSERT_TRUE(files.hasFighter(id)) << id;
        // The file name is built from the id, e.g. 12 gives "FIGHTR12.AF"; the fighterId inside
        // must have been rewritten to that same id.
        AfFile af = parseAf(files.classicFile("FIGHTR" + std::to_string(id) + ".AF"));
        EXPECT_EQ(af.fighterId, id);
        EXPECT_TRUE(af.moves[11]);
        // The shared effects come from fighter 0 when the robot is completed.
        AfFile fighter0 = parseAf(kit().at("FIGHTR0.AF"));
        // The package's robots lack the shared effect moves until completeModRobot copies them
        // from fighter 0's file.
        completeModRobot(af, fighter0);
        for (int m : kSharedRobotMoves) EXPECT_TRUE(af.moves[m]) << id << " move " << m;
    }
}

TEST(BundledPackage, ThePackageAndItsIndexAgree) {
    ModPackage p = readModPackage(kit().at("mods/kestromr.extras.kstmod"));
    EXPECT_EQ(p.id, kExtrasModId);
    ASSERT_EQ(p.robots.size(), 4u);
    // The index is searched as plain text, so these checks depend on its exact spacing, such as a
    // single space after each colon.
    const std::string index(kit().at("mods/index.json").begin(), kit().at("mods/index.json").end());
    EXPECT_NE(index.find("\"file\": \"kestromr.extras.kstmod\""), std::string::npos);
    // The recorded byte count has to match the package as built, so any change to the package must
    // also change the index.
    EXPECT_NE(index.find("\"bytes\": " + std::to_string(kit().at("mods/kestromr.extras.kstmod").size())),
              std::string::npos);
    for (const PackageRobot& r : p.robots)
        EXPECT_NE(index.find("\"" + r.name + "\""), std::string::npos) << r.name;
}

TEST(BundledPackage, OtherPackagesTakeFreeIdsAndAManifestInATopFolderCounts) {
    // The manifest sits under "pack/" rather than at the archive root, and the robot name " bolt "
    // is trimmed and upper-cased to "BOLT" when it is read.
    const std::string manifest = R"({"format": 1, "id": "fan.pack", "robots": ["one", "two"]})";
    const std::string robot = R"({"name": " bolt "})";
    auto bytes = zip({{"pack/mod.json", text(manifest)},
                      {"pack/robots/one/robot.json", text(robot)},
                      {"pack/robots/one/fighter.af", someFighter()},
                      {"pack/robots/two/robot.json", text(robot)},
                      {"pack/robots/two/fighter.af", someFighter()}});
    ModPackage p = readModPackage(bytes);
    ASSERT_EQ(p.robots.size(), 2u);
    EXPECT_EQ(p.robots[0].name, "BOLT");
    GameFiles files;
    // Into an empty GameFiles the two robots take the first free ids, 24 and 25, in the order the
    // manifest lists them.
    auto laid = layPackageRobots(p, files);
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_EQ(laid[0].id, 24);
    EXPECT_EQ(laid[1].id, 25);
    EXPECT_EQ(parseAf(files.classicFile("FIGHTR25.AF")).fighterId, 25);

    // With one id left, the two-robot package is refused whole.
    GameFiles full;
    // Every id from kFirstModRobotId up to, but not including, kLastModRobotId is taken, which
    // leaves exactly one free id for a package that needs two.
    for (int id = kFirstModRobotId; id < kLastModRobotId; ++id)
        full.setModFile("FIGHTR" + std::to_string(id) + ".AF", someFighter());
    try {
        layPackageRobots(p, full);
        // Reached only if no error was thrown, which would mean the package was accepted.
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "There is no room for more mod robots: remove another mod.");
    }
    // Because the refusal is whole, the one free id is left unused rather than given to the first
    // robot.
    EXPECT_FALSE(full.hasModFile("FIGHTR63.AF"));
}

TEST(BundledPackage, DamagedOrWrongPackagesAreRefusedWithTheirReason) {
    const auto robotJson = text(R"({"name": "X"})");
    // The first 40 bytes of a valid fighter make a file that is cut short.
    std::vector<uint8_t> brokenFighter(someFighter().begin(), someFighter().begin() + 40);
    AfFile noIdle = parseAf(someFighter());
    // Dropping moves 11 and 10 leads to a message that names both missing animations at once.
    noIdle.moves[11].reset();
    noIdle.moves[10].reset();
    struct Case {
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // Each case pairs bytes with the exact message expected. The cases go from the archive itself,
    // through mod.json's format, id and robot list, to each robot's files, so a single fault is
    // placed at each stage.
    const std::vector<Case> cases{
        {text("not a zip at all, not even close"), "This is not a mod package: This is not a zip archive."},
        {zip({{"mod.json", text(R"({"format": 2, "id": "a", "robots": ["r"]})")}}),
         "This mod was made for a newer version of the game. Update the game to play it."},
        {zip({{"mod.json", text(R"({"format": 1, "id": "Bad Id", "robots": ["r"]})")}}),
         "mod.json: the id \"Bad Id\" may only have lower case letters, digits, '.', '-' and '_'."},
        {zip({{"mod.json", text(R"({"format": 1, "id": "a"})")}}),
         "This mod has no robots, arenas or pilots."},
        {zip({{"mod.json", text(R"({"format": 1, "id": "a", "robots": ["../x"]})")}}),
         "mod.json: \"robots\" must list folder names (lower case letters, digits, '-' and '_')."},
        {zip({{"mod.json", text(R"({"format": 1, "id": "a", "robots": ["r", "r"]})")}}),
         "mod.json: \"robots\" names a folder twice."},
        {zip({{"mod.json", text("{nope")}}), "mod.json is not valid JSON."},
        {zip({{"mod.json", text(R"({"format": 1, "id": "a", "robots": ["r"]})")},
              {"robots/r/robot.json", robotJson}}),
         "The mod has no robots/r/fighter.af."},
        {zip({{"mod.json", text(R"({"format": 1, "id": "a", "robots": ["r"]})")},
              {"robots/r/robot.json", robotJson},
              {"robots/r/fighter.af", brokenFighter}}),
         "robots/r/fighter.af is damaged."},
        {zip({{"mod.json", text(R"({"format": 1, "id": "a", "robots": ["r"]})")},
              {"robots/r/robot.json", robotJson},
              {"robots/r/fighter.af", writeAf(noIdle)}}),
         "robots/r/fighter.af has no walk, idle animations."},
    };
    // The comparison is by exact string, so any change to a message's wording has to be made here
    // too.
    for (const Case& c : cases) {
        try {
            readModPackage(c.bytes);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(BundledPackage, ABrokenBundledPackageIsLoggedAndSkipped) {
    auto p = std::make_unique<MemoryProvider>();
    // The three entries are an escaping path, an entry without an id and an unreadable package.
    // None of them stops the load: each one is skipped, and the count stays 0.
    p->add("mods/index.json",
           text(R"({"format": 1, "mods": [{"id": "x.y", "file": "../escape.kstmod"}, {"file": "no-id"},
                   {"id": "z", "file": "z.kstmod"}]})"));
    p->add("mods/z.kstmod", text("junk"));
    GameFiles files;
    files.addProvider(std::move(p));
    LogCapture log;
    EXPECT_EQ(loadBundledPackages(files), 0);
    // The log line is prefixed "[mods] " and the entry's id; the "../" path is reported as missing
    // rather than read.
    EXPECT_NE(log.text().find("[mods] x.y: ../escape.kstmod is not there"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("[mods] z: This is not a mod package"), std::string::npos) << log.text();
}

// The truncated fighter.af is not rejected while the package loads: both robots get ids, and the
// damage shows only when the file is read.
TEST(BundledPackage, ABundledRobotIsCheckedWhenFirstAskedFor) {
    auto p = std::make_unique<MemoryProvider>();
    p->add("mods/index.json", text(R"({"format": 1, "mods": [{"id": "fan.pack", "file": "fan.kstmod"}]})"));
    p->add("mods/fan.kstmod",
           zip({{"mod.json", text(R"({"format": 1, "id": "fan.pack", "robots": ["good", "bad"]})")},
                {"robots/good/robot.json", text(R"({"name": "Good"})")},
                {"robots/good/fighter.af", someFighter()},
                {"robots/bad/robot.json", text(R"({"name": "Bad"})")},
                {"robots/bad/fighter.af",
                 std::vector<uint8_t>(someFighter().begin(), someFighter().begin() + 40)}}));
    GameFiles files;
    files.addProvider(std::move(p));
    // Two robots are counted even though one of them is damaged, so validation of each fighter
    // waits until its file is first read.
    EXPECT_EQ(loadBundledPackages(files), 2);
    EXPECT_TRUE(files.hasFighter(24));
    EXPECT_TRUE(files.hasFighter(25));
    EXPECT_EQ(parseAf(files.classicFile("FIGHTR24.AF")).fighterId, 24);
    // Asked twice: the second read must fail with the same message, so a failure is neither cached
    // as success nor dropped.
    for (int i = 0; i < 2; ++i) {
        try {
            files.modFile("FIGHTR25.AF");
            ADD_FAILURE();
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Could not load FIGHTR25.AF (robots/bad/fighter.af is damaged.)");
        }
    }
}

}  // namespace
}  // namespace kst
