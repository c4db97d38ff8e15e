#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "audio/audio_engine.h"
#include "audio/audio_mixer.h"
#include "audio/wav_writer.h"
#include "core/log.h"

using namespace kst;

namespace {

constexpr int kRate = 48000;
constexpr size_t kCrossfade = kRate / 100;  // 10 ms

struct Out {
    std::vector<float> l, r;
};

Out render(AudioMixer& m, size_t frames) {
    Out o{std::vector<float>(frames), std::vector<float>(frames)};
    m.renderStereo(o.l.data(), o.r.data(), frames);
    return o;
}

// A whole song already in its stream: one level on each side.
std::shared_ptr<SongStream> levelStream(float left, float right, size_t frames, int rate = kRate) {
    auto s = std::make_shared<SongStream>(rate, frames);
    std::vector<float> v(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        v[2 * i] = left;
        v[2 * i + 1] = right;
    }
    s->write(v.data(), frames);
    s->finish();
    return s;
}

AudioMessage trackMessage(std::shared_ptr<SongStream> song, std::shared_ptr<TrackReport> report,
                          double target, double fadeIn) {
    AudioMessage m;
    m.type = AudioMessageType::TRACK;
    m.song = std::move(song);
    m.report = std::move(report);
    m.generation = 1;
    m.target = target;
    m.tau = fadeIn;
    return m;
}

AudioMessage cutMessage(std::shared_ptr<const AudioClip> clip, double songTime, double clipPos, double lead) {
    AudioMessage m;
    m.type = AudioMessageType::TRACK_CUT;
    m.clip = std::move(clip);
    m.songTime = songTime;
    m.clipPos = clipPos;
    m.lead = lead;
    return m;
}

// Left: a slope that tells where in the clip it is (k / 10 frames per second);
// right: 0.3 throughout.
std::shared_ptr<const AudioClip> slopeClip(double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->rate = kRate;
    const size_t n = static_cast<size_t>(seconds * kRate);
    for (size_t k = 0; k < n; ++k) {
        c->left.push_back(static_cast<float>(k) / kRate / 10);
        c->right.push_back(0.3f);
    }
    return c;
}

// The first frame at or after `from` where the side differs from v by more than tol.
size_t firstAway(const std::vector<float>& side, float v, size_t from = 0, float tol = 1e-4f) {
    for (size_t i = from; i < side.size(); ++i)
        if (std::fabs(side[i] - v) > tol) return i;
    return side.size();
}

size_t firstAt(const std::vector<float>& side, float v, size_t from = 0, float tol = 1e-4f) {
    for (size_t i = from; i < side.size(); ++i)
        if (std::fabs(side[i] - v) <= tol) return i;
    return side.size();
}

class ManualOutput : public AudioOutput {
  public:
    int rate() const override { return kRate; }
    void start(AudioMixer&) override {}
};

// A five-second song whose left side tells the song time (t / 10) and whose
// right side holds 0.25, written by the project's WAV writer.
std::vector<uint8_t> clockSong() {
    const size_t n = 5 * kRate;
    std::vector<float> l(n), r(n, 0.25f);
    for (size_t i = 0; i < n; ++i) l[i] = static_cast<float>(i) / kRate / 10;
    return writeWavStereo16(l, r, kRate);
}

struct Rig {
    AudioEngine engine;
    int failures = 0;

    explicit Rig(std::map<std::string, std::vector<uint8_t>> files = {{"credits.ogg", clockSong()}}) {
        engine.init([] { return std::make_unique<ManualOutput>(); }, {},
                    [f = std::move(files)](const std::string& name) -> std::optional<std::vector<uint8_t>> {
                        auto it = f.find(name);
                        if (it == f.end()) return std::nullopt;
                        return it->second;
                    });
        engine.setMusicVolume(1);
    }
    std::shared_ptr<CreditsTrack> play(const std::string& name = "credits.ogg", double fadeIn = 0) {
        return engine.playTrack(
            name, [this] { ++failures; }, fadeIn);
    }
    // n frames with an update every 10 ms, as the game's frames would.
    Out run(size_t n) {
        Out o{std::vector<float>(n), std::vector<float>(n)};
        for (size_t done = 0; done < n; done += kRate / 100) {
            engine.update();
            const size_t piece = std::min<size_t>(kRate / 100, n - done);
            engine.mixer()->renderStereo(o.l.data() + done, o.r.data() + done, piece);
        }
        return o;
    }
};

}  // namespace

