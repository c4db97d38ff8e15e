#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "audio/audio_engine.h"
#include "audio/psm_writer.h"
#include "core/error.h"
#include "core/log.h"
#include "tests/audio/psm_fixtures.h"

using namespace kst;

namespace {

constexpr int kRate = 48000;

// An output the test drives itself: it never starts a thread.
class ManualOutput : public AudioOutput {
  public:
    int rate() const override { return kRate; }
    void start(AudioMixer&) override {}
};

// Sound 1: 8000 Hz, 800 bytes (100 ms); sound 2 the same; sound 5 empty.
SoundBank bank() {
    SoundBank b;
    b.sounds.resize(299);
    for (int id : {0, 1, 2, 3, 4}) b.sounds[id] = {std::vector<uint8_t>(800, 200), 131};
    return b;
}

std::map<std::string, std::vector<uint8_t>> files() {
    std::map<std::string, std::vector<uint8_t>> f;
    f["MENU.PSM"] = test::oneChannel(2, {{0, 0, psmNote(4, 0), 0, 100}}).bytes();
    f["ARENA0.PSM"] = test::oneChannel(2, {{0, 0, psmNote(5, 0), 0, 100}}).bytes();
    f["BAD.PSM"] = {1, 2, 3};
    for (std::string key : {"round1", "fight", "win-shredder"})
        f["audio/announcer/male/" + key + ".mp3"] = {7};
    return f;
}

AudioEngine::FileLoader loader() {
    return [f = files()](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        auto it = f.find(name);
        if (it == f.end()) return std::nullopt;
        return it->second;
    };
}

// "Decodes" any bytes into a 50 ms clip at 0.5.
std::shared_ptr<const AudioClip> fakeDecode(std::span<const uint8_t>) {
    auto c = std::make_shared<AudioClip>();
    c->rate = kRate;
    c->left.assign(kRate / 20, 0.5f);
    c->right.assign(kRate / 20, 0.5f);
    return c;
}

void start(AudioEngine& e) {
    e.setClipDecoder(fakeDecode);
    e.init([] { return std::make_unique<ManualOutput>(); }, bank(), loader());
}

float peak(AudioMixer& m, size_t frames, size_t from = 0, size_t to = SIZE_MAX) {
    std::vector<float> l(frames), r(frames);
    m.renderStereo(l.data(), r.data(), frames);
    float p = 0;
    for (size_t i = from; i < frames && i < to; ++i) p = std::max({p, std::fabs(l[i]), std::fabs(r[i])});
    return p;
}

}  // namespace

TEST(AudioEngine, ChannelChoiceFollowsPriorityAndDuplicates) {
    AudioEngine e;
    e.init({}, bank(), loader());  // no output: runs silent, the book still works
    SoundParams p;
    EXPECT_NE(e.playSound(1, p), 0);
    EXPECT_NE(e.playSound(2, p), 0);
    EXPECT_NE(e.playSound(3, p), 0);
    const uint64_t guid0 = e.channels()[0].guid;
    const SoundHandle fourth = e.playSound(4, p);  // all three hold priority 10 <= 10
    EXPECT_EQ(fourth % 4, 0);
    EXPECT_NE(e.channels()[0].guid, guid0);

    SoundParams low;
    low.priority = 5;
    EXPECT_EQ(e.playSound(1, low), 0);  // every channel holds a higher priority

    SoundParams skip;
    skip.skipDuplicate = true;
    EXPECT_EQ(e.playSound(2, skip), 0);  // sound 2 still plays
    SoundParams stop;
    stop.stopDuplicate = true;
    EXPECT_EQ(e.playSound(3, stop) % 4, 2);  // replaces the channel playing it

    SoundParams fixed;
    fixed.channel = 5;
    EXPECT_EQ(e.playSound(1, fixed) % 4, 2);

    EXPECT_EQ(e.playSound(5, p), 0);    // empty slot
    EXPECT_EQ(e.playSound(299, p), 0);  // no record past the bank
    EXPECT_EQ(e.playSound(-1, p), 0);
    EXPECT_EQ(e.soundDurationMs(5, 0), 0);
    EXPECT_EQ(e.soundDurationMs(1, 0), 100);
    EXPECT_EQ(e.soundDurationMs(1, -30), 166);  // 60 % of the rate
    EXPECT_EQ(e.soundDurationMs(1, 10), 76);    // 130 %
}

