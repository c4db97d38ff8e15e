#pragma once
// The mixer of the audio thread: three effect channels, impact thumps, the
// music player with its 30 ms switch fade, the player's own songs, the
// effects reverb, voice clips, the credits song, the ducking bus and the
// final clamp. A pure object: messages in through a
// lock-free queue, render(n) out. render never allocates, frees, locks or
// throws; whatever it is done with goes back through a second queue.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/audio_message.h"
#include "audio/gain_automation.h"
#include "audio/song_reader.h"
#include "audio/spsc_queue.h"

namespace kst {

class AudioMixer {
  public:
    static constexpr size_t kEffectChannels = 3;
    static constexpr size_t kThumps = 4;
    static constexpr size_t kClips = 16;
    static constexpr size_t kMaxBlock = 1024;  // longer renders run in pieces
    using MessageQueue = SpscQueue<AudioMessage, 1024>;
    using GarbageQueue = SpscQueue<AudioGarbage, 1024>;

    explicit AudioMixer(int rate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int rate() const { return rate_; }

    // Game thread.
    bool send(AudioMessage&& m) { return messages_.push(std::move(m)); }
    // Frees what the audio thread handed back; returns how many objects.
    size_t collectGarbage();
    // Audio clock: frames rendered so far.
    uint64_t frames() const { return frames_.load(std::memory_order_acquire); }

    // Audio thread: n interleaved frames of `channels` (1: the left side only).
    void render(float* out, size_t n, int channels = 2);
    // Audio thread: n frames into separate sides (the mixer's two outputs
    // after the output graph), for tests and tools.
    void renderStereo(float* left, float* right, size_t n);

    // Read-only views for tests.
    bool effectActive(size_t ch) const { return fx_[ch].active; }
    size_t thumpCount() const;
    bool hasMusic() const { return player_ != nullptr; }
    bool musicFading() const { return fading_ != nullptr; }
    bool hasSong() const { return song_.reader.stream != nullptr; }
    bool hasTrack() const { return track_.report != nullptr; }

  private:
    struct EffectChannel {
        const std::vector<float>* samples = nullptr;
        double pos = 0, step = 0;
        float gainL = 1, gainR = 1, targetL = 1, targetR = 1;
        float volume = 0, fade = 1, fadeDelta = 0;
        bool active = false;
    };
    struct Thump {
        bool active = false;
        uint64_t serial = 0;
        double t = 0, dur = 0, f0 = 0, f1 = 0, amp = 0, phase = 0;
        float gainL = 1, gainR = 1;
    };
    // A song of the player's own, resampled linearly from its rate.
    struct SongVoice {
        SongReader reader;
        float fade = 1;  // 1 while it plays; falls over 30 ms once it is stopped
        float gain = 1;  // the song gain when it was stopped
    };
    // The credits song: the stream (and the one a seek replaced, fading
    // out), a spliced ending clip, its own gain (the stop fade), the
    // analyser, then the volume ramp; it joins the final output.
    struct TrackVoice {
        std::shared_ptr<TrackReport> report;
        uint16_t generation = 0;
        SongReader song;
        double songBase = 0;  // song seconds at the stream's first frame
        GainAutomation songFade{1};
        SongReader outgoing;
        GainAutomation outgoingFade{0};
        // The splice: the clip enters at song time `entry` (from clip frame
        // `clipPos`) and the song leaves at `splice`, each over a crossfade.
        std::shared_ptr<const AudioClip> clip;
        double entry = 0, splice = 0;
        double clipPos = 0, clipAtSplice = 0, clipStep = 0, clipRate = 1;
        bool cut = false, clipIn = false, spliced = false;
        GainAutomation clipFade{0};
        GainAutomation own{1};
        GainAutomation ramp{0};
        uint64_t releaseAt = UINT64_MAX;
    };
    struct ClipVoice {
        std::shared_ptr<const AudioClip> clip;
        uint64_t start = 0;
        double pos = 0, step = 0;
        float volume = 0;
        bool sequence = false;
    };

    void handle(AudioMessage& m);
    void renderBlock(float* left, float* right, size_t n);
    void retire(AudioGarbage&& g);
    void retirePlayer(std::unique_ptr<TrackerPlayer> p);
    void retireSong(SongVoice& v);
    void stopSong();
    // Adds the voice into the music sums; false once the song is over.
    bool renderSong(SongVoice& v, size_t n, bool fading);
    void flushRetired();
    void handleTrack(AudioMessage& m);
    // Adds the credits song into the final sums.
    void renderTrack(float* left, float* right, size_t n);
    void retireTrack();
    void dropCut(uint64_t at);
    double trackTime() const;

    int rate_;
    MessageQueue messages_;
    GarbageQueue garbage_;
    std::array<AudioGarbage, 256> retired_{};  // held while the garbage queue is full
    size_t retiredCount_ = 0;
    alignas(
        std::shared_ptr<const AudioClip>) unsigned char clipLeak_[sizeof(std::shared_ptr<const AudioClip>)];
    alignas(std::shared_ptr<AudioCapture>) unsigned char captureLeak_[sizeof(std::shared_ptr<AudioCapture>)];
    alignas(std::shared_ptr<SongStream>) unsigned char songLeak_[sizeof(std::shared_ptr<SongStream>)];
    alignas(std::shared_ptr<TrackReport>) unsigned char reportLeak_[sizeof(std::shared_ptr<TrackReport>)];

    std::unique_ptr<MixerSounds> sounds_;
    std::array<EffectChannel, kEffectChannels> fx_{};
    std::array<Thump, kThumps> thumps_{};
    uint64_t thumpSerial_ = 0;
    std::array<ClipVoice, kClips> clips_{};

    std::unique_ptr<TrackerPlayer> player_;
    std::unique_ptr<TrackerPlayer> fading_;
    float fadeGain_ = 0;
    float fadeStep_;
    double soundVolume_ = 0.5;
    double musicVolume_ = 0.5;
    Interpolation quality_ = Interpolation::LINEAR;

    SongVoice song_;
    SongVoice fadingSong_;
    GainAutomation songGain_{0};
    TrackVoice track_;
    uint64_t crossfadeFrames_;

    std::unique_ptr<Convolver> convolver_;
    GainAutomation wet_{0};
    GainAutomation mix_{1};
    GainAutomation sequenceGain_{1};
    std::shared_ptr<AudioCapture> capture_;
    uint64_t stopSequenceAt_ = UINT64_MAX;

    std::vector<float> musicL_, musicR_, fadeL_, fadeR_, fxL_, fxR_, dryL_, dryR_, wetL_, wetR_, outL_, outR_;
    uint64_t frame_ = 0;
    std::atomic<uint64_t> frames_{0};
};

}  // namespace kst
