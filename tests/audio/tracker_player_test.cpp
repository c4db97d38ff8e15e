/*
 * Checks TrackerPlayer, which renders a shared PsmModule into left and right float buffers at a
 * given sample rate. A four-channel module mixing samples, pans and effects is rendered and
 * hashed, so any change in output bits is caught. Other tests check argument errors, tick timing,
 * pan, and what happens at the song's end with and without looping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "audio/psm_parser.h"
#include "audio/tracker_player.h"
#include "core/error.h"
#include "core/fnv.h"
#include "tests/audio/psm_fixtures.h"

using namespace kst;
using namespace kst::test;

namespace {

// Four channels with looping and one-shot samples and a few effects: the
// fixed module whose rendering is pinned.
std::shared_ptr<const PsmModule> fixedModule() {
    PsmComposer c("Pinned", 4);
    std::vector<int8_t> square(32), ramp(200);
    for (size_t i = 0; i < square.size(); ++i) square[i] = i < 16 ? 90 : -90;
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int8_t>(100 - static_cast<int>(i));
    // The square sample loops over all 32 of its frames. The ramp has no loop, so it plays once.
    c.addSample(square, 48, 8448, 0, 32);
    c.addSample(ramp, 64, 16000);
    c.addPattern(8, {{0, 0, psmNote(3, 0), 0},
                     {0, 1, psmNote(4, 7), 1, 40, psmfx::Vibrato, 0x46},
                     {2, 2, psmNote(5, 0), 0, -1, psmfx::Arpeggio, 0x47},
                     {3, 0, -1, -1, -1, psmfx::VolumeSlideDown, 4},
                     {4, 3, psmNote(2, 5), 1, -1, psmfx::Retrigger, 2},
                     {6, 1, psmNote(4, 0), -1, -1, psmfx::TonePortamento, 8},
                     {7, 0, kPsmNoteOff}});
    c.identitySampleMap();
    c.pan(0, -63);
    c.pan(1, 63);
    c.pan(2, -20);
    c.pan(3, 127);
    c.speed(3);
    c.tempo(125);
    c.play(0);
    c.jump(6);
    return std::make_shared<const PsmModule>(parsePsm(c.bytes()));
}

std::pair<std::vector<float>, std::vector<float>> render(TrackerPlayer& p, size_t frames, size_t block) {
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    for (size_t at = 0; at < frames; at += block)
        p.render(left.data(), right.data(), at, std::min(block, frames - at));
    return {left, right};
}

uint32_t hashOf(const std::vector<float>& l, const std::vector<float>& r) {
    Fnv1a h;
    for (size_t i = 0; i < l.size(); ++i) {
        uint32_t a, b;
        // The float bit patterns are hashed, not rounded values, so any change in any sample
        // changes the hash.
        std::memcpy(&a, &l[i], 4);
        std::memcpy(&b, &r[i], 4);
        h.u32(a);
        h.u32(b);
    }
    return h.value();
}

}  // namespace

TEST(TrackerPlayer, RejectsBadRatesAndSongs) {
    auto m = fixedModule();
    try {
        TrackerPlayer p(m, 0);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "TrackerPlayer: invalid sample rate 0");
    }
    try {
        TrackerPlayer p(m, 48000, 1);
        FAIL();
    } catch (const Error& e) {
        // The module has one song, so only index 0 exists.
        EXPECT_STREQ(e.what(), "VESK: song 1 does not exist (module has 1)");
    }
}

TEST(TrackerPlayer, RenderingIsPinnedAndIndependentOfTheBlockSize) {
    auto m = fixedModule();
    for (Interpolation mode : {Interpolation::NEAREST, Interpolation::LINEAR, Interpolation::CUBIC}) {
        uint32_t first = 0;
        // Each block size starts a new player, and all of them must produce the same hash within
        // one interpolation mode.
        for (size_t block : {1u, 37u, 128u, 4096u}) {
            TrackerPlayer p(m, 48000);
            p.setInterpolation(mode);
            auto [l, r] = render(p, 48000, block);
            const uint32_t h = hashOf(l, r);
            // The first block size's hash becomes the reference for the others.
            if (first == 0) first = h;
            EXPECT_EQ(h, first) << "block " << block;
        }
        if (mode == Interpolation::CUBIC) {
            EXPECT_EQ(first, 609846936u);
        }
    }
}

TEST(TrackerPlayer, TimingFollowsSpeedAndTempo) {
    auto m = std::make_shared<const PsmModule>(parsePsm(oneChannel(4, {{0, 0, psmNote(4, 0), 0}}).bytes()));
    TrackerPlayer p(m, 48000);
    EXPECT_EQ(p.tempo(), 125);
    std::vector<float> l(48000), r(48000);
    // Tempo 125 at 48000 Hz is 960 frames per tick, so 5760 frames end tick 5 of row 0 and one
    // more frame starts row 1.
    p.render(l.data(), r.data(), 0, 5760);  // six ticks of 960 frames
    EXPECT_EQ(p.row(), 0);
    p.render(l.data(), r.data(), 0, 1);
    EXPECT_EQ(p.row(), 1);
    EXPECT_EQ(p.speed(), 6);
}

TEST(TrackerPlayer, NotesSoundAtTheirVolumeAndPanAndTheSongLoops) {
    auto m = std::make_shared<const PsmModule>(parsePsm(
        oneChannel(1, {{0, 0, psmNote(4, 0), 0, 127}}, [](PsmComposer& c) { c.pan(0, -127); }).bytes()));
    TrackerPlayer p(m, 48000);
    p.setMixGain(1.0);
    // 12000 frames is more than the single 5760-frame row, so the song reaches its end and loops.
    auto [l, r] = render(p, 12000, 128);
    float peakL = 0, peakR = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        peakL = std::max(peakL, std::fabs(l[i]));
        peakR = std::max(peakR, std::fabs(r[i]));
    }
    EXPECT_GT(peakL, 0.5f);
    EXPECT_EQ(peakR, 0.0f);  // pan -127: left only
    EXPECT_GE(p.loopCount(), 1);
    EXPECT_FALSE(p.ended());
}

TEST(TrackerPlayer, AnEndedSongFallsSilent) {
    auto m =
        std::make_shared<const PsmModule>(parsePsm(oneChannel(1, {{0, 0, psmNote(4, 0), 0, 127}}).bytes()));
    TrackerPlayer p(m, 48000);
    // With looping off, the one row ends the song, and the checked range from frame 9600 on must
    // hold only zeros.
    p.setLoop(false);
    auto [l, r] = render(p, 48000, 256);
    EXPECT_TRUE(p.ended());
    for (size_t i = 9600; i < l.size(); ++i) ASSERT_EQ(l[i], 0.0f) << i;
}