TEST(CreditsTrack, FadesInLinearlyToTheMusicVolumeThenStopsWithALinearFadeAndIsReleased) {
    AudioMixer m(kRate);
    auto report = std::make_shared<TrackReport>();
    m.send(trackMessage(levelStream(0.5f, 0.5f, 2 * kRate), report, 0.8, 0.1));
    Out o = render(m, kRate / 2);
    // 0.4 at the end of a straight line over 100 ms (4800 frames).
    for (double at : {0.25, 0.5, 0.75}) {
        const size_t i = static_cast<size_t>(at * 4800);
        EXPECT_NEAR(o.l[i], 0.4 * at, 0.002) << at;
    }
    EXPECT_NEAR(o.l[6000], 0.4f, 1e-6);

    AudioMessage stop;
    stop.type = AudioMessageType::TRACK_STOP;
    stop.tau = 0.2;
    m.send(std::move(stop));
    o = render(m, kRate / 2);
    EXPECT_NEAR(o.l[2400], 0.3f, 0.002);  // a quarter of the way down
    EXPECT_NEAR(o.l[4800], 0.2f, 0.002);
    EXPECT_EQ(o.l[9600], 0.0f);
    EXPECT_EQ(o.r[20000], 0.0f);
    EXPECT_FALSE(m.hasTrack());
    EXPECT_EQ(m.collectGarbage(), 1u);  // the stream and the report come back to be freed here
    EXPECT_EQ(report.use_count(), 1);

    // A zero fade-in still ramps over 10 ms rather than clicking in.
    m.send(trackMessage(levelStream(0.5f, 0.5f, kRate), std::make_shared<TrackReport>(), 1, 0));
    o = render(m, 1000);
    EXPECT_NEAR(o.l[240], 0.25f, 0.01f);
    EXPECT_NEAR(o.l[600], 0.5f, 1e-6);
}

TEST(CreditsTrack, SpliceCrossfadesIntoTheClipAtTheSongTime) {
    struct Case {
        double lead;
        double clipPos;
    };
    for (const Case c : {Case{0, 0.2}, Case{0.1, 0.2}, Case{0.5, 0.05}}) {
        SCOPED_TRACE(c.lead);
        AudioMixer m(kRate);
        auto report = std::make_shared<TrackReport>();
        m.send(trackMessage(levelStream(0.5f, 0.5f, 2 * kRate), report, 1, 0.01));
        m.send(cutMessage(slopeClip(1), 0.5, c.clipPos, c.lead));
        Out o = render(m, kRate);
        const size_t splice = kRate / 2;
        const double lead = std::min(c.lead, c.clipPos);  // never before the clip's start
        const size_t entry = splice - static_cast<size_t>(lead * kRate);

        // Right side: the song alone is 0.5, the clip alone 0.3.
        const size_t clipIn = firstAway(o.r, 0.5f, 1000);
        EXPECT_NEAR(static_cast<double>(clipIn), static_cast<double>(entry), 3);
        const size_t songGone = firstAt(o.r, 0.3f, splice - 10);
        EXPECT_NEAR(static_cast<double>(songGone), static_cast<double>(splice + kCrossfade), 3);
        if (lead == 0) {
            // One straight crossfade: halfway both sides are at half.
            EXPECT_NEAR(o.r[splice + kCrossfade / 2], 0.25f + 0.15f, 0.005f);
        } else {
            EXPECT_NEAR(o.r[entry + kCrossfade + 10], 0.8f, 1e-4f);  // the pickup over the song
            EXPECT_NEAR(o.r[splice - 10], 0.8f, 1e-4f);
        }
        // After the splice only the clip sounds, from clipPos on.
        for (size_t i = splice + kCrossfade + 5; i < o.r.size(); i += 997) {
            ASSERT_NEAR(o.r[i], 0.3f, 1e-6f) << i;
            const double clipTime = c.clipPos + static_cast<double>(i - splice) / kRate;
            ASSERT_NEAR(o.l[i], clipTime / 10, 1e-4) << i;
        }
        // The song's clock goes on through the clip.
        EXPECT_NEAR(report->read().seconds, 1.0, 0.001);
    }
}

