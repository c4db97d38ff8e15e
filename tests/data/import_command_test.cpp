/*
 * Runs runImportCommand with a JunkChecker and captured streams. It checks the exit code, the
 * messages and what ends up in the ObjectStore. An installer import saves four files. A folder
 * import saves the good files and names a refused optional one on stderr with exit code 0. Usage
 * errors give 2 and failed imports give 1, and each leaves the earlier stored import as it was.
 */
#include "data/import_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/log.h"
#include "data/object_store.h"
#include "junk_checker.h"
#include "temp_dir.h"
#include "zip_fixtures.h"

using namespace kst;
using namespace kst::datatest;

namespace {

// Exit code plus everything written to stdout and stderr.
struct Run {
    int code;
    std::string out, err;
};

Run importCommand(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = runImportCommand(args, JunkChecker{}, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(ImportCommand, ImportsAnInstallerAndSavesIt) {
    TempDir dir;
    // 150000 bytes put the installer above the 100000-byte size at or below which inputs are not
    // searched for an archive.
    auto installer = noise(150000);
    auto zip = zipOf({{"FIGHTR0.AF", textBytes("f")},
                      {"MAIN.BK", textBytes("m")},
                      {"SOUNDS.DAT", textBytes("s")},
                      {"ENGLISH.DAT", textBytes("e")}});
    installer.insert(installer.end(), zip.begin(), zip.end());
    auto exe = dir.write("download/KST21.EXE", installer);
    auto db = dir.path() / "store" / "kestromr.db";
    auto run = importCommand({"--db", db.string(), exe.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    // The header lines come before the per-file list, whose lines start with two spaces; the
    // comparison stops there.
    EXPECT_EQ(run.out.substr(0, run.out.find("  ")),
              "Reading the game files\u2026\nUnpacking KST21.EXE\u2026\n"
              "Found 4 game files. Saving them on this computer\u2026\n");
    EXPECT_NE(run.out.find("  SOUNDS.DAT (1 bytes)\n"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("Ready!\n"));
    auto stored = ObjectStore(db).readGameData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 4u);

    // A refused optional file is named and the rest is saved.
    dir.write("loose/fightr0.af", textBytes("f"));
    dir.write("loose/main.bk", textBytes("m"));
    dir.write("loose/sounds.dat", textBytes("s"));
    dir.write("loose/english.dat", textBytes("e"));
    // This file holds "junk", which the JunkChecker refuses; the four required files still import.
    dir.write("loose/arena3.bk", textBytes("junk"));
    run = importCommand({"--db", db.string(), (dir.path() / "loose").string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "Not imported: ARENA3.BK: TEST: ARENA3.BK does not read\n");
    stored = ObjectStore(db).readGameData();
    ASSERT_TRUE(stored);
    // Still four stored: the refused ARENA3.BK is named on stderr and not saved, and the run still
    // exits 0.
    EXPECT_EQ(stored->size(), 4u);
    EXPECT_FALSE(stored->contains("ARENA3.BK"));
}

TEST(ImportCommand, Failures) {
    TempDir dir;
    dir.write("game/main.bk", textBytes("m"));
    // A plain file where the store's folder must go, so the store cannot be created under it.
    dir.write("blocked", textBytes("a file where the store's folder should be"));
    dir.write("full/fightr0.af", textBytes("f"));
    dir.write("full/main.bk", textBytes("m"));
    dir.write("full/sounds.dat", textBytes("s"));
    dir.write("full/english.dat", textBytes("e"));
    dir.write("junk/fightr0.af", textBytes("junk"));
    dir.write("junk/main.bk", textBytes("m"));
    dir.write("junk/sounds.dat", textBytes("s"));
    dir.write("junk/english.dat", textBytes("e"));
    auto db = (dir.path() / "kestromr.db").string();
    // An import saved up front; every failing case below must leave it unchanged.
    const FileMap earlier{{"MAIN.BK", textBytes("earlier")}};
    ASSERT_TRUE(ObjectStore(db).saveImport(earlier));
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    // The error text is matched as a prefix, because the tails of the last cases include a path or
    // a system message.
    const Case cases[] = {
        {{}, 2, "usage: kestrom import"},
        {{"--db"}, 2, "usage: kestrom import"},
        {{"--db", db, (dir.path() / "game").string()},
         1,
         "Some game files are missing: FIGHTR0.AF, SOUNDS.DAT, ENGLISH.DAT.\n"},
        {{"--db", db, (dir.path() / "junk").string()},
         1,
         "Not imported: FIGHTR0.AF: TEST: FIGHTR0.AF does not read\n"
         "Some game files are missing: FIGHTR0.AF.\n"},
        {{"--db", db, (dir.path() / "nothing-here").string()}, 1, "Could not read the files: "},
        {{"--db", (dir.path() / "blocked" / "kestromr.db").string(), (dir.path() / "full").string()},
         1,
         "The game files could not be saved in "},
    };
    // LogCapture keeps the log lines these failures emit out of the test output.
    LogCapture log;
    for (const auto& c : cases) {
        auto run = importCommand(c.args);
        EXPECT_EQ(run.code, c.code) << c.err;
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    }
    // A failed import leaves the stored one as it was.
    EXPECT_EQ(ObjectStore(db).readGameData(), earlier);
}
