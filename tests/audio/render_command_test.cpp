/*
 * Runs runRenderCommand in-process with argument lists and captures its exit code, stdout and
 * stderr. Inputs are written into a per-test scratch directory, and the WAV files it produces are
 * read back as bytes. Three kinds of run are checked: a PSM module rendered to one WAV, a
 * SOUNDS.DAT bank split into one WAV per sound, and bad input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/render_command.h"
#include "audio/sounds_dat.h"
#include "tests/audio/psm_fixtures.h"

using namespace kst;
namespace fs = std::filesystem;

namespace {

fs::path tempDir() {
    // KESTROM_TEST_TMP overrides the system temp directory. The random seed and test name keep
    // directories distinct between runs and tests, and the directory is emptied before each use.
    const char* base = std::getenv("KESTROM_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) /
                   ("render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void write(const fs::path& p, const std::vector<uint8_t>& b) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::vector<uint8_t> read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Result {
    int code;
    std::string out, err;
};

// Output is captured into string streams, so tests compare exact messages without touching the
// real console.
Result run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = runRenderCommand(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(RenderCommand, RendersAModuleToWav) {
    const fs::path dir = tempDir();
    write(dir / "SONG.PSM",
          test::oneChannel(4, {{0, 0, psmNote(4, 0), 0, 100}, {2, 0, psmNote(4, 7), 0, 100}}).bytes());
    const std::string song = (dir / "SONG.PSM").string();
    Result r = run({"render", song, "--wav", (dir / "a.wav").string(), "--seconds", "0.5"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("(0.50 s at 48000 Hz)"), std::string::npos);
    const auto a = read(dir / "a.wav");
    // 0.5 s at 48000 Hz is 24000 frames of 4 bytes each (16-bit stereo), after the 44-byte header.
    ASSERT_EQ(a.size(), 44u + 24000 * 4);
    EXPECT_EQ(std::string(a.begin(), a.begin() + 4), "RIFF");
    EXPECT_TRUE(std::any_of(a.begin() + 44, a.end(), [](uint8_t b) { return b != 0; }));

    // The leading "render" word is optional, and the second run must match the first byte for
    // byte.
    ASSERT_EQ(run({song, "--wav", (dir / "b.wav").string(), "--seconds", "0.5"}).code, 0);
    EXPECT_EQ(read(dir / "b.wav"), a);  // the same samples every run
    ASSERT_EQ(run({song, "--wav", (dir / "c.wav").string(), "--seconds", "0.5", "--original"}).code, 0);
    EXPECT_NE(read(dir / "c.wav"), a);  // linear instead of cubic resampling

    // Without --seconds: until the song loops (4 rows of 120 ms).
    r = run({song, "--wav", (dir / "d.wav").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // Each row is 120 ms, or 5760 frames at 48000 Hz. Four rows give 23040 frames, and the upper
    // bound allows up to 2048 extra frames.
    const size_t frames = (read(dir / "d.wav").size() - 44) / 4;
    EXPECT_GE(frames, 4u * 5760);
    EXPECT_LT(frames, 4u * 5760 + 2048);
}

TEST(RenderCommand, WritesEverySoundOfABank) {
    const fs::path dir = tempDir();
    SoundBank bank;
    bank.sounds.resize(10);
    bank.sounds[2] = {{128, 200, 50}, 131};
    bank.sounds[9] = {{1, 2, 3, 4}, 211};
    write(dir / "SOUNDS.DAT", writeSoundsDat(bank));
    Result r = run({(dir / "SOUNDS.DAT").string(), "--wav", (dir / "out").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // Only sounds 2 and 9 have data, so the other eight empty records produce no files.
    EXPECT_NE(r.out.find("wrote 2 sounds"), std::string::npos);
    const auto w = read(dir / "out" / "sound_002.wav");
    ASSERT_EQ(w.size(), 44u + 4);  // 3 bytes, padded
    // Bytes 24 and 25 of a WAV header hold the low half of the sample rate. Tag 131 gives 8000 Hz.
    EXPECT_EQ(w[24] | (w[25] << 8), 8000);
    EXPECT_EQ(w[44], 128);
    EXPECT_TRUE(fs::exists(dir / "out" / "sound_009.wav"));
}

TEST(RenderCommand, BadFilesAndArguments) {
    const fs::path dir = tempDir();
    write(dir / "BAD.PSM", {'P', 'S', 'M', 0xFE, 0, 0, 0, 0, 0, 0, 0, 0});
    Result r = run({(dir / "BAD.PSM").string(), "--wav", (dir / "x.wav").string()});
    // Exit code 1 means the input file was bad or missing, and no output file is left behind.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "PSM: this is an old-style \"PSM16\" module (Pinmarble), not a VESK \"new PSM\" file\n");
    EXPECT_FALSE(fs::exists(dir / "x.wav"));

    write(dir / "SOUNDS.DAT", {1, 0, 0, 0, 8, 0, 0, 0});
    r = run({(dir / "SOUNDS.DAT").string(), "--wav", (dir / "o").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "SOUNDS.DAT: bad header\n");

    EXPECT_EQ(run({(dir / "MISSING.PSM").string(), "--wav", "x.wav"}).code, 1);
    // Exit code 2 means bad arguments: a missing --wav, a negative --seconds, or an unknown
    // option.
    EXPECT_EQ(run({"x.psm"}).code, 2);
    EXPECT_EQ(run({"x.psm", "--wav", "y.wav", "--seconds", "-1"}).code, 2);
    EXPECT_EQ(run({"x.psm", "--wav", "y.wav", "--loud"}).code, 2);
}
