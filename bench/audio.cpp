// Mixer cost per second of 48 kHz stereo audio (3 effect channels, a
// 16-channel module, reverb), PSM parse time, and the game thread's cost of
// decoding a second of the player's own song. The real-time budget is one
// second of audio per second; the aim is under 2 % of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "audio/audio_mixer.h"
#include "audio/convolver.h"
#include "audio/psm_effects.h"
#include "audio/psm_parser.h"
#include "audio/psm_writer.h"
#include "audio/song_decoder.h"
#include "tests/audio/song_fixtures.h"

using namespace kst;

namespace {

// Each timed second is rendered as 375 calls of 128 frames at 48 kHz.
constexpr int kRate = 48000;
constexpr size_t kBlock = 128;

// 16 channels, a note on every channel every other row, vibrato and slides.
std::vector<uint8_t> sixteenChannelModule(int patterns, int sampleBytes) {
    // Composes a module in memory: eight sine samples, then patterns with a note on all 16
    // channels on every even row.
    PsmComposer c("Bench", 16);
    for (int s = 0; s < 8; ++s) {
        std::vector<int8_t> pcm(static_cast<size_t>(sampleBytes));
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int8_t>(100 * std::sin(static_cast<double>(i) * (0.05 + 0.01 * s)));
        c.addSample(pcm, 48, 8448 + 500 * static_cast<uint32_t>(s), static_cast<uint32_t>(sampleBytes / 2),
                    static_cast<uint32_t>(sampleBytes));
    }
    for (int p = 0; p < patterns; ++p) {
        std::vector<PsmEvent> ev;
        // 32 note rows times 16 channels gives 512 events per pattern, alternating volume slide
        // down on rows 0, 4, 8 and vibrato on rows 2, 6, 10.
        for (int row = 0; row < 64; row += 2)
            for (int ch = 0; ch < 16; ++ch)
                ev.push_back({row, ch, psmNote(3 + (ch + row) % 3, (row + ch) % 12), ch % 8, 50,
                              (row / 2) % 2 ? psmfx::Vibrato : psmfx::VolumeSlideDown, 0x21});
        c.addPattern(64, ev);
    }
    c.identitySampleMap();
    // Even channels are panned to -63 and odd ones to 63, so both sides of the stereo mix carry
    // voices.
    for (int ch = 0; ch < 16; ++ch) c.pan(ch, ch % 2 ? 63 : -63);
    c.speed(6);
    c.tempo(125);
    // The order list plays each pattern once, in sequence.
    for (int p = 0; p < patterns; ++p) c.play(p);
    c.jump(19);
    return c.bytes();
}

AudioMessage message(AudioMessageType t) {
    AudioMessage m;
    m.type = t;
    return m;
}

// Three effect channels at rates 11025, 16025 and 21025 Hz, panned -50, 0 and 50.
void playEffects(AudioMixer& mixer) {
    for (int ch = 0; ch < 3; ++ch) {
        AudioMessage m = message(AudioMessageType::PLAY);
        m.ch = ch;
        m.id = ch;
        m.rate = 11025 + 5000 * ch;
        m.volume = 100;
        m.pan = -50 + 50 * ch;
        mixer.send(std::move(m));
    }
}

// A negative room means no reverb and no wet level, giving the dry baseline.
void mixerSecond(benchmark::State& state, int room) {
    AudioMixer mixer(kRate);
    AudioMessage s = message(AudioMessageType::SOUNDS);
    s.sounds = std::make_unique<MixerSounds>();
    for (int i = 0; i < 3; ++i) {
        // Three 40000-sample sines, each at a higher frequency than the last, sent to the mixer as
        // its sound set.
        std::vector<float> v(40000);
        for (size_t k = 0; k < v.size(); ++k) v[k] = static_cast<float>(0.5 * std::sin(k * 0.03 * (i + 1)));
        s.sounds->sounds.push_back(std::move(v));
    }
    mixer.send(std::move(s));
    AudioMessage vol = message(AudioMessageType::VOLUME);
    vol.soundVolume = 0.8;
    vol.musicVolume = 0.8;
    mixer.send(std::move(vol));
    AudioMessage q = message(AudioMessageType::QUALITY);
    // The QUALITY message is sent with enhanced on, so each measured mix runs in that mode.
    q.enhanced = true;
    mixer.send(std::move(q));
    AudioMessage music = message(AudioMessageType::MUSIC);
    music.player = std::make_unique<TrackerPlayer>(
        std::make_shared<const PsmModule>(parsePsm(sixteenChannelModule(4, 4000))), kRate);
    mixer.send(std::move(music));
    if (room >= 0) {
        AudioMessage r = message(AudioMessageType::REVERB);
        // The reverb response is built here, outside the timed loop, so the timing covers only its
        // use while rendering.
        r.convolver = std::make_unique<Convolver>(
            std::make_shared<ReverbResponse>(*makeImpulseResponse(room, kRate), kRate));
        mixer.send(std::move(r));
        AudioMessage w = message(AudioMessageType::WET);
        w.target = 0.3;
        mixer.send(std::move(w));
    }
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        // Effects are restarted each iteration so all three channels play through every measured
        // second.
        playEffects(mixer);  // keep all three channels busy
        // 375 blocks of 128 frames make exactly one second of 48 kHz audio.
        for (size_t done = 0; done < static_cast<size_t>(kRate); done += kBlock) {
            mixer.render(out.data(), kBlock, 2);
        }
        // Garbage collection runs inside the timing, so its cost counts toward the second of
        // audio.
        mixer.collectGarbage();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("per second of audio");
}

// Room 6 has the longest response (3.5 s); room 1 the shortest predelay, so
// every partition level works.
void BM_MixerSecondReverbRoom6(benchmark::State& state) {
    mixerSecond(state, 6);
}
BENCHMARK(BM_MixerSecondReverbRoom6)->Unit(benchmark::kMillisecond);

void BM_MixerSecondReverbRoom1(benchmark::State& state) {
    mixerSecond(state, 1);
}
BENCHMARK(BM_MixerSecondReverbRoom1)->Unit(benchmark::kMillisecond);

void BM_MixerSecondDry(benchmark::State& state) {
    mixerSecond(state, -1);
}
BENCHMARK(BM_MixerSecondDry)->Unit(benchmark::kMillisecond);

// The credits song alone: a 44.1 kHz stream resampled to 48 kHz, its gains,
// the analyser's transform every 512 frames, and a splice into an ending clip
// halfway through the second.
void BM_MixerSecondCreditsTrack(benchmark::State& state) {
    AudioMixer mixer(kRate);
    // One second of 44.1 kHz stereo sine, fed fresh to a new stream each iteration.
    const std::vector<float> pcm = test::sineFrames(44100, 2, 44100);
    auto clip = std::make_shared<AudioClip>();
    clip->rate = kRate;
    // The ending clip is one second of a constant 0.25 on both channels.
    clip->left.assign(kRate, 0.25f);
    clip->right.assign(kRate, 0.25f);
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        // Building the stream and sending the messages are kept out of the timing; only rendering
        // is measured.
        state.PauseTiming();
        auto song = std::make_shared<SongStream>(44100, 44100);
        song->write(pcm.data(), 44100);
        AudioMessage t = message(AudioMessageType::TRACK);
        t.song = std::move(song);
        t.report = std::make_shared<TrackReport>();
        t.target = 0.8;
        t.tau = 0.1;
        mixer.send(std::move(t));
        AudioMessage cut = message(AudioMessageType::TRACK_CUT);
        cut.clip = clip;
        // The splice into the clip happens at song time 0.5, halfway through the measured second.
        cut.songTime = 0.5;
        mixer.send(std::move(cut));
        state.ResumeTiming();
        for (size_t done = 0; done < static_cast<size_t>(kRate); done += kBlock)
            mixer.render(out.data(), kBlock, 2);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        // Freeing the finished song and clip is excluded from the measured time.
        mixer.collectGarbage();
        state.ResumeTiming();
    }
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_MixerSecondCreditsTrack)->Unit(benchmark::kMillisecond);

