/*
 * Tests how user inputs become a map of game files. The inputs are loose files, folders,
 * installers with an archive appended, and archives nested one level. collectImport returns the
 * kept files. importGameFiles hands each kept file to a callback as soon as it is checked, and
 * reports the refused ones. restoreImported fills GameFiles from a saved import only when every
 * required file is there. Inputs are built in memory from zip fixtures, and a JunkChecker decides
 * which files are refused.
 */
#include "data/import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/log.h"
#include "data/file_name.h"
#include "data/object_store.h"
#include "junk_checker.h"
#include "temp_dir.h"
#include "zip_fixtures.h"

using namespace kst;
using namespace kst::datatest;

namespace {

// Given when no required game file is found at all, rather than the list of missing ones.
constexpr const char* kNoFiles =
    "No Kestrom files were found there. Use KST21.EXE, a zip of the game, or its installed folder.";

// The four required files plus README.TXT, which is no game file. A folder prefix puts them in a
// directory inside an archive.
std::vector<ZipFile> gameFiles(std::string_view folder = "") {
    std::string dir(folder);
    return {{dir + "FIGHTR0.AF", textBytes(std::string(400, '0'))},
            {dir + "MAIN.BK", textBytes("main scene")},
            {dir + "SOUNDS.DAT", noise(900)},
            {dir + "ENGLISH.DAT", textBytes("strings")},
            {dir + "README.TXT", textBytes("not a game file")}};
}

// An installer: an executable stub with the archive appended.
std::vector<uint8_t> installerOf(const std::vector<ZipFile>& files, size_t stub = 120000) {
    // The stub bytes come before the zip, so the archive starts at offset stub and not at 0.
    auto bytes = noise(stub, 7);
    auto zip = zipOf(files);
    bytes.insert(bytes.end(), zip.begin(), zip.end());
    return bytes;
}

// An archive of at least 1000000 bytes holding the given files.
std::vector<uint8_t> bigArchiveOf(std::vector<ZipFile> files) {
    // Stored, not deflated, so the archive really is over 1000000 bytes, the size a nested archive
    // needs before it is searched.
    files.push_back({"PADDING.BIN", noise(1000000, 3), ZipWriter::Method::STORE});
    return zipOf(files);
}

const JunkChecker kChecker;

// Returns the ImportError message, or "no error" when collectImport succeeds; any other exception
// goes on to the test.
std::string importError(const std::vector<ImportInput>& inputs, const ImportLimits& limits = {}) {
    try {
        collectImport(inputs, kChecker, nullptr, limits);
    } catch (const ImportError& e) {
        return e.what();
    }
    return "no error";
}

std::vector<std::string> namesOf(const FileMap& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    return names;
}

// FileMap keys come back sorted, so this is the order namesOf gives for a full import.
const std::vector<std::string> kFour{"ENGLISH.DAT", "FIGHTR0.AF", "MAIN.BK", "SOUNDS.DAT"};

}  // namespace

TEST(Import, InstallerWithAPrefixYieldsItsGameFiles) {
    std::vector<std::string> progress;
    auto found = collectImport({memoryInput("C:\\Games\\KST21.EXE", installerOf(gameFiles("KST/")))},
                               kChecker, [&](const std::string& line) { progress.push_back(line); });
    // README.TXT is dropped, and the KST/ folder prefix is gone from the names.
    EXPECT_EQ(namesOf(found), kFour);
    EXPECT_EQ(found["SOUNDS.DAT"], noise(900));
    // The progress line names only the base name taken from the Windows path.
    EXPECT_EQ(progress, std::vector<std::string>{"Unpacking KST21.EXE\u2026"});
}

TEST(Import, SmallArchivesAndNonZipsAreNotArchives) {
    // At most 100000 bytes: not searched at all.
    EXPECT_EQ(importError({memoryInput("GAME.ZIP", zipOf(gameFiles()))}), kNoFiles);
    // A large executable with no archive inside gives nothing, and is no error.
    std::vector<ImportInput> inputs{memoryInput("SETUP.EXE", noise(200000))};
    for (auto& f : gameFiles()) inputs.push_back(memoryInput(f.name, f.bytes));
    // The 200000-byte executable holds no archive and gives nothing, yet the loose files beside it
    // still import.
    EXPECT_EQ(namesOf(collectImport(inputs, kChecker, nullptr)), kFour);
}

