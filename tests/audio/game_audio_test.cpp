// The whole path from the game state to the output, without a device: files
// written by the project's own writers, the boot seam, and an output that
// records what the mixer hands it, as the audio device would.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/game_audio.h"
#include "audio/sounds_dat.h"
#include "core/error.h"
#include "core/game_state.h"
#include "core/log.h"
#include "data/memory_provider.h"
#include "fight/fx_impacts.h"
#include "tests/audio/psm_fixtures.h"
#include "tests/audio/song_fixtures.h"

using namespace kst;

namespace {

constexpr int kRate = 44100;

// Pulls interleaved stereo blocks from the mixer on demand and keeps them.
class RecordingOutput : public AudioOutput {
  public:
    explicit RecordingOutput(std::vector<float>& tape) : tape_(tape) {}
    int rate() const override { return kRate; }
    void start(AudioMixer& mixer) override { mixer_ = &mixer; }

    // Plays n frames in device-sized blocks; returns their peak.
    float pull(size_t n) {
        float peak = 0;
        std::vector<float> block(2 * 441);
        for (size_t done = 0; done < n; done += 441) {
            mixer_->render(block.data(), 441, 2);
            tape_.insert(tape_.end(), block.begin(), block.end());
            for (float v : block) peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }

  private:
    std::vector<float>& tape_;
    AudioMixer* mixer_ = nullptr;
};

SoundBank fightBank() {
    SoundBank bank;
    bank.sounds.resize(299);
    std::vector<uint8_t> hit(2000);
    for (size_t i = 0; i < hit.size(); ++i) hit[i] = static_cast<uint8_t>(128 + 100 * std::sin(i * 0.3));
    bank.sounds[1] = {hit, 131};
    return bank;
}

struct Game {
    GameFiles files;
    AudioEngine engine;
    std::vector<float> tape;
    RecordingOutput* output = nullptr;

    Game() {
        files.put("SOUNDS.DAT", writeSoundsDat(fightBank()));
        files.put("ARENA0.PSM", test::oneChannel(4, {{0, 0, psmNote(4, 0), 0, 100}}).bytes());
        auto clips = std::make_unique<MemoryProvider>();
        clips->add("audio/announcer/male/round1.mp3",
                   test::encodeSong(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1, 11025));
        files.addProvider(std::move(clips));
    }
    void start(bool noaudio = false) {
        startGameAudio(
            engine, files,
            [this] {
                auto out = std::make_unique<RecordingOutput>(tape);
                output = out.get();
                return out;
            },
            noaudio);
    }
};

}  // namespace

TEST(GameAudio, HitsMusicThumpsAndRoundCallsReachTheOutput) {
    LogCapture log;
    Game g;
    g.start();
    ASSERT_TRUE(g.engine.isRunning());
    EXPECT_EQ(std::string(log.text()), "");
    g.engine.setSoundVolume(1);
    g.engine.setMusicVolume(1);
    g.engine.setAnnouncer("male");

    GameServices services;
    services.sound = &g.engine;  // the game state talks to the engine as its sound sink
    GameState gs(services, 1);
    FxBus fx;
    connectImpacts(fx, g.engine);

    EXPECT_EQ(g.output->pull(kRate / 10), 0.0f);  // silence before anything happens

    gs.playSound(1, {});
    EXPECT_EQ(gs.tracker.entries().size(), 1u);
    EXPECT_GT(g.output->pull(kRate / 20), 0.3f);  // the hit sound from SOUNDS.DAT
    g.output->pull(kRate / 2);
    g.engine.update();

    FxEvent hit;
    hit.type = FxType::HIT;
    hit.x = 160;
    hit.power = 40;
    fx.emit(hit);
    EXPECT_GT(g.output->pull(kRate / 10), 0.2f);  // the impact thump

    g.output->pull(kRate);
    EXPECT_LT(g.output->pull(kRate / 10), 0.001f);  // all quiet again
    gs.announce("round1");
    EXPECT_GT(g.output->pull(kRate / 4), 0.3f);  // the round call, decoded from MP3
    g.output->pull(kRate / 2);

    gs.playMusic("ARENA0.PSM");
    EXPECT_EQ(g.engine.music(), "ARENA0.PSM");
    EXPECT_GT(g.output->pull(kRate / 2), 0.01f);  // the module from the PSM writer
    gs.stopMusic();
    g.output->pull(kRate / 10);
    EXPECT_LT(g.output->pull(kRate / 10), 0.001f);
    g.engine.update();

    g.engine.shutdown();  // before the platform's audio goes
    EXPECT_FALSE(g.engine.isRunning());
    gs.playSound(1, {});
    gs.playMusic("ARENA0.PSM");
    EXPECT_EQ(g.engine.queuedMessages(), 0u);
}

TEST(GameAudio, AMissingOrBrokenSoundBankLeavesTheGameSilentButRunning) {
    for (bool broken : {false, true}) {
        LogCapture log;
        Game g;
        if (broken)
            g.files.put("SOUNDS.DAT", {1, 0, 0, 0, 8, 0, 0, 0});
        else
            g.files = GameFiles{};
        g.start();
        EXPECT_TRUE(g.engine.isRunning());
        EXPECT_EQ(std::string(log.text()), broken ? "[audio] No sound effects: SOUNDS.DAT: bad header\n"
                                                  : "[audio] No sound effects: Could not load SOUNDS.DAT "
                                                    "(not found)\n");
        EXPECT_EQ(g.engine.playSound(1, {}), 0);
        EXPECT_EQ(g.engine.soundDurationMs(1, 0), 0);
    }
}

TEST(GameAudio, NoaudioAndNoDeviceKeepTheQueueBounded) {
    Game off;
    off.start(true);
    EXPECT_TRUE(off.engine.isUnavailable());
    EXPECT_EQ(off.output, nullptr);                    // no output was ever opened
    EXPECT_EQ(off.engine.soundDurationMs(1, 0), 250);  // the bank still answers lengths

    LogCapture log;
    Game none;
    startGameAudio(
        none.engine, none.files,
        []() -> std::unique_ptr<AudioOutput> { throw Error("SDL audio: no device"); }, false);
    EXPECT_EQ(std::string(log.text()), "[audio] Audio unavailable: SDL audio: no device\n");

    AudioEngine later;  // sounds asked for before init wait, but only so many
    FxBus fx;
    connectImpacts(fx, later);
    for (AudioEngine* e : {&off.engine, &none.engine, &later}) {
        for (int i = 0; i < 5000; ++i) {
            e->playSound(1, {});
            e->thump(1, 1);
            FxEvent ko;
            ko.type = FxType::KO;
            fx.emit(ko);
            e->playMusic(i % 2 ? "ARENA0.PSM" : "MENU.PSM");
            e->update();
        }
        EXPECT_LE(e->queuedMessages(), AudioEngine::kQueueLimit);
    }
    EXPECT_EQ(off.engine.queuedMessages(), 0u);
    EXPECT_EQ(none.engine.queuedMessages(), 0u);
}
