// Files dropped on the window are sorted by name and size before any is read;
// a drop of nothing the game takes shows the hint.
#include "modes/dropped_files.h"

#include <gtest/gtest.h>

#include "audio/music_library.h"
#include "data/import.h"
#include "mods/package_overlay.h"
#include "tests/data/temp_dir.h"
#include "text/translation.h"

namespace kst {
namespace {

namespace fs = std::filesystem;
using datatest::TempDir;

const std::vector<uint8_t> kByte{1};

fs::path sparse(const TempDir& dir, const std::string& name, uint64_t size) {
    fs::path file = dir.write(name, kByte);
    fs::resize_file(file, size);  // nothing is written
    return file;
}

TEST(DroppedFiles, KindByName) {
    const struct {
        const char* name;
        DropKind kind;
    } cases[] = {
        {"Robots.KSTMOD", DropKind::MOD},
        {"theme.mp3", DropKind::SONG},
        {"Loop.FLAC", DropKind::SONG},
        {"/music/a b.ogg", DropKind::SONG},
        {"fightr0.af", DropKind::GAME},
        {"MENU.PSM", DropKind::GAME},
        {"sounds.dat", DropKind::GAME},
        {"KST21.EXE", DropKind::GAME},
        {"game.zip", DropKind::GAME},
        {"notes.txt", DropKind::NONE},
        {"photo.png", DropKind::NONE},
        {"..", DropKind::NONE},
        {"", DropKind::NONE},
        {"mod.kstmod.txt", DropKind::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(dropKindOfName(c.name), c.kind) << c.name;
}

TEST(DroppedFiles, SortedWithSizesCheckedAndFoldersLookedIntoWithinBounds) {
    TempDir dir;
    const fs::path mod = dir.write("extra.kstmod", kByte);
    const fs::path song = dir.write("Song_One.mp3", kByte);
    const fs::path text = dir.write("readme.txt", kByte);
    const fs::path installer = dir.write("KST21.EXE", kByte);
    dir.write("game/a/b/c/FIGHTR0.AF", kByte);  // three levels below: found
    dir.write("deep/a/b/c/d/MAIN.BK", kByte);   // four levels below: not looked at
    dir.write("photos/cat.png", kByte);
    const fs::path hugeSong = sparse(dir, "huge.ogg", kMaxSongBytes + 1);
    const fs::path hugeFile = sparse(dir, "ARENA0.BK", ImportLimits{}.fileBytes + 1);
    const fs::path bigInstaller =
        sparse(dir, "big.zip", ImportLimits{}.fileBytes + 1);  // archives may be bigger
    const fs::path bigSong = sparse(dir, "long.wav", kMaxSongBytes);

    const DropPlan plan =
        planDrop({mod, song, text, installer, dir.path() / "game", dir.path() / "deep", dir.path() / "photos",
                  hugeSong, hugeFile, bigInstaller, bigSong, dir.path() / "missing.mp3"});
    EXPECT_EQ(plan.mods, (std::vector<fs::path>{mod}));
    EXPECT_EQ(plan.songs, (std::vector<fs::path>{song, bigSong}));
    EXPECT_EQ(plan.gameFiles, (std::vector<fs::path>{installer, dir.path() / "game", bigInstaller}));
    ASSERT_EQ(plan.oversized.size(), 2u);
    EXPECT_EQ(plan.oversized[0].path, hugeSong);
    EXPECT_EQ(plan.oversized[0].kind, DropKind::SONG);
    EXPECT_EQ(plan.oversized[1].path, hugeFile);
    EXPECT_EQ(plan.oversized[1].kind, DropKind::GAME);
    EXPECT_FALSE(plan.hint);
}

TEST(DroppedFiles, NothingTheGameTakesShowsTheHint) {
    TempDir dir;
    const fs::path text = dir.write("readme.txt", kByte);
    dir.write("photos/cat.png", kByte);
    const DropPlan plan = planDrop({text, dir.path() / "photos", dir.path() / "gone.kstmod"});
    EXPECT_TRUE(plan.hint);
    EXPECT_TRUE(plan.mods.empty() && plan.songs.empty() && plan.gameFiles.empty() && plan.oversized.empty());
    EXPECT_TRUE(planDrop({}).hint);
    // A song too big to take is still a song: its refusal is told instead.
    EXPECT_FALSE(planDrop({sparse(dir, "huge.mp3", kMaxSongBytes + 1)}).hint);
    EXPECT_EQ(fillPlaceholders(kDropHint, {{"MOD_EXTENSION", std::string(kModExtension)}}),
              "Drop songs to add them to your music, or .kstmod files to install mods.");
}

}  // namespace
}  // namespace kst
