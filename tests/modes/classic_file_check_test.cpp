// The import's check of classic files with the game's own readers, and the
// import command that keeps only what they read.
#include "modes/classic_file_check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "content/fonts_kit.h"
#include "content/kit.h"
#include "content/music_kit.h"
#include "data/import_command.h"
#include "data/object_store.h"
#include "formats/af.h"
#include "formats/bk.h"
#include "tests/data/temp_dir.h"
#include "tests/formats/fixtures.h"

namespace kst {
namespace {

std::vector<uint8_t> junk() {
    std::vector<uint8_t> bytes(22);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0x5c + 37 * i);
    return bytes;
}

struct GoodFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

const std::vector<GoodFile>& goodFiles() {
    static const std::vector<GoodFile> files{
        {"FIGHTR0.AF", writeAf(fixtures::smallAf())},
        {"MAIN.BK", writeBk(fixtures::smallBk())},
        {"SOUNDS.DAT", buildSoundsFile()},
        {"ENGLISH.DAT", buildStringsFile()},
        {"GERMAN.DAT", buildStringsFile()},
        {"ARENA2.PSM", kit::kitModuleFile(0)},
        {"ALTPALS.DAT", buildAltPalsFile()},
        {"CHARSMAL.DAT", kit::kitSmallFont().write()},
        {"GRAPHCHR.DAT", kit::kitBigFont().write()},
    };
    return files;
}

TEST(ClassicFileCheck, EachFileGoesThroughItsOwnReader) {
    const ClassicFileChecker checker;
    for (const auto& file : goodFiles()) {
        SCOPED_TRACE(file.name);
        EXPECT_NO_THROW(checker.check(file.name, file.bytes));
        EXPECT_THROW(checker.check(file.name, junk()), Error);
    }
    // A fighter's bytes under a scene's name are refused: the name picks the reader.
    EXPECT_THROW(checker.check("ARENA0.BK", goodFiles()[0].bytes), Error);
    // Tournaments and pilot pictures have no reader in the game yet.
    EXPECT_NO_THROW(checker.check("NORTHAM.TRN", junk()));
    EXPECT_NO_THROW(checker.check("PLAYERS.PIC", junk()));
}

struct Run {
    int code;
    std::string out, err;
};

Run importCommand(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = runImportCommand(args, ClassicFileChecker{}, out, err);
    return {code, out.str(), err.str()};
}

TEST(ClassicFileCheck, ImportRefusesJunkUnderClassicNames) {
    datatest::TempDir dir;
    for (const auto& file : goodFiles()) dir.write("kst/" + file.name, file.bytes);
    dir.write("junk/FIGHTR0.AF", junk());
    dir.write("junk/MAIN.BK", junk());
    dir.write("junk/SOUNDS.DAT", goodFiles()[2].bytes);
    dir.write("junk/ENGLISH.DAT", goodFiles()[3].bytes);
    auto db = (dir.path() / "kestromr.db").string();

    auto refused = importCommand({"--db", db, (dir.path() / "junk").string()});
    EXPECT_EQ(refused.code, 1);
    // Each refused file is named with its reader's message.
    std::string fighterError, sceneError;
    try {
        parseAf(junk());
    } catch (const Error& e) {
        fighterError = e.what();
    }
    try {
        parseBk(junk());
    } catch (const Error& e) {
        sceneError = e.what();
    }
    EXPECT_EQ(refused.err, "Not imported: FIGHTR0.AF: " + fighterError + "\nNot imported: MAIN.BK: " +
                               sceneError + "\nSome game files are missing: FIGHTR0.AF, MAIN.BK.\n");
    EXPECT_EQ(refused.out.find("Ready!"), std::string::npos);
    EXPECT_EQ(ObjectStore(db).readGameData(), FileMap{});

    // Good files beside junk under an optional name: the junk is named and left out.
    dir.write("kst/ARENA3.BK", junk());
    auto imported = importCommand({"--db", db, (dir.path() / "kst").string()});
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_TRUE(imported.err.starts_with("Not imported: ARENA3.BK: ")) << imported.err;
    auto stored = ObjectStore(db).readGameData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), goodFiles().size());
    EXPECT_FALSE(stored->contains("ARENA3.BK"));
    EXPECT_EQ(stored->at("ENGLISH.DAT"), goodFiles()[3].bytes);
}

}  // namespace
}  // namespace kst