TEST(Import, NestedArchiveIsSearchedOneLevelDeeperOnly) {
    auto inner = bigArchiveOf(gameFiles());
    auto outer = zipOf({{"setup/KST21.ZIP", inner, ZipWriter::Method::STORE}});
    // The inner archive is over 1000000 bytes and one level down, so it is unpacked.
    EXPECT_EQ(namesOf(collectImport({memoryInput("bundle.zip", outer)}, kChecker, nullptr)), kFour);

    auto third = zipOf({{"middle.exe", bigArchiveOf({{"inner.zip", inner, ZipWriter::Method::STORE}}),
                         ZipWriter::Method::STORE}});
    // Here the game files are two archives deep, and only one level is searched.
    EXPECT_EQ(importError({memoryInput("bundle.zip", third)}), kNoFiles);

    // A nested archive under 1000000 bytes is not searched.
    auto small = zipOf({{"KST21.ZIP", zipOf(gameFiles()), ZipWriter::Method::STORE},
                        {"PADDING.BIN", noise(200000), ZipWriter::Method::STORE}});
    EXPECT_EQ(importError({memoryInput("bundle.zip", small)}), kNoFiles);
}

TEST(Import, NestedResultReplacesWhatTheOuterArchiveHeld) {
    auto inner = bigArchiveOf(gameFiles());
    auto outer =
        zipOf({{"MAIN.BK", textBytes("outer scene")}, {"KST21.ZIP", inner, ZipWriter::Method::STORE}});
    auto found = collectImport({memoryInput("bundle.zip", outer)}, kChecker, nullptr);
    // The files found in the nested archive replace the outer archive's own MAIN.BK.
    EXPECT_EQ(found["MAIN.BK"], textBytes("main scene"));
}

TEST(Import, ArchiveReaderErrorsBecomeImportErrors) {
    auto installer = installerOf(gameFiles());
    // centralAt on the stub-less copy gives the central directory's offset inside the zip; adding
    // the 120000 stub bytes finds it in the installer.
    size_t central = 120000 + centralAt(installerOf(gameFiles(), 0));
    auto damaged = installer;
    // Flipping the central directory header's first byte spoils its signature.
    damaged[central] ^= 0xff;
    EXPECT_EQ(importError({memoryInput("KST21.EXE", damaged)}), "The archive is damaged.");
    auto method = installer;
    // Offset 10 of a zip central directory header is the compression method, set here to 14.
    patchU16(method, central + 10, 14);
    EXPECT_EQ(importError({memoryInput("KST21.EXE", method)}),
              "Unsupported compression in the archive (method 14).");
}

TEST(Import, MissingRequiredFiles) {
    // Missing files are named in a fixed order, not sorted: FIGHTR0.AF, MAIN.BK, SOUNDS.DAT,
    // ENGLISH.DAT, skipping those present.
    EXPECT_EQ(importError({memoryInput("main.bk", textBytes("m"))}),
              "Some game files are missing: FIGHTR0.AF, SOUNDS.DAT, ENGLISH.DAT.");
    // With no required file at all, kNoFiles is given instead of the missing list; no inputs at
    // all give the same.
    EXPECT_EQ(importError({memoryInput("notes.txt", textBytes("m"))}), kNoFiles);
    EXPECT_EQ(importError({}), kNoFiles);
}

