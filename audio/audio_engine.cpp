/*
 * Runs the game-thread side of the audio. Each request becomes an AudioMessage that post sends to
 * the mixer, or holds in a bounded queue until init opens the output, or while the mixer refuses.
 * A book of sound channels mirrors what the mixer plays, so playSound can pick a channel and hand
 * out checkable handles. Music comes either from a tracker module or from the player's own
 * library, announcer clips are decoded once, and reverb responses are built per room. init must
 * run before anything that needs the output rate, and update must be called regularly to drain the
 * queue and drive the music players.
 */
#include "audio/audio_engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "audio/announcer.h"
#include "audio/impact_bass.h"
#include "audio/mix_rules.h"
#include "audio/psm_parser.h"
#include "audio/reverb_presets.h"
#include "audio/song_decoder.h"
#include "core/error.h"
#include "core/log.h"

namespace kst {

namespace {

AudioMessage message(AudioMessageType t) {
    AudioMessage m;
    m.type = t;
    return m;
}

// Seconds after the wet gain goes to 0 before the convolver is removed, so the tail can fade.
constexpr double kReverbClearDelay = 0.5;
constexpr double kSongFadeIn = 1.2;      // seconds, linear
// Time constant for song volume changes.
constexpr double kSongVolumeTau = 0.05;  // seconds

// "ARENA" and a digit, any case: the fight music.
bool isArenaModule(const std::string& name) {
    // Scans for the five letters followed by a digit: "music/arena3.psm" matches. "ARENA" at the
    // very end does not, because a character must follow it.
    for (size_t i = 0; i + 5 < name.size(); ++i) {
        bool match = true;
        for (size_t k = 0; k < 5 && match; ++k)
            match = std::toupper(static_cast<unsigned char>(name[i + k])) == "ARENA"[k];
        if (match && std::isdigit(static_cast<unsigned char>(name[i + 5]))) return true;
    }
    return false;
}

uint32_t clockSeed() {
    // Steady-clock ticks, cut to 32 bits, seed the music library player.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

AudioEngine::AudioEngine()
    : myMusic_(MyMusicPlayer::Output{[this](std::shared_ptr<SongStream> song) {
                                         AudioMessage m = message(AudioMessageType::SONG);
                                         m.song = std::move(song);
                                         m.target = musicVolume_;
                                         m.tau = kSongFadeIn;
                                         post(std::move(m));
                                     },
                                     [this] { post(message(AudioMessageType::SONG_STOP)); }},
               clockSeed()),
      start_(std::chrono::steady_clock::now()) {
    decoder_ = decodeClip;
    myMusic_.onSong = [this](const std::string& name) {
        if (onSong) onSong(name);
    };
    myMusic_.onGaveUp = [this] { myMusicGaveUp(); };
}

AudioEngine::~AudioEngine() {
    if (track_) track_->detach();
    output_.reset();  // stops the callback before the mixer goes
    mixer_.reset();
}

void AudioEngine::disable() {
    // After this every post is dropped and any held messages are discarded. init also returns
    // early from then on.
    unavailable_ = true;
    queue_.clear();
}

void AudioEngine::shutdown() {
    // Unlike the destructor, this also stops the library player and disables the engine, so
    // nothing more is queued.
    myMusic_.stop();
    if (track_) track_->detach();
    track_.reset();
    output_.reset();  // stops the callback before the mixer goes
    mixer_.reset();
    disable();
}

void AudioEngine::init(const OutputOpener& open, SoundBank sounds, FileLoader loader) {
    // The bank and the loader are kept even when no output opens, so soundDurationMs and
    // loadBuffer still work. A second init after success only replaces them.
    sounds_ = std::move(sounds);
    loader_ = std::move(loader);
    if (unavailable_ || mixer_) return;
    try {
        if (!open) throw Error("no audio output");
        auto output = open();
        if (!output) throw Error("no audio output");
        auto mixer = std::make_unique<AudioMixer>(output->rate());

        // The bank, the volumes and the quality reach the new mixer before the output starts, so
        // the first callback already has them.
        AudioMessage bank = message(AudioMessageType::SOUNDS);
        bank.sounds = std::make_unique<MixerSounds>();
        for (const SoundRecord& r : sounds_.sounds) bank.sounds->sounds.push_back(soundToFloat(r));
        mixer->send(std::move(bank));
        AudioMessage vol = message(AudioMessageType::VOLUME);
        vol.soundVolume = soundVolume_;
        vol.musicVolume = musicVolume_;
        mixer->send(std::move(vol));
        AudioMessage q = message(AudioMessageType::QUALITY);
        q.enhanced = enhanced_;
        mixer->send(std::move(q));

        output->start(*mixer);
        // mixer_ and output_ are only set after start succeeds. Any throw leaves both empty and
        // disables audio.
        mixer_ = std::move(mixer);
        output_ = std::move(output);
    } catch (const std::exception& e) {
        logLine("audio", std::string("Audio unavailable: ") + e.what());
        disable();
        return;
    }
    // What waited for the output, in order; then the state that needs its rate.
    std::deque<AudioMessage> waiting = std::move(queue_);
    queue_.clear();
    for (AudioMessage& m : waiting) post(std::move(m));
    if (music_) {
        // A song asked for before init was only recorded. It is cleared so playMusic's same-name
        // check does not skip it.
        const std::string name = *music_;
        music_.reset();
        playMusic(name);
    }
    // -1 means no room was ever set.
    if (room_ >= 0) applyRoom();
}

void AudioEngine::post(AudioMessage&& m) {
    if (unavailable_) return;
    // A direct send is tried only when nothing is held, so a message never overtakes earlier ones.
    if (mixer_ && queue_.empty() && mixer_->send(std::move(m))) return;
    // Held until init, or while the audio thread is behind; bounded so that a
    // game without an output cannot grow it forever: the oldest goes first.
    if (queue_.size() >= kQueueLimit) {
        queue_.pop_front();
        // The overflow is logged only once per engine.
        if (!warnedQueue_) {
            logLine("audio", "message queue full: dropping the oldest messages");
            warnedQueue_ = true;
        }
    }
    queue_.push_back(std::move(m));
}

void AudioEngine::update() {
    if (!mixer_) return;
    mixer_->collectGarbage();
    myMusic_.update();
    if (track_) {
        // onFail may start another song; only the one updated is let go.
        const std::shared_ptr<CreditsTrack> t = track_;
        if (!t->update() && track_ == t) track_.reset();
    }
    while (!queue_.empty() && mixer_->send(std::move(queue_.front()))) queue_.pop_front();
    if (clearReverbAt_ && now() >= *clearReverbAt_) {
        clearReverbAt_.reset();
        // The convolver is cleared only if reverb is still off when the delay ends. applyRoom
        // cancels the timer when reverb comes back on.
        if (!acoustics_ || !reverbPreset(room_)) post(message(AudioMessageType::REVERB));
    }
}

void AudioEngine::resume() {
    if (output_) output_->resume();
}

double AudioEngine::now() const {
    // Time is counted in mixer frames once there is a mixer: 96000 frames at 48000 Hz is 2.0 s.
    // Before init it is wall time since construction.
    if (mixer_) return static_cast<double>(mixer_->frames()) / mixer_->rate();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

uint64_t AudioEngine::frameAt(double seconds) const {
    if (!mixer_ || seconds <= 0) return 0;
    // 0 means "at once"; for example, 1.5 s at 44100 Hz gives frame 66150.
    return static_cast<uint64_t>(std::llround(seconds * mixer_->rate()));
}

SoundHandle AudioEngine::playSound(int id, const SoundParams& params) {
    const SoundRecord* rec = sounds_.find(id);
    // An id past the bank (299 in the classic one) has no record: nothing plays.
    if (!rec || rec->empty()) return 0;
    int ch = -1;
    if (params.channel >= 0) {
        // An explicit channel is capped at 2 and skips the search below.
        ch = std::min(params.channel, 2);
    } else {
        // Id 0 is never treated as a duplicate. With stopDuplicate the playing copy's channel is
        // reused; with skipDuplicate nothing plays.
        if (id != 0 && (params.skipDuplicate || params.stopDuplicate)) {
            for (size_t c = 0; c < kChannels; ++c) {
                if (book_[c].soundId == id && playing(book_[c])) {
                    if (params.skipDuplicate) return 0;
                    ch = static_cast<int>(c);
                    break;
                }
            }
        }
        // Otherwise the first free channel is used, then the first one whose priority is no higher
        // than the request's. If neither exists, nothing plays.
        for (size_t c = 0; ch < 0 && c < kChannels; ++c)
            if (!playing(book_[c])) ch = static_cast<int>(c);
        for (size_t c = 0; ch < 0 && c < kChannels; ++c)
            if (book_[c].priority <= params.priority) ch = static_cast<int>(c);
        if (ch < 0) return 0;
    }
    const int rate = adjustPitch(soundRate(rec->freqKey), params.pitch);
    // A pitch that drives the rate to zero or below plays nothing.
    if (rate <= 0) return 0;
    Channel& c = book_[static_cast<size_t>(ch)];
    c.priority = params.priority;
    c.soundId = id;
    c.guid = ++guid_;
    // The booked end is data size over rate: 22050 samples at 11025 Hz ends 2 s from now.
    c.endTime = now() + static_cast<double>(rec->data.size()) / rate;
    AudioMessage m = message(AudioMessageType::PLAY);
    m.ch = ch;
    m.id = id;
    m.rate = rate;
    m.volume = std::clamp(params.volume, 0, 127);
    m.pan = std::clamp(params.panning, -100, 100);
    m.fadeInMs = std::max(0, params.fadeInMs);
    post(std::move(m));
    // The handle is guid * 4 + channel. guid 7 on channel 2 gives 30, and channelOf reads back 30
    // % 4 = 2 and 30 / 4 = 7. Guids start at 1, so no valid handle is 0.
    return static_cast<SoundHandle>(c.guid) * 4 + ch;
}

SoundHandle AudioEngine::playSoundSimple(int id, int pan, int volume) {
    SoundParams p;
    p.panning = pan;
    p.volume = volume;
    return playSound(id, p);
}

int AudioEngine::soundDurationMs(int id, int pitch) const {
    const SoundRecord* rec = sounds_.find(id);
    if (!rec || rec->empty()) return 0;
    const int rate = adjustPitch(soundRate(rec->freqKey), pitch);
    if (rate <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(rec->data.size()) * 1000 / rate);
}

int AudioEngine::channelOf(SoundHandle handle) const {
    if (handle <= 0) return -1;
    const size_t ch = static_cast<size_t>(handle % 4);
    // When a channel has been reused, its guid no longer matches, so a stale handle gets -1 and is
    // ignored.
    if (ch >= kChannels || book_[ch].guid != static_cast<uint64_t>(handle / 4)) return -1;
    return static_cast<int>(ch);
}

void AudioEngine::setPan(SoundHandle handle, int pan) {
    const int ch = channelOf(handle);
    if (ch < 0) return;
    AudioMessage m = message(AudioMessageType::PAN);
    m.ch = ch;
    m.pan = std::clamp(pan, -100, 100);
    post(std::move(m));
}

void AudioEngine::fadeOut(SoundHandle handle, int ms) {
    const int ch = channelOf(handle);
    if (ch < 0) return;
    Channel& c = book_[static_cast<size_t>(ch)];
    // The booked end moves earlier to the fade's end, so the channel counts as free once the fade
    // is over.
    c.endTime = std::min(c.endTime, now() + ms / 1000.0);
    AudioMessage m = message(AudioMessageType::FADE);
    m.ch = ch;
    m.ms = ms;
    post(std::move(m));
}

void AudioEngine::fadeOutSounds(int ms) {
    for (size_t ch = 0; ch < kChannels; ++ch) {
        Channel& c = book_[ch];
        if (!playing(c)) continue;
        c.endTime = std::min(c.endTime, now() + ms / 1000.0);
        AudioMessage m = message(AudioMessageType::FADE);
        m.ch = static_cast<int>(ch);
        m.ms = ms;
        post(std::move(m));
    }
}

void AudioEngine::stopAllSounds() {
    for (size_t ch = 0; ch < kChannels; ++ch) {
        // Every channel gets STOP and is booked free, idle ones included.
        book_[ch].endTime = 0;
        AudioMessage m = message(AudioMessageType::STOP);
        m.ch = static_cast<int>(ch);
        post(std::move(m));
    }
}

void AudioEngine::playMusic(const std::string& name) {
    // Asking for the song already recorded does nothing. The name is recorded even without a
    // mixer, so init can start it.
    if (music_ && *music_ == name) return;
    music_ = name;
    if (unavailable_ || !mixer_) return;  // read at init, when the loader and the rate are known
    if (myMusicApplies(name)) {
        post(message(AudioMessageType::MUSIC_STOP));
        // Every fight starts a new song; elsewhere a song that plays goes on.
        myMusic_.play(isArenaModule(name));
        return;
    }
    // The tracker path: the library player stops, and a missing, throwing or unreadable file is
    // only logged.
    myMusic_.stop();
    std::optional<std::vector<uint8_t>> bytes;
    try {
        if (loader_) bytes = loader_(name);
    } catch (const std::exception&) {
        bytes.reset();
    }
    if (!bytes) {
        logLine("audio", "Music not found: " + name);
        return;
    }
    std::shared_ptr<const PsmModule> module;
    try {
        module = std::make_shared<const PsmModule>(parsePsm(*bytes));
    } catch (const std::exception& e) {
        logLine("audio", "Music could not be read: " + name + ": " + e.what());
        return;
    }
    sendMusic(std::move(module));
}

void AudioEngine::sendMusic(std::shared_ptr<const PsmModule> module) {
    AudioMessage m = message(AudioMessageType::MUSIC);
    try {
        // The tracker player is built with the mixer's rate. Callers reach here only once mixer_
        // exists.
        m.player = std::make_unique<TrackerPlayer>(std::move(module), mixer_->rate());
    } catch (const std::exception& e) {
        logLine("audio", std::string("Music could not be read: ") + e.what());
        return;
    }
    post(std::move(m));
}

void AudioEngine::stopMusic() {
    // The song is forgotten, so a later playMusic of the same name starts it again.
    music_.reset();
    post(message(AudioMessageType::MUSIC_STOP));
    myMusic_.stop();
}

bool AudioEngine::myMusicApplies(const std::string& name) const {
    // The library is used only when it has songs and has not given up. With "always" it covers
    // every song; with "fights" it covers only arena modules.
    if (myMusic_.count() == 0 || myMusicFailed_) return false;
    return myMusicMode_ == "always" || (myMusicMode_ == "fights" && isArenaModule(name));
}

void AudioEngine::replayMusic() {
    // The name is forgotten and then replayed, to get past the same-name check and choose the
    // source again.
    if (!music_) return;
    const std::string name = *music_;
    music_.reset();
    playMusic(name);
}

void AudioEngine::refreshMusic() {
    // A replay happens only when the chosen source differs from the one playing.
    if (music_ && myMusicApplies(*music_) != myMusic_.playing()) replayMusic();
}

void AudioEngine::setMusicLibrary(MusicLibrary library) {
    myMusic_.setLibrary(std::move(library));
    reloadMyMusic();
}

void AudioEngine::setMyMusicMode(const std::string& mode) {
    // Any other mode becomes "off".
    myMusicMode_ = mode == "fights" || mode == "always" ? mode : "off";
    refreshMusic();
}

void AudioEngine::reloadMyMusic() {
    const bool wasPlaying = myMusic_.playing();
    myMusic_.reload();
    // A reload clears the failure, so the new library gets another try. If the library was playing
    // and is now empty, the module music takes over.
    myMusicFailed_ = false;
    if (wasPlaying && myMusic_.count() == 0)
        replayMusic();
    else
        refreshMusic();
}

void AudioEngine::nextSong() {
    if (myMusic_.playing()) myMusic_.next();
}

void AudioEngine::myMusicGaveUp() {
    // The flag makes myMusicApplies false, so the replay falls back to the module music before the
    // callback runs.
    myMusicFailed_ = true;
    replayMusic();
    if (onMyMusicFailed) onMyMusicFailed();
}

void AudioEngine::setSoundVolume(double v) {
    // Values are clamped to 0 to 1, and both volumes are always sent together.
    soundVolume_ = std::clamp(v, 0.0, 1.0);
    AudioMessage m = message(AudioMessageType::VOLUME);
    m.soundVolume = soundVolume_;
    m.musicVolume = musicVolume_;
    post(std::move(m));
}

void AudioEngine::setMusicVolume(double v) {
    musicVolume_ = std::clamp(v, 0.0, 1.0);
    AudioMessage m = message(AudioMessageType::VOLUME);
    m.soundVolume = soundVolume_;
    m.musicVolume = musicVolume_;
    post(std::move(m));
    // A credits track and a playing library song follow the new music volume; the song glides with
    // kSongVolumeTau.
    if (track_) track_->setMusicVolume(musicVolume_);
    if (myMusic_.playing()) {
        AudioMessage g = message(AudioMessageType::SONG_GAIN);
        g.target = musicVolume_;
        g.tau = kSongVolumeTau;
        post(std::move(g));
    }
}

void AudioEngine::setQuality(const std::string& quality) {
    enhanced_ = quality == "enhanced";
    AudioMessage m = message(AudioMessageType::QUALITY);
    m.enhanced = enhanced_;
    post(std::move(m));
}

void AudioEngine::setRoom(int room) {
    // Setting the same room again sends nothing.
    if (room == room_) return;
    room_ = room;
    applyRoom();
}

void AudioEngine::setAcoustics(bool on) {
    acoustics_ = on;
    applyRoom();
}

void AudioEngine::sendGain(AudioMessageType type, double target, double tau, double at, bool cancel) {
    AudioMessage m = message(type);
    m.target = target;
    m.tau = tau;
    // A time of 0 or less becomes frame 0, that is, at once.
    m.at = frameAt(at);
    m.cancel = cancel;
    post(std::move(m));
}

void AudioEngine::applyRoom() {
    if (!mixer_) return;  // applied at init, when the rate is known
    // Reverb applies only when acoustics are on and the room has a preset. Its response is built
    // once per room at the mixer's rate and kept in rooms_. The wet gain rises over 0.05 s and any
    // pending clear is cancelled. Otherwise the wet gain falls and the convolver goes
    // kReverbClearDelay later.
    const ReverbPreset* preset = acoustics_ ? reverbPreset(room_) : nullptr;
    if (preset) {
        std::shared_ptr<const ReverbResponse>& response = rooms_[room_];
        if (!response) {
            auto ir = makeImpulseResponse(room_, mixer_->rate());
            response = std::make_shared<const ReverbResponse>(*ir, mixer_->rate());
        }
        AudioMessage m = message(AudioMessageType::REVERB);
        m.convolver = std::make_unique<Convolver>(response);
        post(std::move(m));
        sendGain(AudioMessageType::WET, preset->wet, 0.05, 0);
        clearReverbAt_.reset();
    } else {
        sendGain(AudioMessageType::WET, 0, 0.05, 0);
        clearReverbAt_ = now() + kReverbClearDelay;
    }
}

void AudioEngine::thump(double strength, double weight, double pan) {
    // Nothing is sent when the impact bass is off or the strength is not positive; the pan is
    // rounded to a whole number.
    if (!impactBass_ || strength <= 0) return;
    const ThumpShape t = thumpShape(strength, weight, pan);
    AudioMessage m = message(AudioMessageType::THUMP);
    m.amp = t.amp;
    m.f0 = t.f0;
    m.f1 = t.f1;
    m.dur = t.dur;
    m.pan = static_cast<int>(std::lround(t.pan));
    post(std::move(m));
}

void AudioEngine::impact(int type, double x, double power) {
    // impactThump decides whether this impact type gets a thump at all.
    if (auto call = impactThump(type, x, power)) thump(call->strength, call->weight, call->pan);
}

std::shared_ptr<const AudioClip> AudioEngine::decode(std::span<const uint8_t> bytes) const {
    if (!decoder_) return nullptr;
    try {
        // A decoder that throws gives nullptr, like a missing decoder.
        return decoder_(bytes);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<const AudioClip> AudioEngine::loadBuffer(const std::string& path) const {
    if (!loader_) return nullptr;
    std::optional<std::vector<uint8_t>> bytes;
    try {
        // A loader that throws or finds nothing gives nullptr.
        bytes = loader_(path);
    } catch (const std::exception&) {
        return nullptr;
    }
    return bytes ? decode(*bytes) : nullptr;
}

void AudioEngine::playBuffer(const std::shared_ptr<const AudioClip>& clip, double volume) {
    if (!clip) return;
    AudioMessage m = message(AudioMessageType::CLIP);
    m.clip = clip;
    m.clipVolume = std::clamp(volume, 0.0, 1.0);
    post(std::move(m));
}

void AudioEngine::playSequence(const std::vector<std::shared_ptr<const AudioClip>>& clips, double volume,
                               double delay, double overlap) {
    // Any running sequence is stopped first, even when the new one ends up not playing.
    stopSequence();
    if (clips.empty()) return;
    for (const auto& c : clips)
        if (!c) return;  // plays only when every clip decoded
    const double t = now();
    const double first = t + delay;
    sendGain(AudioMessageType::SEQUENCE_GAIN, std::clamp(volume, 0.0, 1.0), 0, 0, true);
    // Clips start one after another, overlapping by overlap seconds. For clips of 1.0 s and 0.8 s,
    // delay 0.5, overlap 0.1 and now 10: starts at 10.5 and 11.4, end 12.2. Music ducks to 0.4
    // from 10.3 and returns to 1 at 12.3.
    double start = first, end = first;
    for (size_t i = 0; i < clips.size(); ++i) {
        AudioMessage m = message(AudioMessageType::CLIP);
        m.clip = clips[i];
        m.clipVolume = 1;
        m.sequence = true;
        m.at = frameAt(start);
        post(std::move(m));
        end = start + clips[i]->seconds();
        start += std::max(0.0, clips[i]->seconds() - overlap);
    }
    sendGain(AudioMessageType::MIX, 0.4, 0.08, std::max(t, first - 0.2), true);
    sendGain(AudioMessageType::MIX, 1, 0.25, end + 0.1);
    sequenceRunning_ = true;
}

void AudioEngine::stopSequence() {
    if (!sequenceRunning_) return;
    // The sequence gain falls over 0.03 s, its clips stop 0.2 s later, and the mix returns to 1.
    sequenceRunning_ = false;
    const double t = now();
    sendGain(AudioMessageType::SEQUENCE_GAIN, 0, 0.03, 0, true);
    AudioMessage stop = message(AudioMessageType::STOP_SEQUENCE);
    stop.at = frameAt(t + 0.2);
    post(std::move(stop));
    sendGain(AudioMessageType::MIX, 1, 0.2, 0, true);
}

void AudioEngine::setAnnouncer(const std::string& voice, const std::vector<std::string>& robotNames) {
    // Any voice but "male" or "female" turns the announcer off and drops the cache. A new voice
    // clears the cache; the same voice only loads keys it lacks.
    if (voice != "male" && voice != "female") {
        voice_ = "off";
        voiceClips_.clear();
        return;
    }
    if (voice != voice_) voiceClips_.clear();
    voice_ = voice;
    // Decoded once; a clip that fails is kept as missing so it is not fetched again.
    for (const std::string& key : announcerKeys(robotNames)) {
        if (voiceClips_.count(key)) continue;
        voiceClips_[key] = loadBuffer(announcerClipPath(voice_, key));
    }
}

void AudioEngine::announce(const std::string& key) {
    if (voice_ == "off") return;
    auto it = voiceClips_.find(key);
    if (it == voiceClips_.end() || !it->second) return;
    // Plays at 90% of the sound volume; a missing or undecoded clip is silent.
    playBuffer(it->second, soundVolume_ * 0.9);
}

std::shared_ptr<CreditsTrack> AudioEngine::playTrack(const std::string& path, std::function<void()> onFail,
                                                     double fadeIn) {
    // Needs a mixer. The previous track is stopped and detached, and the new track posts its
    // messages and resumes the output through this engine.
    if (!mixer_) return nullptr;
    if (track_) {
        track_->stop();
        track_->detach();
    }
    track_ = std::make_shared<CreditsTrack>([this](AudioMessage&& m) { post(std::move(m)); },
                                            [this] { resume(); }, std::move(onFail));
    std::optional<std::vector<uint8_t>> bytes;
    try {
        if (loader_) bytes = loader_(path);
    } catch (const std::exception&) {
        bytes.reset();
    }
    track_->start(path, std::move(bytes), musicVolume_, fadeIn);
    return track_;
}

std::shared_ptr<AudioCapture> AudioEngine::captureStream() {
    if (!mixer_) return nullptr;
    if (!capture_) {
        // Built once. Two seconds at the mixer rate, e.g. 96000 frames, is rounded up by
        // AudioCapture to 131072 frames.
        capture_ = std::make_shared<AudioCapture>(static_cast<size_t>(mixer_->rate()) * 2);
        AudioMessage m = message(AudioMessageType::CAPTURE);
        m.capture = capture_;
        post(std::move(m));
    }
    return capture_;
}

void AudioEngine::releaseCapture() {
    if (!capture_) return;
    capture_.reset();
    // A CAPTURE message with no capture attached is posted to the mixer after the engine drops its
    // own reference.
    post(message(AudioMessageType::CAPTURE));
}

}  // namespace kst
