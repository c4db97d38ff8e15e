// The open content kit: reproducible bytes, readable by the game's own
// readers, complete for a fight, and behind the player's classic files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/kit.h"
#include "content/kit_command.h"
#include "data/folder_provider.h"
#include "data/game_files.h"
#include "data/manifest.h"
#include "data/memory_provider.h"
#include "formats/altpals.h"
#include "formats/anim_parser.h"
#include "formats/bk.h"
#include "formats/bk_scene.h"
#include "formats/fixed_colors.h"

namespace kst {
namespace {

// Built once in a function-local static and shared by every test here.
const FileMap& kit() {
    static const FileMap files = buildKit();
    return files;
}

// Parses again on each call, so a test can change its copy freely.
BkFile bkOf(const std::string& name) {
    return parseBk(kit().at(name));
}

// Uses KESTROM_TEST_TMP when it is set, else the system temp folder, and wipes the folder first so
// a previous run leaves nothing behind.
std::filesystem::path tempDir(const std::string& name) {
    const char* base = std::getenv("KESTROM_TEST_TMP");
    auto dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// In the kit's strings upper-case letters are frame letters only, so a frame
// the parser skipped shows as fewer frames than letters.
void expectWholeString(const std::string& text, int spriteCount, const std::string& what) {
    AnimationScript s = parseAnimationScript(text);
    // Only 'A' to 'Z' are counted, matching the rule that upper-case letters in these strings are
    // frame letters.
    auto letters = std::count_if(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    EXPECT_EQ(s.frameCount(), letters) << what << ": " << text;
    EXPECT_GT(s.totalTicks(), 0) << what;
    for (const AnimationFrame& f : s.frames()) {
        // 'Z' is the kit's blank frame: a sprite past the list draws nothing.
        EXPECT_TRUE(f.sprite() < spriteCount || f.sprite() == 25) << what << ": sprite " << f.sprite();
        // An INVALID key means the parser met a tag it could not read.
        for (const AnimationTag& t : f.tags()) EXPECT_NE(t.key, AnimTag::INVALID) << what;
    }
}

double luma(Rgb c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// The five arena scenes, ARENA0 to ARENA4.
const std::vector<std::string> kArenaNames{"ARENA0.BK", "ARENA1.BK", "ARENA2.BK", "ARENA3.BK", "ARENA4.BK"};

TEST(ContentKit, BuildsTheSameBytesTwice) {
    // A second full build compared file by file; any randomness or time dependence in the build
    // would show up here.
    FileMap again = buildKit();
    ASSERT_EQ(again.size(), kit().size());
    for (const auto& [name, bytes] : kit()) EXPECT_TRUE(again.at(name) == bytes) << name;
}

TEST(ContentKit, ManifestListsEveryFileWithItsSize) {
    auto entries = parseManifest(kit().at("manifest.json"));
    ASSERT_TRUE(entries);
    // Game files only: the mods/ files are served at their own paths.
    std::vector<std::string_view> gameFiles;
    // A file counts as a game file only when kitPath puts it under kKitFolder. The manifest must
    // list these in kitFiles() order, which the index-by-index check below enforces.
    for (const KitFile& f : kitFiles())
        if (kitPath(f.name) == std::string(kKitFolder) + std::string(f.name)) gameFiles.push_back(f.name);
    ASSERT_EQ(entries->size(), gameFiles.size());
    for (size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ((*entries)[i].name, gameFiles[i]);
        // Each size must equal the built file's length.
        EXPECT_EQ((*entries)[i].size, kit().at((*entries)[i].name).size());
    }
    // The files a game needs to start, and what a default fight (robots 0 and 5) loads.
    for (const char* required :
         {"MAIN.BK", "ALTPALS.DAT", "ARENA0.BK", "ARENA4.BK", "FIGHTR0.AF", "FIGHTR5.AF", "SOUNDS.DAT",
          "ENGLISH.DAT", "CHARSMAL.DAT", "GRAPHCHR.DAT", "MENU.PSM"})
        EXPECT_TRUE(kit().contains(required)) << required;
    // mods/index.json keeps its own path and does not go under the kit folder.
    EXPECT_EQ(kitPath("mods/index.json"), "mods/index.json");
}

TEST(ContentKit, SceneFilesReadAndRewriteUnchanged) {
    for (const auto& [name, bytes] : kit()) {
        if (!name.ends_with(".BK")) continue;
        BkFile bk = parseBk(bytes);
        // Byte-exact round trip before the scene is built from the same parse.
        EXPECT_EQ(writeBk(bk), bytes) << name;
        auto scene = buildBkScene(bk, name);
        ASSERT_TRUE(scene->background) << name;
        EXPECT_EQ(scene->background->w, 320);
        EXPECT_EQ(scene->background->h, 200);
        // Each palette needs its own set of remap tables.
        EXPECT_EQ(bk.palettes.size(), bk.remaps.size()) << name;
        // Only the animations the built scene records are checked, including each animation's
        // extra strings.
        for (const auto& [id, info] : scene->infos) {
            const auto& body = bk.anims[id]->body;
            expectWholeString(body.animString, static_cast<int>(body.sprites.size()),
                              name + " #" + std::to_string(id));
            for (const auto& extra : body.extraStrings)
                expectWholeString(extra, static_cast<int>(body.sprites.size()),
                                  name + " #" + std::to_string(id));
            // A hit point's frameId must name an existing sprite.
            for (const HitPoint& p : body.coords) EXPECT_LT(p.frameId, static_cast<int>(body.sprites.size()));
            for (const Sprite& s : body.sprites) EXPECT_FALSE(s.isEmpty()) << name << " #" << id;
        }
    }
}

TEST(ContentKit, ScenesHaveTheirIdsFixedColoursAndAPaintedBackground) {
    // Arena file ids double from 8 to 128; MAIN.BK is 2.
    const std::vector<std::pair<std::string, uint32_t>> ids{{"ARENA0.BK", 8},   {"ARENA1.BK", 16},
                                                            {"ARENA2.BK", 32},  {"ARENA3.BK", 64},
                                                            {"ARENA4.BK", 128}, {"MAIN.BK", 2}};
    for (const auto& [name, fileId] : ids) {
        BkFile bk = bkOf(name);
        EXPECT_EQ(bk.fileId, fileId) << name;
        for (const Palette& p : bk.palettes) {
            Palette fixed = p;
            applyFixedColors(fixed);
            // Applying the fixed colours must change nothing.
            EXPECT_EQ(fixed, p) << name << ": entries 0 and 250..255 are the fixed colours";
            // The HUD bars: borders, backgrounds, blocks and bevels are set and tell apart.
            std::set<std::tuple<int, int, int>> hud;
            // These nine palette entries must give nine different colours, or two HUD parts would
            // look alike.
            for (int i : {180, 183, 185, 190, 224, 226, 246, 248, 249}) {
                Rgb c = p.get(i);
                hud.insert({c.r, c.g, c.b});
            }
            EXPECT_EQ(hud.size(), 9u) << name;
        }
        // Scenery colours only: no black, no fighter colours; and plenty of them.
        std::set<uint8_t> used(bk.background.begin(), bk.background.end());
        // A std::set iterates in ascending order, so begin() is the smallest index used; 96 and
        // above keeps clear of index 0 and the fighter ramps below 96.
        EXPECT_GE(*used.begin(), 96) << name;
        EXPECT_GT(used.size(), 40u) << name;
        // Not a black picture: most of it well above black.
        double sum = 0;
        // The average brightness is taken through palette 0 only.
        for (uint8_t v : bk.background) sum += luma(bk.palettes[0].get(v));
        EXPECT_GT(sum / bk.background.size(), 25) << name;
    }
}

TEST(ContentKit, RemapTablesShadeAndGlow) {
    for (const std::string& name : kArenaNames) {
        BkFile bk = bkOf(name);
        const Palette& p = bk.palettes[0];
        const RemapTables& t = bk.remaps[0];
        double shadow[4] = {}, glow[4] = {}, base = 0;
        // Over the scenery entries 96..249, tables 0 to 3 must darken more at each step and tables
        // 5 to 8 brighten more at each step, judged by summed luma.
        for (int i = 96; i < 250; ++i) {
            base += luma(p.get(i));
            for (int r = 0; r < 4; ++r) {
                shadow[r] += luma(p.get(t.tables[r][i]));
                glow[r] += luma(p.get(t.tables[5 + r][i]));
            }
            // Table 4 sends every scenery colour into entries 168..175.
            EXPECT_GE(t.tables[4][i], 168) << name;
            EXPECT_LE(t.tables[4][i], 175) << name;
        }
        EXPECT_LT(shadow[0], base) << name;
        for (int r = 1; r < 4; ++r) {
            EXPECT_LT(shadow[r], shadow[r - 1]) << name << " shadow " << r;
            EXPECT_GT(glow[r], glow[r - 1]) << name << " glow " << r;
        }
        EXPECT_GT(glow[0], base) << name;
        // Fighter colours stay in their own ramp.
        for (int i = 1; i < 96; ++i) EXPECT_EQ(t.tables[2][i] / 16, i / 16) << name;
    }
}

TEST(ContentKit, ArenasHaveEveryAnimationTheFightUses) {
    int hazardArenas = 0;
    for (const std::string& name : kArenaNames) {
        BkFile bk = bkOf(name);
        for (int id : {6, 7, 8, 9, 10, 11, 20, 21, 22, 24, 25, 26, 27})
            EXPECT_TRUE(bk.anims[id]) << name << " #" << id;
        // Seven sprites, one for each round number.
        EXPECT_EQ(bk.anims[7]->body.sprites.size(), 7u) << name << ": round numbers 1 to 7";
        EXPECT_EQ(bk.anims[27]->body.sprites.size(), 2u) << name << ": filled and open markers";
        // The fight flashes the walls with sprites A to E.
        for (int id : {20, 21}) {
            EXPECT_GE(bk.anims[id]->body.sprites.size(), 5u) << name;
            EXPECT_EQ(bk.anims[id]->hazardDamage, 0) << name;
        }
        // The two wall animations start at x 20 and x 300.
        EXPECT_EQ(bk.anims[20]->body.startX, 20);
        EXPECT_EQ(bk.anims[21]->body.startX, 300);
        int loops = 0;
        bool hazard = false;
        for (const auto& a : bk.anims) {
            if (!a) continue;
            // A probability of 1 marks a looping ambient animation; above 1 marks one started at
            // random.
            if (a->probability == 1) ++loops;
            if (a->probability > 1 && a->hazardDamage > 0) {
                hazard = true;
                // A damaging hazard needs hit points, and its footer string must parse into one
                // frame per letter.
                EXPECT_FALSE(a->body.coords.empty()) << name;
                EXPECT_EQ(parseAnimationScript(a->footerString).frameCount(),
                          std::count_if(a->footerString.begin(), a->footerString.end(),
                                        [](char c) { return c >= 'A' && c <= 'Z'; }))
                    << name;
            }
        }
        EXPECT_GE(loops, 2) << name << ": ambient scenery";
        hazardArenas += hazard;
    }
    // At least two of the five arenas carry a hazard.
    EXPECT_GE(hazardArenas, 2);
    // The arena with file id 64 starts its animations 1 to 4 itself.
    BkFile plant = bkOf("ARENA3.BK");
    // ARENA3 must ship animations 1 to 4, since its scene starts them itself.
    for (int id = 1; id <= 4; ++id) EXPECT_TRUE(plant.anims[id]) << id;
    // Round palettes of the arena with file id 128 differ in the swapped range only.
    BkFile desert = bkOf("ARENA4.BK");
    ASSERT_GE(desert.palettes.size(), 2u);
    for (size_t i = 1; i < desert.palettes.size(); ++i) {
        EXPECT_NE(desert.palettes[i], desert.palettes[0]);
        // Entries 160..255 match palette 0 in every round palette; only the entries below 160 may
        // change.
        for (int e = 160; e < 256; ++e) EXPECT_EQ(desert.palettes[i].get(e), desert.palettes[0].get(e));
    }
}

TEST(ContentKit, MainMenuRepeatsItsTwoAnimations) {
    BkFile bk = bkOf("MAIN.BK");
    for (int id : {10, 11}) {
        ASSERT_TRUE(bk.anims[id]) << id;
        // Probability 1 is what makes the two menu animations repeat.
        EXPECT_EQ(bk.anims[id]->probability, 1);
    }
}

TEST(ContentKit, RobotRampsAreSixteenDistinctRamps) {
    AltPals pals = parseAltPals(kit().at("ALTPALS.DAT"));
    std::set<std::tuple<int, int, int>> middles;
    for (int c = 0; c < 16; ++c) {
        // Each ramp climbs from dark to bright.
        EXPECT_LT(luma(pals[0].get(16 * c + 1)), 40) << c;
        EXPECT_GT(luma(pals[0].get(16 * c + 15)), 150) << c;
        for (int j = 1; j < 16; ++j)
            EXPECT_GT(luma(pals[0].get(16 * c + j)), luma(pals[0].get(16 * c + j - 1))) << c;
        Rgb m = pals[0].get(16 * c + 10);
        // Middle entries are reduced to 16 levels per channel so that near-identical ramps count
        // as one.
        middles.insert({m.r / 16, m.g / 16, m.b / 16});
    }
    EXPECT_EQ(middles.size(), 16u);
    EXPECT_EQ(writeAltPals(pals), kit().at("ALTPALS.DAT"));
}

TEST(ContentKit, ClassicFilesInTheDataFolderComeFirst) {
    auto dir = tempDir("kit_precedence");
    std::filesystem::create_directories(dir / "gamedata");
    const std::vector<uint8_t> classic{'c', 'l', 'a', 's', 's', 'i', 'c'};
    {
        // Lower- and mixed-case names on disk must still match MAIN.BK and FIGHTR0.AF.
        std::ofstream f(dir / "gamedata" / "main.bk", std::ios::binary);
        f.write(reinterpret_cast<const char*>(classic.data()), static_cast<std::streamsize>(classic.size()));
        std::ofstream g(dir / "gamedata" / "Fightr0.af", std::ios::binary);
        g.write(reinterpret_cast<const char*>(classic.data()), static_cast<std::streamsize>(classic.size()));
    }
    auto kitProvider = std::make_unique<MemoryProvider>();
    for (const auto& [name, bytes] : kit()) kitProvider->add(kitPath(name), bytes);

    GameFiles files;
    // The folder is added before the kit, and its files win.
    files.addProvider(std::make_unique<FolderProvider>(dir));
    files.addProvider(std::move(kitProvider));
    // The kit's manifest drives the boot load when the folder has none.
    ASSERT_TRUE(files.loadAll(nullptr));
    EXPECT_EQ(files.get("MAIN.BK"), classic);
    EXPECT_EQ(files.get("ARENA2.BK"), kit().at("ARENA2.BK"));
    // Files the folder lacks come from the kit.
    EXPECT_EQ(files.get("ALTPALS.DAT"), kit().at("ALTPALS.DAT"));
    EXPECT_EQ(files.get("FIGHTR0.AF"), classic);
    EXPECT_EQ(files.get("SOUNDS.DAT"), kit().at("SOUNDS.DAT"));
}

TEST(ContentKit, KitCommandWritesTheFilesAndPreviews) {
    auto dir = tempDir("kit_command");
    std::ostringstream out, err;
    // Exit code 0 on success; err is shown if it fails.
    ASSERT_EQ(runKitCommand({"--out", dir.string(), "--preview"}, out, err), 0) << err.str();
    for (const auto& [name, bytes] : kit()) {
        // Every kit file must read back from disk identical to the built bytes.
        FolderProvider folder(dir);
        auto read = folder.read(name);
        ASSERT_TRUE(read) << name;
        EXPECT_TRUE(*read == bytes) << name;
    }
    // --preview writes an image for each arena, checked here for ARENA0.
    EXPECT_TRUE(std::filesystem::exists(dir / "ARENA0.png"));
    EXPECT_NE(out.str().find("Wrote"), std::string::npos);

    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{}, {"--out"}, {"--frob"}}) {
        std::ostringstream o, e;
        EXPECT_EQ(runKitCommand(bad, o, e), 2);
        EXPECT_EQ(e.str(), "usage: kestrom kit --out DIR [--preview]\n");
    }
}

}  // namespace
}  // namespace kst