TEST(AudioEngine, SoundZeroIsNeverADuplicate) {
    AudioEngine e;
    e.init({}, bank(), loader());
    SoundParams skip;
    skip.skipDuplicate = true;
    EXPECT_NE(e.playSound(0, skip), 0);
    EXPECT_NE(e.playSound(0, skip), 0);
}

TEST(AudioEngine, QueueBeforeInitIsBoundedAndNoaudioDropsEverything) {
    LogCapture log;
    AudioEngine e;
    for (int i = 0; i < 1000; ++i) e.thump(1, 1);
    EXPECT_EQ(e.queuedMessages(), AudioEngine::kQueueLimit);
    EXPECT_TRUE(log.contains("[audio] message queue full: dropping the oldest messages"));

    AudioEngine off;
    off.disable();
    off.thump(1, 1);
    off.setSoundVolume(1);
    EXPECT_EQ(off.queuedMessages(), 0u);
}

TEST(AudioEngine, StaleHandlesAndImpactBassOffSendNothing) {
    AudioEngine e;
    start(e);
    AudioMixer& m = *e.mixer();
    peak(m, 16);
    const SoundHandle first = e.playSound(1, {});
    SoundParams fixed;
    fixed.channel = 0;
    e.playSound(2, fixed);  // reuses channel 0: the first handle is dead
    peak(m, 16);
    e.setPan(first, 100);
    e.fadeOut(first, 10);
    EXPECT_EQ(e.queuedMessages(), 0u);
    EXPECT_TRUE(e.channels()[0].endTime > e.now());  // fadeOut of a dead handle left the book alone

    e.setImpactBass(false);
    e.thump(1, 1);
    e.impact(7, 160, 60);
    peak(m, 16);
    EXPECT_EQ(m.thumpCount(), 0u);
    e.setImpactBass(true);
    e.impact(2, 160, 60);  // BLOCK: none
    e.impact(1, 160, 5);   // a hit below power 6: none
    peak(m, 16);
    EXPECT_EQ(m.thumpCount(), 0u);
    e.impact(1, 160, 30);
    e.impact(6, 160, 20);
    peak(m, 16);
    EXPECT_EQ(m.thumpCount(), 2u);
}

TEST(AudioEngine, InitFailureRunsSilentWithOneLogLine) {
    LogCapture log;
    AudioEngine e;
    e.thump(1, 1);
    e.init([]() -> std::unique_ptr<AudioOutput> { throw Error("no audio device"); }, bank(), loader());
    EXPECT_EQ(std::string(log.text()), "[audio] Audio unavailable: no audio device\n");
    EXPECT_TRUE(e.isUnavailable());
    EXPECT_FALSE(e.isRunning());
    e.playMusic("MENU.PSM");
    e.thump(1, 1);
    EXPECT_EQ(e.queuedMessages(), 0u);
}