TEST(CreditsTrack, AnalyserFindsASineAtItsBinAndSmoothsOverBlocks) {
    constexpr size_t kBin = 32;  // 3000 Hz at 48 kHz
    const double freq = static_cast<double>(kBin) * kRate / 512;
    const size_t frames = 200 * 512;
    auto s = std::make_shared<SongStream>(kRate, frames);
    std::vector<float> v(2 * frames);
    for (size_t i = 0; i < frames; ++i)
        v[2 * i] = v[2 * i + 1] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * freq * i / kRate));
    s->write(v.data(), frames);
    s->finish();

    AudioMixer m(kRate);
    auto report = std::make_shared<TrackReport>();
    m.send(trackMessage(s, report, 0.25, 0.01));
    std::vector<float> first;
    for (int block = 0; block < 2; ++block) {
        render(m, 512);
        first.push_back(report->analyser.magnitudes()[kBin]);
    }
    for (int block = 0; block < 100; ++block) render(m, 512);
    const FrequencyAnalyser::Magnitudes& settled = report->analyser.magnitudes();
    const size_t peak =
        static_cast<size_t>(std::max_element(settled.begin(), settled.end()) - settled.begin());
    EXPECT_EQ(peak, kBin);
    // A Blackman window keeps 0.42 of a bin-centred sine: 0.5 * 0.42 / 2. The
    // analyser hears the song before the volume, so 0.25 changes nothing.
    EXPECT_NEAR(settled[kBin], 0.105f, 0.001f);
    EXPECT_LT(settled[kBin + 8], 0.001f);
    // 0.28 of the first block, then 0.72 of that plus 0.28 of the next.
    EXPECT_NEAR(first[0] / settled[kBin], 0.28f, 0.01f);
    EXPECT_NEAR(first[1] / settled[kBin], 0.28f * 0.72f + 0.28f, 0.01f);
}

TEST(CreditsTrack, PlaysFromTheFileLoaderAndSeeks) {
    Rig rig;
    auto track = rig.play();
    ASSERT_TRUE(track);
    EXPECT_DOUBLE_EQ(track->position(), 0);
    Out o = rig.run(kRate);
    // The left side is the song time / 10.
    EXPECT_NEAR(o.l[kRate - 1], 0.1f, 0.001f);
    EXPECT_NEAR(track->position(), 1.0, 0.002);

    track->seek(3);
    EXPECT_DOUBLE_EQ(track->position(), 3);  // at once, before the mixer has it
    o = rig.run(kRate / 2);
    EXPECT_NEAR(o.l[kCrossfade + 100], 0.301f, 0.001f);
    EXPECT_NEAR(o.l[kRate / 2 - 1], 0.35f, 0.001f);
    EXPECT_NEAR(track->position(), 3.5, 0.002);
    // Never a jump bigger than the crossfade allows.
    for (size_t i = 1; i < kCrossfade * 2; ++i) ASSERT_LT(std::fabs(o.l[i] - o.l[i - 1]), 0.002f) << i;

    // Back to the start works too, and the music volume reaches the song.
    track->seek(0);
    rig.engine.setMusicVolume(0.5);
    o = rig.run(kRate / 2);
    EXPECT_NEAR(o.r[kRate / 2 - 1], 0.125f, 0.001f);
    EXPECT_NEAR(o.l[kRate / 2 - 1], 0.025f, 0.001f);
    EXPECT_EQ(rig.failures, 0);
}

