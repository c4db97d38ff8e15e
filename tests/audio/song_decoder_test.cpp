/*
 * Checks decodeClip and openSongDecoder on short sine clips in WAV, FLAC, Ogg Vorbis and MP3. Left
 * is at half scale and right at a quarter, so the output levels show whether channels are mapped
 * correctly. decodeClip returns whole stereo float channels at the file's own rate. The streaming
 * decoder reads interleaved stereo frames in chunks and seeks by frame. The tests compare both
 * paths sample by sample, and check the error messages for input the decoder will not play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/song_decoder.h"
#include "core/error.h"
#include "tests/audio/song_fixtures.h"

using namespace kst;

namespace {

// Largest absolute sample from index from onward, and 0 for an empty range.
float peakOf(const std::vector<float>& v, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

}  // namespace

TEST(SongDecoder, DecodesEveryFormatToStereoAtItsRate) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int rate;
        int frames;
        bool mono;
        float tolerance;  // of the level
        // Lossy formats may add or drop up to this many frames, so the frame count is compared
        // with this slack.
        int frameSlack;   // encoder delay and padding of the lossy formats
    };
    const Case cases[] = {
        {"wav from the project's writer", test::wavSong(22050, 4410), 22050, 4410, false, 0.001f, 0},
        {"wav 8-bit mono", test::encodeSong(SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1, 2205), 11025, 2205,
         true, 0.01f, 0},
        {"flac mono", test::encodeSong(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, 8820), 44100, 8820, true,
         0.001f, 0},
        {"ogg vorbis", test::encodeSong(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 22050), 44100, 22050,
         false, 0.05f, 0},
        {"mp3 stereo", test::encodeSong(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 22050), 44100,
         22050, false, 0.05f, 2500},
        {"mp3 mono", test::encodeSong(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1, 11025), 22050,
         11025, true, 0.05f, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const AudioClip> clip;
        ASSERT_NO_THROW(clip = decodeClip(c.bytes));
        EXPECT_EQ(clip->rate, c.rate);
        EXPECT_NEAR(static_cast<double>(clip->frames()), c.frames, c.frameSlack);
        ASSERT_EQ(clip->left.size(), clip->right.size());
        // Skip the lossy formats' start-up before measuring the level.
        const size_t from = clip->frames() / 4;
        EXPECT_NEAR(peakOf(clip->left, from), 0.5f, c.tolerance);
        // A mono file is copied to both sides, so right also peaks at 0.5. A stereo file keeps its
        // quarter-scale right channel.
        EXPECT_NEAR(peakOf(clip->right, from), c.mono ? 0.5f : 0.25f, c.tolerance);
    }
}

TEST(SongDecoder, StreamingReadsGiveTheSameSamplesInAnyChunkSize) {
    const auto bytes = test::encodeSong(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 32000, 2, 5000);
    const auto whole = decodeClip(bytes);
    auto dec = openSongDecoder(bytes);
    std::vector<float> out(2 * 777);
    size_t at = 0;
    // Chunk sizes cycle through 1 to 777 frames, and out holds 2 × 777 floats for the largest
    // interleaved chunk. Each chunk must equal the whole decode exactly.
    for (size_t got; (got = dec->read(out.data(), 1 + at % 777)) > 0; at += got) {
        for (size_t i = 0; i < got; ++i) {
            ASSERT_EQ(out[2 * i], whole->left[at + i]);
            ASSERT_EQ(out[2 * i + 1], whole->right[at + i]);
        }
    }
    EXPECT_EQ(at, whole->frames());
    // Once the data runs out, further reads keep returning 0 frames.
    EXPECT_EQ(dec->read(out.data(), 10), 0u);  // stays at the end
}

TEST(SongDecoder, RefusesWhatItCannotPlay) {
    std::vector<uint8_t> wav = test::wavSong(8000, 800);
    std::vector<uint8_t> slowRate = wav;
    // Bytes 24 to 27 are the WAV header's sample-rate field, set here to 100.
    slowRate[24] = 100;  // 100 Hz
    slowRate[25] = slowRate[26] = slowRate[27] = 0;
    std::vector<uint8_t> truncatedHeader(wav.begin(), wav.begin() + 30);
    std::vector<uint8_t> noise(5000);
    // A fixed, repeatable byte pattern with no audio header. The expected message shows it ends up
    // tried as MP3.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 % 251);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "Audio file could not be read: empty file"},
        {"not audio", noise, "Audio file could not be read: no MP3 frames"},
        {"a rate below 1000 Hz", slowRate, "Audio file could not be read: rate 100"},
        {"too many channels", test::encodeSong(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 20, 100),
         "Audio file could not be read: 20 channels"},
        {"a clip over a minute", test::encodeSong(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1000, 1, 61000),
         "Audio file could not be read: longer than 60 s"},
    };
    for (const Case& c : cases) {
        try {
            decodeClip(c.bytes);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
    EXPECT_THROW(decodeClip(truncatedHeader), Error);
}

TEST(SongDecoder, ACutOffFileEndsEarlyOrFailsCleanly) {
    for (int format : {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                       SF_FORMAT_FLAC | SF_FORMAT_PCM_16}) {
        auto bytes = test::encodeSong(format, 44100, 2, 44100);
        bytes.resize(bytes.size() / 2);
        // Either a shorter clip or an Error is accepted. Any other exception type fails the test.
        try {
            auto clip = decodeClip(bytes);
            EXPECT_LT(clip->frames(), 44100u) << format;
        } catch (const Error&) {
        }
    }
}

TEST(SongDecoder, SeekLandsOnTheFrameAskedAndPastTheEndIsTheEnd) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        float tolerance;  // lossy formats come back close, not exact
    };
    const Case cases[] = {
        {"wav", test::wavSong(44100, 44100), 1e-4f},
        {"flac", test::encodeSong(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 44100), 1e-4f},
        {"ogg", test::encodeSong(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100), 0.05f},
        {"mp3", test::encodeSong(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 44100), 0.05f},
    };
    for (const Case& c : cases) {
        auto whole = openSongDecoder(c.bytes);
        std::vector<float> all(2 * 44100);
        size_t total = 0;
        while (size_t got = whole->read(all.data() + 2 * total, 44100 - total)) total += got;
        ASSERT_GT(total, 30000u) << c.name;

        auto d = openSongDecoder(c.bytes);
        std::vector<float> some(2 * 256);
        // Reading 256 frames first moves the decoder off the start, so the seeks below are not
        // from a fresh state.
        d->read(some.data(), 256);
        // Backwards and forwards, both land where a straight read would be.
        for (size_t at : {size_t{20000}, size_t{5000}}) {
            d->seek(at);
            ASSERT_EQ(d->read(some.data(), 256), 256u) << c.name;
            float worst = 0;
            // 256 frames are 512 interleaved floats, compared with the straight read starting at
            // frame at.
            for (size_t i = 0; i < 512; ++i) worst = std::max(worst, std::fabs(some[i] - all[2 * at + i]));
            EXPECT_LT(worst, c.tolerance) << c.name << " at " << at;
        }
        // 441000 frames is well past the one-second clip, so the next read must return 0.
        d->seek(10 * 44100);
        EXPECT_EQ(d->read(some.data(), 256), 0u) << c.name;
    }
}