TEST(AudioEngine, MusicSelection) {
    LogCapture log;
    AudioEngine e;
    start(e);
    AudioMixer& m = *e.mixer();
    e.setMusicVolume(1);
    e.playMusic("MENU.PSM");
    peak(m, 4800);
    EXPECT_TRUE(m.hasMusic());
    e.playMusic("MENU.PSM");  // already current: not restarted
    peak(m, 16);
    EXPECT_FALSE(m.musicFading());
    e.playMusic("ARENA0.PSM");
    peak(m, 16);
    EXPECT_TRUE(m.musicFading());  // the old module fades over 30 ms
    e.playMusic("NONE.PSM");
    EXPECT_TRUE(log.contains("[audio] Music not found: NONE.PSM"));
    e.playMusic("BAD.PSM");
    EXPECT_TRUE(log.contains("[audio] Music could not be read: BAD.PSM: PSM: file too short (3 bytes)"));
    EXPECT_EQ(*e.music(), "BAD.PSM");
    peak(m, 4800);
    EXPECT_TRUE(m.hasMusic());  // the previous module keeps playing
    e.stopMusic();
    EXPECT_FALSE(e.music());
    peak(m, 4800);
    EXPECT_FALSE(m.hasMusic());
    e.update();
}

TEST(AudioEngine, MusicAskedForBeforeInitStartsWithTheOutput) {
    AudioEngine e;
    e.setMusicVolume(1);
    e.playMusic("MENU.PSM");
    start(e);
    EXPECT_GT(peak(*e.mixer(), 4800), 0.01f);
}

TEST(AudioEngine, HitsThumpsAndRoundCallsAreAudible) {
    // What a fight does at a hit and a round call, heard through the capture tap.
    AudioEngine e;
    start(e);
    e.setSoundVolume(1);
    e.setRoom(1);
    e.setAnnouncer("male", {"Shredder", "Katana"});
    auto capture = e.captureStream();
    AudioMixer& m = *e.mixer();
    EXPECT_EQ(peak(m, 2400), 0.0f);  // silence before anything happens
    e.playSound(1, {});
    e.impact(1, 200, 40);
    EXPECT_GT(peak(m, 2400), 0.2f);
    peak(m, 48000);
    EXPECT_LT(peak(m, 2400), 0.01f);  // the hit and its reverb tail are over
    e.announce("round1");
    EXPECT_NEAR(peak(m, 960), 0.45f, 0.01f);  // sound volume 1 * 0.9 of a 0.5 clip
    e.announce("round2");                     // not decoded (missing file): skipped
    EXPECT_EQ(peak(m, 4800, 2400), 0.0f);
    std::vector<float> captured(2 * 200000);
    const size_t got = capture->read(captured.data(), 100000);
    EXPECT_GT(got, 48000u);
    float p = 0;
    for (size_t i = 0; i < 2 * got; ++i) p = std::max(p, std::fabs(captured[i]));
    EXPECT_GT(p, 0.2f);
    e.releaseCapture();
    peak(m, 16);
    e.update();
}

TEST(AudioEngine, NewsSequencePlaysBackToBackAndDucksTheMix) {
    AudioEngine e;
    start(e);
    e.setSoundVolume(1);
    AudioMixer& m = *e.mixer();
    peak(m, 16);
    auto clip = fakeDecode({});
    // Two 50 ms clips from 100 ms on, overlapping by 10 ms: 100-150 and 140-190 ms.
    e.playSound(1, {});  // an effect of 0.5625 for 100 ms, ducked from now on
    e.playSequence({clip, clip}, 0.8, 0.1, 0.01);
    std::vector<float> l(14400), r(14400);
    m.renderStereo(l.data(), r.data(), l.size());
    const float effect = 0.5625f * 127 / 128;
    EXPECT_NEAR(l[0], effect, 1e-3);
    EXPECT_NEAR(l[2400], effect * (0.4 + 0.6 * std::exp(-0.05 / 0.08)), 2e-3);
    EXPECT_NEAR(l[5000], 0.4f, 1e-5);  // 0.5 * 0.8
    EXPECT_NEAR(l[6900], 0.8f, 1e-5);  // both clips overlap
    EXPECT_NEAR(l[8000], 0.4f, 1e-5);
    EXPECT_EQ(l[9200], 0.0f);
    e.playSequence({clip, nullptr}, 1, 0, 0);  // a clip that did not decode: nothing plays
    m.renderStereo(l.data(), r.data(), 4800);
    EXPECT_EQ(l[100], 0.0f);
}