TEST(CreditsTrack, CutToIsAtLeast50msAheadAndUncutOnlyUntilAFifthBeforeIt) {
    Rig rig;
    auto track = rig.play();
    rig.run(kRate);  // at 1 s

    // A splice in the past is pushed to 50 ms from now; the clip plays from clipPos.
    const std::optional<double> at = track->cutTo(slopeClip(2), 0.2, 1.0);
    ASSERT_TRUE(at);
    EXPECT_NEAR(*at, 1.05, 0.002);
    EXPECT_FALSE(track->uncut());  // already closer than 0.1 s
    Out o = rig.run(kRate / 5);
    EXPECT_NEAR(o.r[kRate / 10], 0.3f, 1e-4f);                 // the clip's right side
    EXPECT_NEAR(o.l[kRate / 10], 1.0f / 10 + 0.005f, 0.002f);  // 50 ms into the clip after its 1 s
    EXPECT_NEAR(track->position(), 1.2, 0.002);
    EXPECT_FALSE(track->cutTo(slopeClip(1), 3, 0));  // the splice has happened

    // Undone in time, the song goes on.
    Rig second;
    track = second.play();
    second.run(kRate);
    ASSERT_TRUE(track->cutTo(slopeClip(2), 1.5, 0));
    second.run(kRate / 5);  // 1.2: 0.3 s before
    EXPECT_TRUE(track->uncut());
    EXPECT_FALSE(track->uncut());  // nothing left to undo
    o = second.run(kRate / 2);
    EXPECT_NEAR(o.r.back(), 0.25f, 1e-4f);  // the song's right side
    EXPECT_NEAR(o.l.back(), 0.17f, 0.001f);

    // A lead brings the limit forward with the clip; the lead is cut to what clipPos allows.
    ASSERT_TRUE(track->cutTo(slopeClip(2), 2.5, 0.3, 1));
    second.run(kRate * 9 / 20);  // 2.15: 0.05 s before the clip comes in at 2.2, 0.35 s before the splice
    EXPECT_FALSE(track->uncut());
    o = second.run(kRate);
    EXPECT_NEAR(o.r[kRate / 5], 0.25f + 0.3f, 1e-3f);  // 2.35: song and pickup together
    EXPECT_NEAR(o.r[kRate * 3 / 4], 0.3f, 1e-4f);      // 2.9: the clip alone
}

TEST(CreditsTrack, FailuresCallOnFailFromUpdateAndNoOutputGivesNothing) {
    LogCapture log;
    Rig rig({{"broken.mp3", {1, 2, 3, 4, 5, 6, 7, 8}}});
    for (const char* name : {"broken.mp3", "missing.ogg"}) {
        const int before = rig.failures;
        auto track = rig.play(name);
        ASSERT_TRUE(track) << name;
        EXPECT_EQ(rig.failures, before) << name;  // not from inside playTrack
        rig.run(kRate / 50);
        EXPECT_TRUE(track->failed()) << name;
        EXPECT_FALSE(rig.engine.mixer()->hasTrack()) << name;
        EXPECT_FALSE(track->cutTo(slopeClip(1), 1, 0)) << name;
        rig.run(kRate / 50);
    }
    EXPECT_EQ(rig.failures, 2);
    EXPECT_TRUE(log.contains("Credits song could not be played: missing.ogg"));

    AudioEngine before;  // no init yet: no output
    EXPECT_EQ(before.playTrack("credits.ogg", nullptr), nullptr);
    AudioEngine silent;
    silent.disable();
    EXPECT_EQ(silent.playTrack("credits.ogg", nullptr), nullptr);
}

TEST(CreditsTrack, AStoppedTrackIsLetGoByTheEngineAndANewOneReplacesTheOld) {
    Rig rig;
    auto first = rig.play();
    rig.run(kRate / 10);
    auto second = rig.play();
    EXPECT_TRUE(first->stopped());
    Out o = rig.run(kRate / 10);
    EXPECT_NEAR(o.l.back(), 0.01f, 0.001f);  // the new one, from its start
    first->seek(2);                          // a control the engine let go of does nothing
    o = rig.run(kRate / 10);
    EXPECT_NEAR(o.l.back(), 0.02f, 0.001f);

    second->stop(0.05);
    o = rig.run(kRate / 10);
    EXPECT_EQ(o.l.back(), 0.0f);
    EXPECT_FALSE(rig.engine.mixer()->hasTrack());
    rig.run(kRate / 50);
    EXPECT_EQ(second.use_count(), 1);  // the engine let go of it
}
