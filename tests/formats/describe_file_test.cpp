/*
 * Tests the inspect command end to end. Each test writes a fighter file and a scene file from the
 * fixtures into its own directory. It then runs runInspectCommand with an argument list and
 * searches the captured output and error streams. The cases cover the text summary, JSON output,
 * PNG pictures, byte-for-byte display of high string bytes, capping of large shared sprites, and
 * animation strings given alone. Exit status 1 marks a file that cannot be read or parsed, and 2
 * marks bad arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/fnv.h"
#include "formats/describe_file.h"
#include "tests/formats/fixtures.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh directory named from the run's random seed and the test's name, so tests
// of one run never share it.
class FormatsInspect : public ::testing::Test {
  protected:
    void SetUp() override {
        // KESTROM_TEST_TMP, when set, replaces the system temporary directory.
        const char* base = std::getenv("KESTROM_TEST_TMP");
        dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
               ("inspect-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing the directory first clears anything left by an earlier run with the same seed
        // and name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        put("FIGHTR3.AF", writeAf(fixtures::smallAf(3)));
        // The scene is written under a lowercase name, yet the summary names it in capitals.
        put("arena0.bk", writeBk(fixtures::smallBk()));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Bytes are written in binary mode, so no newline translation alters them.
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Both streams are emptied before each call, so checks see only that call's output.
    int run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return runInspectCommand(args, out_, err_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(FormatsInspect, SummaryOfAFighterAndAScene) {
    ASSERT_EQ(run({path("FIGHTR3.AF")}), 0) << err_.str();
    std::string text = out_.str();
    // "5 moves" counts slots 1, 11, 12, 20 and 42. "44x80@-22,-80" is a standing sprite's width x
    // height @ posX,posY, and the sound table starts 1 2 3 because entry i holds i+1.
    for (const char* part : {"FIGHTR3.AF: fighter file", "5 moves", "fighterId 3, health 200", "forward 5",
                             "move 42: MEDIUM (5), damage 8", "input \"P\"", "animation \"A2-B4-A2\"",
                             "reaction \"A4\"", "44x80@-22,-80", "(shares 1)", "sound table: 1 2 3"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    ASSERT_EQ(run({path("arena0.bk")}), 0) << err_.str();
    text = out_.str();
    // The three animations are slots 3, 10 and 11, and "C9" is piece animation 11's second
    // variant.
    for (const char* part :
         {"ARENA0.BK: scene file", "3 animations", "fileId 8", "background 320 x 200",
          "animation 10: chainHit 11", "probability 300", "variant 1 \"C9\"", "palettes: 1"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(FormatsInspect, JsonHoldsTheWholeModel) {
    ASSERT_EQ(run({path("FIGHTR3.AF"), "--json"}), 0) << err_.str();
    auto j = nlohmann::json::parse(out_.str());
    EXPECT_EQ(j["format"], "AF");
    EXPECT_EQ(j["jumpSpeed"], -13.5);
    ASSERT_EQ(j["moves"].size(), 5u);
    // Moves are listed in slot order 1, 11, 12, 20, 42, so index 4 is the punch. Its posConstraint
    // 0x2001 appears as a plain number.
    const auto& punch = j["moves"][4];
    EXPECT_EQ(punch["id"], 42);
    EXPECT_EQ(punch["posConstraint"], 0x2001);
    EXPECT_EQ(punch["unknown"][7], 8);
    EXPECT_EQ(punch["animation"]["coords"][1]["y"], -62);
    const auto& sprite = punch["animation"]["sprites"][0];
    EXPECT_EQ(sprite["width"], 44);
    EXPECT_EQ(sprite["hash"].get<std::string>().size(), 8u);
    // Equal pixels give equal hashes: the walk shares the standing sprites.
    EXPECT_EQ(j["moves"][2]["animation"]["sprites"][0]["hash"],
              j["moves"][1]["animation"]["sprites"][0]["hash"]);

    ASSERT_EQ(run({path("arena0.bk"), "--json"}), 0) << err_.str();
    j = nlohmann::json::parse(out_.str());
    // The animations are in slot order, so index 1 is hazard animation 10 with footer "A3-B3".
    EXPECT_EQ(j["palettes"][0]["colors"].size(), 256u);
    EXPECT_EQ(j["palettes"][0]["remaps"].size(), 19u);
    EXPECT_EQ(j["animations"][1]["footerString"], "A3-B3");
    EXPECT_EQ(j["soundTable"].size(), 30u);
}

TEST_F(FormatsInspect, PngPicturesOfEverySprite) {
    ASSERT_EQ(run({path("arena0.bk"), "--png", path("png")}), 0) << err_.str();
    // Nine pictures: the 3 + 2 + 3 sprites of the three animations plus the background.
    EXPECT_NE(out_.str().find("9 pictures written"), std::string::npos) << out_.str();
    std::ifstream f(dir_ / "png" / "anim10_01.png", std::ios::binary);
    // The first 24 bytes cover the PNG signature and the IHDR width and height, each big-endian in
    // bytes 16..19 and 20..23, so their low bytes are at 19 and 23.
    std::vector<uint8_t> head(24);
    f.read(reinterpret_cast<char*>(head.data()), 24);
    EXPECT_EQ(std::vector<uint8_t>(head.begin(), head.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    EXPECT_EQ(head[19], 32);  // IHDR width 32
    EXPECT_EQ(head[23], 30);  // height 30
    EXPECT_TRUE(fs::exists(dir_ / "png" / "background.png"));

    ASSERT_EQ(run({path("FIGHTR3.AF"), "--png", path("af"), "--palette", path("arena0.bk")}), 0)
        << err_.str();
    EXPECT_TRUE(fs::exists(dir_ / "af" / "move42_01.png"));
}

TEST_F(FormatsInspect, HighBytesInStringsAreShownByteForByte) {
    AfFile af = fixtures::smallAf(3);
    af.moves[42]->moveString = "P\x82\xff";
    af.moves[42]->footerString = "A4\xe9";
    af.moves[42]->body.extraStrings = {"\x01\x80"};
    put("HIGH.AF", writeAf(af));

    ASSERT_EQ(run({path("HIGH.AF"), "--json"}), 0) << err_.str();
    const std::string text = out_.str();
    // JSON output stays within ASCII: every byte from 0x80 up is written as an escape.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; }));
    EXPECT_NE(text.find(R"("moveString": "P\u0082\u00ff")"), std::string::npos) << text;
    // Each byte reads back as the character of its code.
    auto j = nlohmann::json::parse(text);
    const auto& punch = j["moves"][4];
    EXPECT_EQ(punch["footerString"], "A4\u00e9");
    EXPECT_EQ(punch["animation"]["extraStrings"][0], "\u0001\u0080");

    ASSERT_EQ(run({path("HIGH.AF")}), 0) << err_.str();
    // The text summary shows high bytes and control bytes as \x escapes.
    EXPECT_NE(out_.str().find(R"(input "P\x82\xff")"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find(R"(reaction "A4\xe9")"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find(R"(variant 0 "\x01\x80")"), std::string::npos) << out_.str();
}

TEST_F(FormatsInspect, SharedOversizedSpritesAreHashedOnceAndPicturesCapped) {
    const auto bytes = writeAf(fixtures::sharedGiantAf());
    // Under 1 KB of file describes 62 sprites of about 4096 x 4096, so sharing must not decode
    // them again each time.
    ASSERT_LT(bytes.size(), 1024u);
    put("GIANT.AF", bytes);
    ASSERT_EQ(run({path("GIANT.AF"), "--json"}), 0) << err_.str();
    auto j = nlohmann::json::parse(out_.str());
    const auto& lenders = j["moves"][0]["animation"]["sprites"];
    const auto& borrowers = j["moves"][1]["animation"]["sprites"];
    ASSERT_EQ(borrowers.size(), 60u);
    // A borrower of index 1 shows its lender's picture; one of index 2 (whose
    // lender has no size) its lender's data at its own size.
    EXPECT_EQ(borrowers[0]["hash"], lenders[0]["hash"]);
    EXPECT_EQ(borrowers[58]["hash"], lenders[0]["hash"]);
    const AfFile giant = fixtures::sharedGiantAf();
    const Sprite& own = giant.moves[2]->body.sprites[1];
    char expected[9];
    // Borrower 1 borrows the sizeless lender, so its hash is FNV-1a of the shared data decoded at
    // its own 4096 x 4095, printed as eight hex digits.
    std::snprintf(expected, sizeof expected, "%08x", fnv1a(decodeSpritePixels(*own.data, 4096, 4095)));
    EXPECT_EQ(borrowers[1]["hash"], expected);
    EXPECT_NE(borrowers[1]["hash"], borrowers[3]["hash"]);

    ASSERT_EQ(run({path("GIANT.AF"), "--png", path("giant")}), 0) << err_.str();
    // 16777216 is 4096 x 4096, one full giant picture, so every sprite after the first is left out
    // and counted.
    EXPECT_EQ(out_.str().substr(out_.str().find("1 pictures")),
              "1 pictures written to " + path("giant") +
                  "; 60 more left out (at most 16777216 pixels are written)\n");
}

TEST_F(FormatsInspect, AnimationStringsAsTheParserReadsThem) {
    // "A5-bs100x+2B3" is frame A for 5 ticks, then frame B for 3 ticks carrying tags bs 100 and x+
    // 2, which makes 8 ticks with frame 1 starting at tick 5.
    ASSERT_EQ(run({"--anim", "A5-bs100x+2B3"}), 0) << err_.str();
    const std::string text = out_.str();
    for (const char* part :
         {"animation string \"A5-bs100x+2B3\": 2 frames, 8 ticks", "frame 1: sprite B, 3 ticks from tick 5",
          "  bs 100: Opacity at the start", "  x+ 2: "})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    ASSERT_EQ(run({"--anim", "A5-bs100B3", "--json"}), 0) << err_.str();
    auto j = nlohmann::json::parse(out_.str());
    EXPECT_EQ(j["script"]["totalTicks"], 8);
    EXPECT_EQ(j["script"]["frames"][1]["start"], 5);
    EXPECT_EQ(j["script"]["frames"][1]["tags"][0], (nlohmann::json{{"tag", "bs"}, {"value", 100}}));

    // In a file's description every string comes with its script.
    ASSERT_EQ(run({path("arena0.bk"), "--json"}), 0) << err_.str();
    j = nlohmann::json::parse(out_.str());
    // Animation 3's string "A5-B5-C5" gives 3 frames, and animation 10's footer "A3-B3" gives 2.
    EXPECT_EQ(j["animations"][0]["animation"]["script"]["frames"].size(), 3u);
    EXPECT_EQ(j["animations"][1]["footerScript"]["frames"].size(), 2u);
    EXPECT_EQ(j["animations"][1]["animation"]["extraScripts"].size(),
              j["animations"][1]["animation"]["extraStrings"].size());

    // --anim with no string, or together with a file, is a usage error.
    EXPECT_EQ(run({"--anim"}), 2);
    EXPECT_EQ(run({"--anim", "A1", path("arena0.bk")}), 2);
}

TEST_F(FormatsInspect, BadFilesAndArguments) {
    auto bk = writeBk(fixtures::smallBk());
    // Cut to 100 bytes, the scene fails to parse: the status is 1, the error starts with the file
    // name, and nothing is printed to the output stream.
    bk.resize(100);
    put("BROKEN.BK", bk);
    EXPECT_EQ(run({path("BROKEN.BK")}), 1);
    EXPECT_EQ(err_.str().rfind("BROKEN.BK: Read of ", 0), 0u) << err_.str();
    EXPECT_EQ(out_.str(), "");

    EXPECT_EQ(run({path("MISSING.AF")}), 1);
    EXPECT_NE(err_.str().find("cannot read"), std::string::npos) << err_.str();

    // A missing .txt gives 2 while a missing .AF gives 1, so the kind of file is judged from its
    // name before any read.
    EXPECT_EQ(run({path("notes.txt")}), 2);
    EXPECT_EQ(run({}), 2);
    EXPECT_NE(err_.str().find("usage: kestrom inspect FILE"), std::string::npos);
    EXPECT_EQ(run({path("arena0.bk"), "--frobnicate"}), 2);
    // --png without a directory after it is a usage error.
    EXPECT_EQ(run({path("arena0.bk"), "--png"}), 2);
}

}  // namespace
}  // namespace kst
