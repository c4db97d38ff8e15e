// The fuzz seed corpora come from the project's own writers. This checks the
// committed seeds against the writers; with KESTROM_WRITE_SEEDS=1 it rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/psm_parser.h"
#include "audio/psm_writer.h"
#include "audio/song_decoder.h"
#include "audio/sounds_dat.h"
#include "tests/audio/song_fixtures.h"

using namespace kst;

namespace {

// Four channels and two samples cut from one 48-value ramp; the ramp steps by 5, so values above
// 127 wrap to negatives in int8_t. Two patterns, alternating hard pans, a speed, a tempo and an
// order list ending in a jump make up the module.
std::vector<uint8_t> shippedShape() {
    std::vector<int8_t> saw(48);
    for (size_t i = 0; i < saw.size(); ++i) saw[i] = static_cast<int8_t>(i * 5);
    PsmComposer a("Seed", 4);
    a.addSample(saw, 64, 8448, 8, 48);
    a.addSample(saw, 40, 16000);
    a.addPattern(4, {{0, 0, psmNote(4, 0), 0, 60}, {1, 1, psmNote(5, 3), 1}, {3, 0, kPsmNoteOff}});
    a.addPattern(2, {{0, 2, psmNote(3, 7), 0}});
    a.identitySampleMap();
    a.pan(0, -63);
    a.pan(1, 63);
    a.pan(2, -63);
    a.pan(3, 63);
    a.speed(6);
    a.tempo(125);
    a.play(0);
    a.play(1);
    a.jump(3);
    a.end();
    return a.bytes();
}

std::vector<uint8_t> allEffects() {
    std::vector<int8_t> saw(48);
    for (size_t i = 0; i < saw.size(); ++i) saw[i] = static_cast<int8_t>(i * 5);
    PsmComposer b("Effects", 2);
    b.addSample(saw, 64, 8448, 0, 48);
    std::vector<PsmEvent> ev;
    // Each of these 32 effect codes goes on its own row. Rows alternate between the two channels
    // and the notes cycle through twelve steps. Code 41 takes parameter 0x10 and every other code
    // 0x23.
    const int fx[] = {1,  2,  3,  4,  5,  11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24,
                      31, 32, 41, 42, 43, 44, 45, 51, 52, 53, 54, 61, 62, 71, 72, 73};
    int row = 0;
    for (int e : fx) {
        ++row;
        ev.push_back({(row - 1) % 64, row % 2, psmNote(4, row % 12), 0, 50, e, e == 41 ? 0x10 : 0x23});
    }
    b.addPattern(64, ev);
    b.identitySampleMap();
    b.speed(3);
    b.channelVolume(1, 128);
    b.channelFlip(0, 0);
    b.playRows(0, 2, 60);
    b.jumpLoop(0, 2);
    b.end();
    return b.bytes();
}

// Twelve slots, of which only 1 and 10 hold data, so the writer must also write the default
// entries in between.
std::vector<uint8_t> smallBank() {
    SoundBank bank;
    bank.sounds.resize(12);
    bank.sounds[1] = {{128, 160, 200, 160, 128, 96, 60, 96}, 131};
    bank.sounds[10] = {{1, 2, 3}, 211};
    return writeSoundsDat(bank);
}

// A bank with a single default slot.
std::vector<uint8_t> emptyBank() {
    SoundBank one;
    one.sounds.resize(1);
    return writeSoundsDat(one);
}

std::vector<uint8_t> seed(const std::string& rel, const std::vector<uint8_t>& want) {
    // Seeds live under the source tree, not the build tree, so a rewrite changes the committed
    // files.
    const std::filesystem::path path = std::filesystem::path(KESTROM_SOURCE_DIR) / "fuzz" / "corpus" / rel;
    // Only the presence of the variable is checked, so any value, including 0, turns on rewriting.
    if (std::getenv("KESTROM_WRITE_SEEDS")) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(want.data()), static_cast<std::streamsize>(want.size()));
    }
    // The file is read back even straight after it is written. A missing file gives an empty
    // vector, so check then fails instead of throwing.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void check(const std::string& rel, const std::vector<uint8_t>& want) {
    EXPECT_EQ(seed(rel, want), want) << rel << " differs from its writer (KESTROM_WRITE_SEEDS=1 rewrites it)";
}

}  // namespace

TEST(AudioFuzzSeeds, MatchTheWriters) {
    // The parser must accept both modules before their bytes are compared with the corpus files.
    EXPECT_NO_THROW(parsePsm(shippedShape()));
    EXPECT_NO_THROW(parsePsm(allEffects()));
    check("psm/shipped_shape.psm", shippedShape());
    check("psm/all_effects.psm", allEffects());
    // The player corpus gets the same bytes as the parser corpus.
    check("psm_player/shipped_shape.psm", shippedShape());
    check("psm_player/all_effects.psm", allEffects());
    check("sounds_dat/small_bank.dat", smallBank());
    check("sounds_dat/empty_bank.dat", emptyBank());
}

// The encoders of the compressed seeds may change their bytes between library
// versions, so those seeds are only required to decode.
TEST(AudioFuzzSeeds, SongSeedsDecode) {
    // The WAV seed is still compared byte for byte, because its writer comes from the test
    // fixtures.
    check("song_decoder/sine.wav", test::wavSong(8000, 400));
    EXPECT_NO_THROW(decodeClip(seed("song_decoder/sine.wav", test::wavSong(8000, 400))));
    const std::pair<const char*, int> encoded[] = {
        {"song_decoder/sine.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {"song_decoder/sine.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"song_decoder/sine.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    };
    for (const auto& [rel, format] : encoded)
        EXPECT_NO_THROW(decodeClip(seed(rel, test::encodeSong(format, 8000, 1, 800)))) << rel;
}
