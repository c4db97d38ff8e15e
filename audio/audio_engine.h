#pragma once
// All sound of the game on the game thread: the book of the three effect
// channels, sound handles, music selection (with the player's own songs),
// rooms, impact thumps, the announcer, the news voice with ducking and the
// capture tap. It talks to the mixer only through one-way messages; until
// init they wait in a bounded queue, and without an output everything is
// dropped and the game is silent.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/audio_clip.h"
#include "audio/audio_message.h"
#include "audio/audio_mixer.h"
#include "audio/audio_output.h"
#include "audio/convolver.h"
#include "audio/credits_track.h"
#include "audio/music_library.h"
#include "audio/my_music_player.h"
#include "audio/sounds_dat.h"
#include "core/sound_params.h"
#include "core/sound_sink.h"

namespace kst {

// The game state talks to it through its SoundSink side.
class AudioEngine : public SoundSink {
  public:
    // Bytes of a game data file ("ARENA0.PSM", "audio/announcer/male/ko.mp3"), nothing when missing.
    using FileLoader = std::function<std::optional<std::vector<uint8_t>>(const std::string& name)>;
    // A compressed clip decoded to PCM, null when it cannot be decoded.
    using ClipDecoder = std::function<std::shared_ptr<const AudioClip>(std::span<const uint8_t>)>;
    // Opens the device; throws kst::Error when there is none.
    using OutputOpener = std::function<std::unique_ptr<AudioOutput>()>;

    static constexpr size_t kChannels = 3;
    static constexpr size_t kQueueLimit = 256;  // messages held before init or while the mixer lags

    AudioEngine();
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the output, starts the mixer, sends the bank, volumes and quality,
    // then the queued messages. On failure logs "Audio unavailable: ..." once
    // and runs silent from then on.
    void init(const OutputOpener& open, SoundBank sounds, FileLoader loader);
    // `noaudio`: never opens an output; every message is dropped.
    void disable();
    // Closes the output and the mixer (before the platform's audio goes);
    // silent from then on.
    void shutdown();
    void setClipDecoder(ClipDecoder decoder) { decoder_ = std::move(decoder); }
    // Once per displayed frame: frees what the audio thread is done with,
    // retries held messages and runs delayed room changes.
    void update();
    void resume();

    bool isRunning() const { return mixer_ != nullptr; }
    bool isUnavailable() const { return unavailable_; }
    // The audio clock in seconds (the wall clock without an output).
    double now() const;
    AudioMixer* mixer() { return mixer_.get(); }
    size_t queuedMessages() const { return queue_.size(); }

    // Effects.
    SoundHandle playSound(int id, const SoundParams& params) override;
    SoundHandle playSoundSimple(int id, int pan, int volume = 64);
    int soundDurationMs(int id, int pitch) const override;
    void setPan(SoundHandle handle, int pan) override;
    void fadeOut(SoundHandle handle, int ms);
    void fadeOutSounds(int ms) override;
    void stopAllSounds();

    // Music by game file name; the player's own songs take its place where
    // the my-music mode says so.
    void playMusic(const std::string& name) override;
    void stopMusic() override;
    std::optional<std::string> music() const override { return music_; }

    // My music: mode `off`, `fights` or `always`.
    void setMusicLibrary(MusicLibrary library);
    void setMyMusicMode(const std::string& mode);
    void reloadMyMusic();
    size_t myMusicCount() const { return myMusic_.count(); }
    const std::string& nowPlaying() const { return myMusic_.nowPlaying(); }
    void nextSong();
    void setSongDecoderOpener(MyMusicPlayer::DecoderOpener open) {
        myMusic_.setDecoderOpener(std::move(open));
    }
    // Set by the host screen: a song started; the songs failed and the game's music plays instead.
    std::function<void(const std::string&)> onSong;
    std::function<void()> onMyMusicFailed;

    void setSoundVolume(double v);
    void setMusicVolume(double v);
    void setQuality(const std::string& quality);  // "classic" or "enhanced"
    void setRoom(int room);
    void setAcoustics(bool on);
    void setImpactBass(bool on) { impactBass_ = on; }
    void thump(double strength, double weight, double pan = 0);
    // A fight effect event (type code, native x, power) for the impact bass.
    void impact(int type, double x, double power);

    // Voice clips.
    std::shared_ptr<const AudioClip> decode(std::span<const uint8_t> bytes) const;
    std::shared_ptr<const AudioClip> loadBuffer(const std::string& path) const;
    void playBuffer(const std::shared_ptr<const AudioClip>& clip, double volume);
    void playSequence(const std::vector<std::shared_ptr<const AudioClip>>& clips, double volume, double delay,
                      double overlap);
    void stopSequence();

    // The announcer: `off`, `male` or `female`; robot names give the win clips.
    void setAnnouncer(const std::string& voice, const std::vector<std::string>& robotNames = {});
    void announce(const std::string& key) override;
    const std::string& announcer() const { return voice_; }

    // The credits song, read through the file loader and faded in linearly
    // to the music volume over max(0.01, fadeIn) seconds; it replaces any
    // credits song before it. Null without an output. A song that cannot be
    // played calls onFail from update().
    std::shared_ptr<CreditsTrack> playTrack(const std::string& path, std::function<void()> onFail,
                                            double fadeIn = 1.6);

    // Taps the final output for the clip recorder.
    std::shared_ptr<AudioCapture> captureStream();
    void releaseCapture();

    // The channel book, for tests and the debug overlay.
    struct Channel {
        int priority = 0;
        int soundId = -1;
        uint64_t guid = 0;
        double endTime = 0;
    };
    const std::array<Channel, kChannels>& channels() const { return book_; }

  private:
    void post(AudioMessage&& m);
    bool playing(const Channel& c) const { return now() < c.endTime; }
    int channelOf(SoundHandle handle) const;
    void applyRoom();
    void sendMusic(std::shared_ptr<const PsmModule> module);
    bool myMusicApplies(const std::string& name) const;
    // Plays the current name again from scratch.
    void replayMusic();
    void refreshMusic();
    void myMusicGaveUp();
    void sendGain(AudioMessageType type, double target, double tau, double at, bool cancel = false);
    uint64_t frameAt(double seconds) const;

    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<AudioMixer> mixer_;  // destroyed after the output stopped calling it
    bool unavailable_ = false;
    std::deque<AudioMessage> queue_;
    bool warnedQueue_ = false;

    SoundBank sounds_;
    FileLoader loader_;
    ClipDecoder decoder_;
    std::array<Channel, kChannels> book_{};
    uint64_t guid_ = 0;

    double soundVolume_ = 0.5;
    double musicVolume_ = 0.5;
    bool enhanced_ = false;
    std::optional<std::string> music_;
    MyMusicPlayer myMusic_;
    std::string myMusicMode_ = "off";
    bool myMusicFailed_ = false;
    int room_ = -1;
    bool acoustics_ = true;
    bool impactBass_ = true;
    std::map<int, std::shared_ptr<const ReverbResponse>> rooms_;
    std::optional<double> clearReverbAt_;

    std::string voice_ = "off";
    std::map<std::string, std::shared_ptr<const AudioClip>> voiceClips_;  // null: missing
    bool sequenceRunning_ = false;
    std::shared_ptr<AudioCapture> capture_;
    std::shared_ptr<CreditsTrack> track_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace kst