void BM_PsmParse(benchmark::State& state) {
    // A larger module than the mixer's: 20 patterns and 20000-byte samples.
    const std::vector<uint8_t> bytes = sixteenChannelModule(20, 20000);
    for (auto _ : state) {
        PsmModule m = parsePsm(bytes);
        benchmark::DoNotOptimize(m.patterns.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.SetLabel(std::to_string(bytes.size() / 1024) + " KiB module");
}
BENCHMARK(BM_PsmParse)->Unit(benchmark::kMicrosecond);

void BM_ReverbResponseBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto r = std::make_shared<ReverbResponse>(*makeImpulseResponse(6, kRate), kRate);
        benchmark::DoNotOptimize(r.get());
    }
}
BENCHMARK(BM_ReverbResponseBuild)->Unit(benchmark::kMillisecond);

// Ten seconds of 44.1 kHz stereo decoded in the chunks the song player uses.
void songDecode(benchmark::State& state, int format) {
    // 441000 frames at 44.1 kHz is ten seconds of stereo song.
    const std::vector<uint8_t> bytes = test::encodeSong(format, 44100, 2, 441000);
    std::vector<float> chunk(2 * 4096);
    for (auto _ : state) {
        auto decoder = openSongDecoder(bytes);
        size_t frames = 0;
        // Reads until the decoder returns zero frames; the total is kept so the decoding cannot be
        // optimised away.
        for (size_t got; (got = decoder->read(chunk.data(), 4096)) > 0;) frames += got;
        benchmark::DoNotOptimize(frames);
    }
    state.SetLabel("per 10 s of song");
}

void BM_SongDecodeMp3(benchmark::State& state) {
    songDecode(state, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}
BENCHMARK(BM_SongDecodeMp3)->Unit(benchmark::kMillisecond);

void BM_SongDecodeOggVorbis(benchmark::State& state) {
    songDecode(state, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}
BENCHMARK(BM_SongDecodeOggVorbis)->Unit(benchmark::kMillisecond);

}  // namespace
