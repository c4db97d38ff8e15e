/*
 * Tests drive an AudioMixer only through queued AudioMessages built by small helpers, then pull
 * stereo output through renderStereo, which renderIn calls in fixed-size pieces. Each test reads
 * the result from the rendered samples and from query methods such as effectActive, thumpCount,
 * hasMusic, musicFading and collectGarbage. busyScene turns on many features at once, so one test
 * can compare renders made with different block sizes. Separate tests check the pan gains and
 * their smoothing, fades, the soft clip and final clamp, the thump limit, the music crossfade, the
 * Convolver against direct convolution, and the reverb presets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/audio_mixer.h"
#include "audio/convolver.h"
#include "audio/mix_rules.h"
#include "audio/psm_parser.h"
#include "tests/audio/psm_fixtures.h"

using namespace kst;

namespace {

// Frame counts in these tests are worked out from this rate, e.g. kRate / 2 = 24000 frames for
// half a second and 30 ms = 1440 frames.
constexpr int kRate = 48000;

// Only the type is set; every other field keeps its default until a helper or test fills it in.
AudioMessage msg(AudioMessageType t) {
    AudioMessage m;
    m.type = t;
    return m;
}

// Sound 0: constant 0.5 for a second; sound 1: a 200 Hz sine for half a second.
std::unique_ptr<MixerSounds> testSounds() {
    // Slot 2 is left empty. For sound 1, 0.026 radians per frame at 48 kHz is about 199 Hz.
    auto s = std::make_unique<MixerSounds>();
    s->sounds.resize(3);
    s->sounds[0].assign(kRate, 0.5f);
    s->sounds[1].resize(kRate / 2);
    for (size_t i = 0; i < s->sounds[1].size(); ++i)
        s->sounds[1][i] = static_cast<float>(std::sin(i * 0.026));
    return s;
}

// The tests treat volume 128 as full: sample 0.5 at pan 50 comes out as 0.5 on the right.
AudioMessage play(int ch, int id, int volume = 128, int pan = 0, int fadeInMs = 0, int rate = kRate) {
    AudioMessage m = msg(AudioMessageType::PLAY);
    m.ch = ch;
    m.id = id;
    m.rate = rate;
    m.volume = volume;
    m.pan = pan;
    m.fadeInMs = fadeInMs;
    return m;
}

AudioMessage volume(double sound, double music) {
    AudioMessage m = msg(AudioMessageType::VOLUME);
    m.soundVolume = sound;
    m.musicVolume = music;
    return m;
}

// thumpShape supplies amp, f0 and f1; the duration is set on the message directly and is not part
// of the shape.
AudioMessage thump(double amp, double dur, int pan = 0) {
    AudioMessage m = msg(AudioMessageType::THUMP);
    ThumpShape t = thumpShape(amp, 0.5, pan);
    m.amp = t.amp;
    m.f0 = t.f0;
    m.f1 = t.f1;
    m.dur = dur;
    m.pan = pan;
    return m;
}

std::shared_ptr<const PsmModule> song() {
    // The static means the module is parsed once, and every player made by music() shares it.
    static auto m = std::make_shared<const PsmModule>(
        parsePsm(test::oneChannel(2, {{0, 0, psmNote(4, 0), 0, 100}, {1, 0, psmNote(4, 4), 0, 80}}).bytes()));
    return m;
}

AudioMessage music() {
    AudioMessage m = msg(AudioMessageType::MUSIC);
    // The message owns the player and hands it to the mixer when it is moved into send.
    m.player = std::make_unique<TrackerPlayer>(song(), kRate);
    return m;
}

struct Out {
    std::vector<float> l, r;
};

// The last piece is shorter when block does not divide frames, e.g. 24000 frames in blocks of 441
// gives 54 full pieces and one of 186. The pieces land in contiguous buffers, so renders made with
// different block sizes compare element by element.
Out renderIn(AudioMixer& mixer, size_t frames, size_t block) {
    Out o{std::vector<float>(frames), std::vector<float>(frames)};
    for (size_t at = 0; at < frames; at += block)
        mixer.renderStereo(o.l.data() + at, o.r.data() + at, std::min(block, frames - at));
    return o;
}

// Everything at once: effects, pan change, fades, thumps, music, reverb, the credits song.
void busyScene(AudioMixer& m) {
    AudioMessage s = msg(AudioMessageType::SOUNDS);
    s.sounds = testSounds();
    m.send(std::move(s));
    m.send(volume(0.8, 0.7));
    m.send(play(0, 1, 100, -40));
    m.send(play(1, 0, 60, 70, 20));
    // Rate 30000 instead of kRate puts a rate that differs from the mixer's into the scene.
    m.send(play(2, 1, 128, 0, 0, 30000));
    AudioMessage p = msg(AudioMessageType::PAN);
    p.ch = 0;
    // This pan change arrives after the play, so channel 0 glides to it, as PanLawAndSmoothing
    // shows.
    p.pan = 90;
    m.send(std::move(p));
    AudioMessage f = msg(AudioMessageType::FADE);
    f.ch = 2;
    // 100 ms is 4800 frames, well inside the 24000 frames the block-size test renders.
    f.ms = 100;
    m.send(std::move(f));
    m.send(thump(1, 0.3, -30));
    m.send(music());
    AudioMessage r = msg(AudioMessageType::REVERB);
    r.convolver =
        std::make_unique<Convolver>(std::make_shared<ReverbResponse>(*makeImpulseResponse(1, kRate), kRate));
    m.send(std::move(r));
    AudioMessage w = msg(AudioMessageType::WET);
    w.target = 0.26;
    w.tau = 0.05;
    m.send(std::move(w));
    // The credits song at 44.1 kHz, spliced into a clip with a pickup.
    auto song = std::make_shared<SongStream>(44100, 44100);
    std::vector<float> pcm(2 * 44100);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<float>(0.3 * std::sin(i * 0.01));
    song->write(pcm.data(), 44100);
    song->finish();
    AudioMessage t = msg(AudioMessageType::TRACK);
    t.song = song;
    t.report = std::make_shared<TrackReport>();
    t.target = 0.6;
    t.tau = 0.05;
    m.send(std::move(t));
    auto clip = std::make_shared<AudioClip>();
    clip->rate = 22050;
    for (size_t i = 0; i < 22050; ++i) {
        clip->left.push_back(static_cast<float>(0.2 * std::sin(i * 0.05)));
        clip->right.push_back(0.1f);
    }
    AudioMessage c = msg(AudioMessageType::TRACK_CUT);
    c.clip = clip;
    c.songTime = 0.2;
    // As in the credits tests, the splice falls at 0.2 s of song time, the clip plays from 0.05 s,
    // and the pickup comes in 0.02 s early.
    c.clipPos = 0.05;
    c.lead = 0.02;
    m.send(std::move(c));
}

}  // namespace

TEST(AudioMixer, OutputIsTheSameWhateverTheBlockSize) {
    Out first;
    // The first block size, 1, gives the reference render. The others, on either side of 128 and
    // across odd and large sizes, must match it bit for bit.
    for (size_t block : {1u, 127u, 128u, 441u, 3000u}) {
        AudioMixer m(kRate);
        busyScene(m);
        Out o = renderIn(m, kRate / 2, block);
        if (first.l.empty()) {
            first = o;
            continue;
        }
        ASSERT_EQ(o.l, first.l) << "block " << block;
        ASSERT_EQ(o.r, first.r) << "block " << block;
    }
    float peak = 0;
    for (float v : first.l) peak = std::max(peak, std::fabs(v));
    // The peak check shows the scene is audible and stays within the clamp.
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
}

TEST(AudioMixer, PanLawAndSmoothing) {
    // With pan 50 the near side keeps 1 and the far side is halved; at 100 the far side is 0 and
    // at centre both sides stay at 1.
    EXPECT_EQ(effectPanGains(50).left, 0.5f);
    EXPECT_EQ(effectPanGains(50).right, 1.0f);
    EXPECT_EQ(effectPanGains(-100).right, 0.0f);
    EXPECT_EQ(effectPanGains(0).left, 1.0f);

    AudioMixer m(kRate);
    AudioMessage s = msg(AudioMessageType::SOUNDS);
    s.sounds = testSounds();
    m.send(std::move(s));
    m.send(volume(1, 0));
    m.send(play(0, 0, 128, 50));
    Out o = renderIn(m, 10, 10);
    EXPECT_FLOAT_EQ(o.l[0], 0.25f);  // 0.5 * left gain 0.5, set at once
    EXPECT_FLOAT_EQ(o.r[0], 0.5f);
    AudioMessage p = msg(AudioMessageType::PAN);
    p.ch = 0;
    p.pan = -50;
    m.send(std::move(p));
    o = renderIn(m, 3000, 3000);
    // Each frame moves the gain 0.002 of the way to its target.
    EXPECT_FLOAT_EQ(o.l[0], 0.5f * (0.5f + 0.5f * 0.002f));
    EXPECT_FLOAT_EQ(o.r[0], 0.5f * (1.0f - 0.5f * 0.002f));
    // After 3000 frames the gap left is 0.5 * 0.998^3000, about 0.0012 in gain, or 0.0006 after
    // the 0.5 sample, which is inside the tolerance.
    EXPECT_NEAR(o.l[2999], 0.5f, 0.002f);
    EXPECT_NEAR(o.r[2999], 0.25f, 0.002f);
}

TEST(AudioMixer, FadeInFadeOutAndStop) {
    AudioMixer m(kRate);
    AudioMessage s = msg(AudioMessageType::SOUNDS);
    s.sounds = testSounds();
    m.send(std::move(s));
    m.send(volume(1, 0));
    m.send(play(0, 0, 128, 0, 10));  // 480 frames of fade-in
    Out o = renderIn(m, 960, 960);
    EXPECT_FLOAT_EQ(o.l[0], 0.0f);
    // The fade-in is linear: halfway through its 480 frames, the 0.5 sound is at 0.25.
    EXPECT_NEAR(o.l[240], 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(o.l[900], 0.5f);
    AudioMessage f = msg(AudioMessageType::FADE);
    f.ch = 0;
    f.ms = 5;  // 240 frames
    m.send(std::move(f));
    o = renderIn(m, 480, 480);
    EXPECT_NEAR(o.l[120], 0.25f, 1e-3);
    // At 240 frames the fade-out has finished. The channel is then free, so effectActive(0) turns
    // false.
    EXPECT_FLOAT_EQ(o.l[300], 0.0f);
    EXPECT_FALSE(m.effectActive(0));

    m.send(play(1, 0));
    m.send(play(2, 7));  // a sound the bank does not have: ignored
    renderIn(m, 10, 10);
    EXPECT_TRUE(m.effectActive(1));
    EXPECT_FALSE(m.effectActive(2));
    AudioMessage stop = msg(AudioMessageType::STOP);
    stop.ch = 1;
    m.send(std::move(stop));
    o = renderIn(m, 10, 10);
    // STOP silences the channel on the very next frame, with no fade.
    EXPECT_EQ(o.l[0], 0.0f);
}

TEST(AudioMixer, SoftClipAndFinalClamp) {
    // softClip passes anything within 0.8 unchanged. Above 0.8 it bends with tanh of (x - 0.8) /
    // 0.2, e.g. 1.5 gives 0.8 + 0.2 * tanh(3.5), and it is odd-symmetric.
    EXPECT_EQ(softClip(0.8f), 0.8f);
    EXPECT_NEAR(softClip(1.5f), 0.8 + 0.2 * std::tanh(3.5), 1e-6);
    EXPECT_NEAR(softClip(-1.5f), -softClip(1.5f), 1e-7);
    EXPECT_EQ(softClip(-0.3f), -0.3f);

    // Three full channels of 0.5 sum to 1.5 and leave the clipper below 1.
    AudioMixer m(kRate);
    AudioMessage s = msg(AudioMessageType::SOUNDS);
    s.sounds = testSounds();
    m.send(std::move(s));
    m.send(volume(1, 0));
    for (int ch = 0; ch < 3; ++ch) m.send(play(ch, 0));
    Out o = renderIn(m, 4, 4);
    // The sum goes through softClip before output, so 1.5 comes out just under 1.
    EXPECT_NEAR(o.l[0], softClip(1.5f), 1e-6);

    // A loud clip on top goes past 1 and is clamped.
    AudioMessage c = msg(AudioMessageType::CLIP);
    auto clip = std::make_shared<AudioClip>();
    clip->rate = kRate;
    clip->left.assign(100, 1.0f);
    clip->right.assign(100, -1.0f);
    c.clip = clip;
    c.clipVolume = 1;
    m.send(std::move(c));
    o = renderIn(m, 4, 4);
    // Exactly 1.0 can only come from the clamp, because softClip alone stays below 1.
    EXPECT_EQ(o.l[0], 1.0f);
}

TEST(AudioMixer, ThumpsAreDryDecayAndTheFifthPushesOutTheOldest) {
    AudioMixer m(kRate);
    m.send(volume(1, 0));
    // Pan 100 puts the thump on the right only. 0.2 s is 9600 frames, so it has ended well before
    // the 12000 frames rendered.
    m.send(thump(1, 0.2, 100));
    Out o = renderIn(m, kRate / 4, 512);
    float peakL = 0, peakR = 0;
    for (size_t i = 0; i < o.l.size(); ++i) {
        peakL = std::max(peakL, std::fabs(o.l[i]));
        peakR = std::max(peakR, std::fabs(o.r[i]));
    }
    EXPECT_EQ(peakL, 0.0f);  // pan 100: right only
    EXPECT_GT(peakR, 0.2f);
    EXPECT_EQ(o.r[0], 0.0f);      // the 4 ms attack starts at 0
    EXPECT_EQ(o.r.back(), 0.0f);  // gone after its 0.2 s
    // A finished thump is removed from the mixer, not just silenced.
    EXPECT_EQ(m.thumpCount(), 0u);

    for (int i = 0; i < 5; ++i) m.send(thump(1, 1));
    renderIn(m, 1, 1);
    // Only four thumps are held; the fifth pushes out the oldest, so one frame later the count is
    // 4.
    EXPECT_EQ(m.thumpCount(), 4u);
}

TEST(AudioMixer, MusicSwitchFadesTheOldPlayerOver30ms) {
    AudioMixer m(kRate);
    m.send(volume(0, 1));
    m.send(music());
    renderIn(m, 4800, 256);
    EXPECT_TRUE(m.hasMusic());
    // Two switches in one go: the first player is dropped at once, the second fades.
    m.send(music());
    m.send(music());
    // 1439 frames is one short of the 1440-frame (30 ms) fade. The player dropped at once is
    // already waiting for collectGarbage.
    renderIn(m, 1439, 1439);
    EXPECT_TRUE(m.musicFading());
    EXPECT_EQ(m.collectGarbage(), 1u);
    // Two more frames finish the fade, and the faded player becomes the next one handed back.
    renderIn(m, 2, 2);
    EXPECT_FALSE(m.musicFading());
    EXPECT_EQ(m.collectGarbage(), 1u);
    m.send(msg(AudioMessageType::MUSIC_STOP));
    // MUSIC_STOP also fades; after 2000 frames nothing is playing and one more player is waiting
    // to be freed.
    renderIn(m, 2000, 500);
    EXPECT_FALSE(m.hasMusic());
    EXPECT_FALSE(m.musicFading());
    EXPECT_EQ(m.collectGarbage(), 1u);
}

TEST(AudioMixer, TheFadeOfTheOldPlayerIsLinear) {
    // The new player is silent (music volume applies to both): compare the
    // output of a switch with the old player's own output.
    AudioMixer a(kRate), b(kRate);
    for (AudioMixer* m : {&a, &b}) {
        m->send(volume(0, 1));
        m->send(music());
        // Both mixers render the same 4800 frames, so b's next output equals what a's old player
        // produces during the fade.
        renderIn(*m, 4800, 4800);
    }
    AudioMessage silent = msg(AudioMessageType::MUSIC);
    PsmComposer quiet("Quiet", 1);
    quiet.addPattern(1);
    quiet.play(0);
    silent.player = std::make_unique<TrackerPlayer>(std::make_shared<const PsmModule>(quiet.module()), kRate);
    a.send(std::move(silent));
    Out fadedOut = renderIn(a, 1440, 1440);
    Out plain = renderIn(b, 1440, 1440);
    for (size_t i = 0; i < 1440; i += 97) {
        // Gain falls linearly from 1 to 0 over 1440 frames. It applies to the soft-clipped output
        // of the old player and is checked every 97 frames.
        const float gain = 1.0f - static_cast<float>(i) / 1440.0f;
        EXPECT_NEAR(fadedOut.l[i], softClip(plain.l[i]) * gain, 2e-3) << i;
    }
}

TEST(Convolver, MatchesDirectConvolutionAcrossAllLevels) {
    ImpulseResponse ir;
    const size_t len = 20000;
    ir.left.resize(len);
    ir.right.resize(len);
    // A fixed linear congruential sequence gives repeatable noise with values in [-1, 1] in steps
    // of 0.001. The right side is a reordered copy of the left, at half level.
    uint32_t x = 12345;
    for (size_t i = 0; i < len; ++i) {
        x = x * 1664525u + 1013904223u;
        ir.left[i] = static_cast<float>((x >> 8) % 2001) / 1000.0f - 1.0f;
        ir.right[i] = ir.left[(i * 7) % len] * 0.5f;
    }
    // A predelay: the first level and part of the second hold only zeros.
    std::fill_n(ir.left.begin(), 1100, 0.0f);
    std::fill_n(ir.right.begin(), 1100, 0.0f);
    auto response = std::make_shared<ReverbResponse>(ir, kRate);
    // With the 1100 zero frames, this length makes the response split into three levels.
    ASSERT_EQ(response->levels().size(), 3u);
    Convolver conv(response);
    const size_t frames = 40000;
    std::vector<float> inL(frames, 0), inR(frames, 0), outL(frames, 0), outR(frames, 0);
    const std::pair<size_t, float> impulses[] = {{0, 1.0f}, {777, -0.5f}, {9000, 0.25f}};
    for (auto [at, a] : impulses) {
        inL[at] = a;
        // The right-channel impulses come three frames after the left ones, so a channel mix-up
        // would show.
        inR[at + 3] = a;
    }
    for (size_t at = 0; at < frames; at += 100)
        conv.process(inL.data() + at, inR.data() + at, outL.data() + at, outR.data() + at,
                     std::min<size_t>(100, frames - at));
    const float s = response->scale();
    double worst = 0;
    for (size_t n = 128; n < frames; n += 13) {
        double wantL = 0, wantR = 0;
        // The convolver's output runs 128 frames behind its input, so frame n is checked against
        // the direct sum for input time n - 128, scaled by response->scale().
        const size_t t = n - 128;  // one first block of latency
        for (auto [at, a] : impulses) {
            if (t >= at && t - at < len) wantL += a * ir.left[t - at] * s;
            if (t >= at + 3 && t - at - 3 < len) wantR += a * ir.right[t - at - 3] * s;
        }
        worst = std::max({worst, std::fabs(outL[n] - wantL), std::fabs(outR[n] - wantR)});
    }
    // Float rounding only: far below one step of the response (values up to s).
    EXPECT_LT(worst, 1e-4 * s);
}

TEST(Reverb, ImpulseResponsesFollowThePresets) {
    // Preset numbers out of range give an empty result; -1 and 9 are rejected, and 4 is accepted.
    EXPECT_FALSE(makeImpulseResponse(-1, kRate));
    EXPECT_FALSE(makeImpulseResponse(9, kRate));
    auto ir = makeImpulseResponse(4, kRate);
    ASSERT_TRUE(ir);
    // For preset 4 this is ceil(48000 * 0.585) = 28080 frames.
    EXPECT_EQ(ir->left.size(), static_cast<size_t>(std::ceil(kRate * (0.09 + 1.1 * 0.45))));
    const size_t s0 = static_cast<size_t>(0.09 * kRate);
    EXPECT_EQ(ir->left[s0 - 1], 0.0f);  // silent before the predelay
    // The first early reflection (90 ms, 0.35) is full on the left, 0.55 on the right.
    const size_t e0 = s0 + 90 * kRate / 1000;
    EXPECT_GT(ir->left[e0], 0.3f);
    EXPECT_NEAR(ir->right[e0] - ir->right[e0 - 1], 0.35 * 0.55, 0.05);
    // Asking again for the same preset gives the same first sample, so the response is repeatable.
    EXPECT_EQ(*makeImpulseResponse(4, kRate)->left.data(), ir->left[0]);
}