TEST(Import, FilesTheirReaderRefusesAreListedByNameAndNotKept) {
    auto junk = textBytes("junk, 22 bytes of it..");
    struct Case {
        std::string what;
        std::vector<ZipFile> extra;         // added to the four good files, inside the installer
        std::vector<std::string> replaced;  // good files swapped for junk
        std::string error;                  // empty: the import succeeds
    };
    // A refused optional file still lets the import succeed. A refused required file is reported
    // missing, and the thrown ImportError carries the refusals as well.
    const Case cases[] = {
        {"a refused optional file", {{"KST/ARENA1.BK", junk}}, {}, ""},
        {"a refused required file", {}, {"FIGHTR0.AF"}, "Some game files are missing: FIGHTR0.AF."},
        {"all required refused",
         {},
         {"FIGHTR0.AF", "MAIN.BK", "SOUNDS.DAT", "ENGLISH.DAT"},
         "Some game files are missing: FIGHTR0.AF, MAIN.BK, SOUNDS.DAT, ENGLISH.DAT."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto files = gameFiles("KST/");
        for (auto& f : files) {
            for (const auto& name : c.replaced)
                if (f.name == "KST/" + name) f.bytes = junk;
        }
        files.insert(files.end(), c.extra.begin(), c.extra.end());
        std::vector<std::string> expectRefused = c.replaced;
        // substr(4) strips the "KST/" folder, since refused files are named without it.
        for (const auto& f : c.extra) expectRefused.push_back(f.name.substr(4));
        std::sort(expectRefused.begin(), expectRefused.end());

        FileMap kept;
        std::vector<RefusedFile> refused;
        std::string error;
        try {
            refused =
                importGameFiles(
                    {memoryInput("KST21.EXE", installerOf(files))}, kChecker,
                    [&](const std::string& name, std::vector<uint8_t> bytes) { kept[name] = bytes; }, nullptr)
                    .refused;
        } catch (const ImportError& e) {
            error = e.what();
            // The refusals are still to be had from the exception when the import fails.
            refused = e.refused();
        }
        EXPECT_EQ(error, c.error);
        std::vector<std::string> refusedNames;
        for (const auto& f : refused) {
            // Each refusal carries the checker's message, and no refused file ever reached the
            // keep callback.
            EXPECT_EQ(f.message, "TEST: " + f.name + " does not read");
            EXPECT_FALSE(kept.contains(f.name)) << f.name;
            refusedNames.push_back(f.name);
        }
        std::sort(refusedNames.begin(), refusedNames.end());
        EXPECT_EQ(refusedNames, expectRefused);
    }
}

TEST(Import, EachFileIsCheckedAndKeptBeforeTheNextIsRead) {
    std::vector<std::string> events;
    std::vector<ImportInput> inputs;
    for (auto& f : gameFiles()) {
        auto bytes = f.bytes;
        inputs.push_back({f.name, bytes.size(), [&events, name = f.name, bytes] {
                              events.push_back("read " + upperName(name));
                              return bytes;
                          }});
    }
    inputs.push_back(memoryInput("ARENA0.BK", textBytes("junk")));
    auto report = importGameFiles(
        inputs, kChecker,
        [&](const std::string& name, std::vector<uint8_t>) { events.push_back("keep " + name); }, nullptr);
    // Each game file is read, checked and kept before the next is read. README.TXT is never read,
    // and the refused ARENA0.BK is never kept.
    EXPECT_EQ(events, (std::vector<std::string>{"read FIGHTR0.AF", "keep FIGHTR0.AF", "read MAIN.BK",
                                                "keep MAIN.BK", "read SOUNDS.DAT", "keep SOUNDS.DAT",
                                                "read ENGLISH.DAT", "keep ENGLISH.DAT"}));
    // The report maps each kept name to its byte count, 900 for SOUNDS.DAT.
    EXPECT_EQ(report.kept.at("SOUNDS.DAT"), 900u);
    EXPECT_EQ(report.refused, (std::vector<RefusedFile>{{"ARENA0.BK", "TEST: ARENA0.BK does not read"}}));
}

TEST(Import, ARefusedLaterFileLeavesTheEarlierOne) {
    std::vector<ImportInput> inputs;
    for (auto& f : gameFiles("a/")) inputs.push_back(memoryInput(f.name, f.bytes));
    inputs.push_back(memoryInput("b/main.bk", textBytes("junk")));
    // A refused later copy does not displace the earlier accepted one.
    EXPECT_EQ(collectImport(inputs, kChecker, nullptr)["MAIN.BK"], textBytes("main scene"));
}

TEST(Import, LaterFilesOfTheSameNameReplaceEarlierOnes) {
    std::vector<ImportInput> inputs;
    for (auto& f : gameFiles("a/")) inputs.push_back(memoryInput(f.name, f.bytes));
    inputs.push_back(memoryInput("b\\main.bk", textBytes("second")));
    // A later accepted copy replaces the earlier one, and backslash separators count as folder
    // breaks.
    EXPECT_EQ(collectImport(inputs, kChecker, nullptr)["MAIN.BK"], textBytes("second"));
}

TEST(Import, FolderWithLowerCaseNamesThreeLevelsDeep) {
    TempDir dir;
    dir.write("kst/fightr0.af", textBytes("robot"));
    dir.write("kst/a/main.bk", textBytes("scene"));
    dir.write("kst/a/b/sounds.dat", textBytes("sounds"));
    dir.write("kst/a/b/c/english.dat", textBytes("text"));
    // Files up to three folders below the given folder are found, and lower-case names are
    // upper-cased.
    auto found = collectImport(folderInputs(dir.path() / "kst"), kChecker, nullptr);
    EXPECT_EQ(namesOf(found), kFour);
    EXPECT_EQ(found["ENGLISH.DAT"], textBytes("text"));

    // A fourth level below the folder is not read.
    std::filesystem::rename(dir.path() / "kst/a/b/c", dir.path() / "kst/a/b/c2");
    dir.write("kst/a/b/c2/d/english.dat", textBytes("text"));
    std::filesystem::remove(dir.path() / "kst/a/b/c2/english.dat");
    // With ENGLISH.DAT moved a fourth level down it is not read, so only that file is missing.
    EXPECT_EQ(importError(folderInputs(dir.path() / "kst")), "Some game files are missing: ENGLISH.DAT.");
}

TEST(Import, NamesFromArchivesAreCleaned) {
    auto files = gameFiles();
    // Only the last name part is kept, so parent steps are dropped; ".." and "x/." leave no name
    // and add nothing.
    files[0].name = "../../evil/../FIGHTR0.AF";
    files[1].name = "..\\..\\MAIN.BK";
    files.push_back({"..", textBytes("dots")});
    files.push_back({"x/.", textBytes("dot")});
    auto found = collectImport({memoryInput("KST21.EXE", installerOf(files))}, kChecker, nullptr);
    EXPECT_EQ(namesOf(found), kFour);
}

TEST(Import, CapsRefuseBeforeUnpacking) {
    // fileBytes 1000 per file and totalBytes 3000 in all.
    ImportLimits limits{1000, 3000};
    // One game file over the cap, loose or inside an archive.
    EXPECT_EQ(importError({memoryInput("MAIN.BK", noise(1001))}, limits),
              "MAIN.BK is too big to import (more than 1000 bytes).");
    auto files = gameFiles();
    files[2].bytes = noise(2000);
    // An archive entry over the per-file cap is refused by name, with the total set at 1 MiB so
    // only the per-file cap applies.
    EXPECT_EQ(importError({memoryInput("KST21.EXE", installerOf(files))}, {1000, 1 << 20}),
              "SOUNDS.DAT is too big to import (more than 1000 bytes).");
    // Everything together over the total.
    std::vector<ImportInput> many;
    // Four files of 900 bytes are each under 1000, but 3600 together is over the 3000 total.
    for (int i = 0; i < 4; ++i) many.push_back(memoryInput("ARENA" + std::to_string(i) + ".BK", noise(900)));
    EXPECT_EQ(
        importError(many, limits),
        "These files unpack to more than 3000 bytes: hand in only the game's installer, a zip of it, or its "
        "folder.");
    // A nested archive is one file under the per-file cap.
    auto outer = zipOf({{"KST21.ZIP", bigArchiveOf(gameFiles()), ZipWriter::Method::STORE}});
    // A nested archive counts as one file, and with its padding it is over the 1000000 cap.
    EXPECT_EQ(importError({memoryInput("bundle.zip", outer)}, {1000000, 64 << 20}),
              "KST21.ZIP is too big to import (more than 1000000 bytes).");
    // The default caps: 64 MiB per file, 512 MiB in all.
    ImportLimits defaults;
    EXPECT_EQ(defaults.fileBytes, 64u << 20);
    EXPECT_EQ(defaults.totalBytes, 512u << 20);
}

TEST(Import, RestoreImportedNeedsEveryRequiredFile) {
    TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");
    GameFiles files;
    // An empty store restores nothing.
    EXPECT_FALSE(restoreImported(store, files));  // empty store
    ASSERT_TRUE(store.saveImport({{"MAIN.BK", textBytes("m")}, {"FIGHTR0.AF", textBytes("f")}}));
    // Two of the four required files are not enough, and nothing is put into files.
    EXPECT_FALSE(restoreImported(store, files));
    EXPECT_TRUE(files.list().empty());
    auto found = collectImport({memoryInput("KST21.EXE", installerOf(gameFiles()))}, kChecker, nullptr);
    ASSERT_TRUE(store.saveImport(found));
    EXPECT_TRUE(restoreImported(store, files));
    EXPECT_EQ(files.list(), kFour);
    EXPECT_EQ(files.get("sounds.dat"), noise(900));

    LogCapture log;
    // This path sits beneath the store's own path and cannot be opened; restoreImported returns
    // false and logs a [storage] line rather than throwing.
    ObjectStore broken(dir.path() / "kestromr.db" / "nested.db");
    GameFiles none;
    EXPECT_FALSE(restoreImported(broken, none));
    EXPECT_TRUE(log.contains("[storage]"));
}
