/*
 * Runs on the audio thread. Each render call first re-offers held garbage, then drains the message
 * queue through handle(), then renders in blocks of at most kMaxBlock frames. A block sums the
 * tracker music (crossfading from the previous player), the player's own song and the one it
 * replaced, the three effect channels and the synthesized thumps. The effects alone feed the
 * convolver, and the mix and wet ramps shape the bus; voice clips and the credits song are added
 * after it, and the result is clamped to ±1 and offered to the capture. Finished objects are never
 * freed here: retire() passes them to the garbage queue for collectGarbage(), holds them, or leaks
 * them. frame_ counts rendered frames, message `at` times are compared against it, and frames_
 * publishes it after each render call.
 */
#include "audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "audio/mix_rules.h"

namespace kst {

namespace {

// Converted to frames in the constructor: at 48000 Hz it is 480 frames, and never less than 1.
constexpr double kTrackCrossfade = 0.01;  // seconds: seeks and splices of the credits song

}  // namespace

// A rate of zero or below falls back to 48000. fadeStep_ is the per-frame decrement of a 30 ms
// linear fade: at 48000 Hz it is 1/1440, so a gain of 1 reaches 0 after 1440 frames.
AudioMixer::AudioMixer(int rate)
    : rate_(rate > 0 ? rate : 48000),
      fadeStep_(1.0f / (0.03f * static_cast<float>(rate_))),
      crossfadeFrames_(std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(kTrackCrossfade * rate_)))) {
    // Every scratch buffer is sized here once, so rendering never allocates; each render path
    // splits its work into pieces no larger than kMaxBlock.
    for (auto* v :
         {&musicL_, &musicR_, &fadeL_, &fadeR_, &fxL_, &fxR_, &dryL_, &dryR_, &wetL_, &wetR_, &outL_, &outR_})
        v->assign(kMaxBlock, 0.0f);
}

AudioMixer::~AudioMixer() = default;

// Pops every entry and destroys it by overwriting it with an empty AudioGarbage, returning how
// many there were. The destruction happens on whichever thread calls this, which is the game
// thread.
size_t AudioMixer::collectGarbage() {
    size_t n = 0;
    AudioGarbage g;
    while (garbage_.pop(g)) {
        g = AudioGarbage{};
        ++n;
    }
    return n;
}

size_t AudioMixer::thumpCount() const {
    size_t n = 0;
    for (const Thump& t : thumps_) n += t.active ? 1 : 0;
    return n;
}

// Tries three places in turn: the garbage queue, the fixed retired_ array, and finally a
// deliberate leak.
void AudioMixer::retire(AudioGarbage&& g) {
    if (garbage_.push(std::move(g))) return;
    // The game thread is behind: hold on to it and try again next block.
    if (retiredCount_ < retired_.size()) {
        retired_[retiredCount_++] = std::move(g);
        return;
    }
    // Never free on this thread: as a last resort the object is leaked. Shared
    // ones are moved into scratch storage whose previous tenant is abandoned
    // without its destructor, so their count never drops here.
    (void)g.sounds.release();
    (void)g.player.release();
    (void)g.convolver.release();
    if (g.clip) new (clipLeak_) std::shared_ptr<const AudioClip>(std::move(g.clip));
    if (g.capture) new (captureLeak_) std::shared_ptr<AudioCapture>(std::move(g.capture));
    if (g.song) new (songLeak_) std::shared_ptr<SongStream>(std::move(g.song));
    if (g.report) new (reportLeak_) std::shared_ptr<TrackReport>(std::move(g.report));
}

// Resets the whole voice after handing its stream over, which also clears its gain and fade.
void AudioMixer::retireSong(SongVoice& v) {
    if (v.reader.stream) {
        AudioGarbage g;
        g.song = std::move(v.reader.stream);
        retire(std::move(g));
    }
    v = SongVoice{};
}

// Does nothing without a current song. Otherwise the song becomes the fading voice, starting from
// the present song gain with a fade factor of 1.
void AudioMixer::stopSong() {
    if (!song_.reader.stream) return;
    retireSong(fadingSong_);  // a newer fade replaces an older one at once
    fadingSong_ = std::move(song_);
    fadingSong_.gain = songGain_.value();
    fadingSong_.fade = 1;
    song_ = SongVoice{};
}

// Adds n frames into the music buffers. The live song follows songGain_ frame by frame. A fading
// song uses its frozen gain times a fade that drops by fadeStep_ each frame. Returns false once
// the fade reaches 0 or the reader runs out, and the caller then retires the voice.
bool AudioMixer::renderSong(SongVoice& v, size_t n, bool fading) {
    for (size_t i = 0; i < n; ++i) {
        float gain;
        if (fading) {
            gain = v.gain * v.fade;
            v.fade -= fadeStep_;
        } else {
            gain = songGain_.next(frame_ + i);
        }
        musicL_[i] += v.reader.left() * gain;
        musicR_[i] += v.reader.right() * gain;
        // The frame that brings the fade to 0 has already been added. With fadeStep_ at 1/1440, a
        // fade from 1 ends after about 1440 frames.
        if (fading && v.fade <= 0) return false;
        if (!v.reader.advance()) return false;
    }
    return true;
}

// Accepts a null player so that callers can pass an empty fading_ without checking.
void AudioMixer::retirePlayer(std::unique_ptr<TrackerPlayer> p) {
    if (!p) return;
    AudioGarbage g;
    g.player = std::move(p);
    retire(std::move(g));
}

// Compacts retired_: entries the queue still refuses move to the front in their order, and
// retiredCount_ becomes how many remain.
void AudioMixer::flushRetired() {
    size_t kept = 0;
    for (size_t i = 0; i < retiredCount_; ++i) {
        if (!garbage_.push(std::move(retired_[i]))) retired_[kept++] = std::move(retired_[i]);
    }
    retiredCount_ = kept;
}

// Each owned pointer is moved out of m, either into the mixer or into retire(), so an object a
// message replaces is handed back rather than destroyed here.
void AudioMixer::handle(AudioMessage& m) {
    switch (m.type) {
        case AudioMessageType::SOUNDS: {
            // Channels hold pointers into the old bank's sample vectors, so they are all cleared
            // before that bank is retired.
            for (EffectChannel& c : fx_) c = EffectChannel{};
            AudioGarbage g;
            g.sounds = std::move(sounds_);
            sounds_ = std::move(m.sounds);
            if (g.sounds) retire(std::move(g));
            break;
        }
        case AudioMessageType::PLAY: {
            // A channel out of range, no bank, a bad or empty sound id, or a non-positive rate all
            // drop the message without a trace.
            if (m.ch < 0 || m.ch >= static_cast<int>(kEffectChannels) || !sounds_ || m.id < 0 ||
                static_cast<size_t>(m.id) >= sounds_->sounds.size() || sounds_->sounds[m.id].empty() ||
                m.rate <= 0)
                break;
            EffectChannel& c = fx_[static_cast<size_t>(m.ch)];
            c.samples = &sounds_->sounds[static_cast<size_t>(m.id)];
            c.pos = 0;
            // Source frames per output frame: a 22050 Hz sound at 48000 Hz advances 0.459 samples
            // each frame.
            c.step = static_cast<double>(m.rate) / rate_;
            // Gains start at their targets, so a new sound does not glide over from the channel's
            // previous pan.
            const PanGains g = effectPanGains(std::clamp(m.pan, -100, 100));
            c.gainL = c.targetL = g.left;
            c.gainR = c.targetR = g.right;
            // A volume of 128 maps to 1.0, so the default of 64 plays at 0.5.
            c.volume = static_cast<float>(m.volume) / 128.0f;
            if (m.fadeInMs > 0) {
                c.fade = 0;
                // A fade-in of 10 ms at 48000 Hz lasts 480 frames, giving a step of about 0.00208.
                c.fadeDelta = static_cast<float>(1.0 / (m.fadeInMs * rate_ / 1000.0));
            } else {
                c.fade = 1;
                c.fadeDelta = 0;
            }
            c.active = true;
            break;
        }
        case AudioMessageType::STOP:
            if (m.ch >= 0 && m.ch < static_cast<int>(kEffectChannels))
                fx_[static_cast<size_t>(m.ch)].active = false;
            break;
        case AudioMessageType::FADE:
            if (m.ch >= 0 && m.ch < static_cast<int>(kEffectChannels)) {
                EffectChannel& c = fx_[static_cast<size_t>(m.ch)];
                if (c.active) {
                    // Fades from the current level to 0 over the given ms, with at least one
                    // sample, so 0 ms stops on the next frame. At 48000 Hz, 100 ms from a fade of
                    // 1 gives a delta of -1/4800. An inactive channel is left as it is.
                    const double samples = std::max(1.0, m.ms * rate_ / 1000.0);
                    c.fadeDelta = static_cast<float>(-c.fade / samples);
                }
            }
            break;
        case AudioMessageType::PAN:
            if (m.ch >= 0 && m.ch < static_cast<int>(kEffectChannels)) {
                const PanGains g = effectPanGains(std::clamp(m.pan, -100, 100));
                // Only the targets change; renderBlock moves the gains toward them 0.2% per frame,
                // so a pan change does not click.
                fx_[static_cast<size_t>(m.ch)].targetL = g.left;
                fx_[static_cast<size_t>(m.ch)].targetR = g.right;
            }
            break;
        case AudioMessageType::VOLUME:
            soundVolume_ = std::clamp(m.soundVolume, 0.0, 1.0);
            musicVolume_ = std::clamp(m.musicVolume, 0.0, 1.0);
            if (player_) player_->setVolume(musicVolume_);
            break;
        case AudioMessageType::QUALITY:
            quality_ = m.enhanced ? Interpolation::CUBIC : Interpolation::LINEAR;
            if (player_) player_->setInterpolation(quality_);
            break;
        case AudioMessageType::MUSIC:
            // A null player is ignored. The current player becomes the fading one at gain 1, and
            // an older fade still running is cut off and retired at once.
            if (!m.player) break;
            retirePlayer(std::move(fading_));  // a newer fade replaces an older one at once
            fading_ = std::move(player_);
            fadeGain_ = 1;
            player_ = std::move(m.player);
            player_->setLoop(true);
            player_->setVolume(musicVolume_);
            player_->setInterpolation(quality_);
            break;
        case AudioMessageType::MUSIC_STOP:
            // Fades the current player out just as a music change would, with nothing to replace
            // it.
            if (!player_) break;
            retirePlayer(std::move(fading_));
            fading_ = std::move(player_);
            fadeGain_ = 1;
            break;
        case AudioMessageType::THUMP: {
            // Takes the first inactive slot. When all slots are busy, the thump with the smallest
            // serial (the oldest) is overwritten.
            Thump* slot = nullptr;
            for (Thump& t : thumps_)
                if (!t.active) {
                    slot = &t;
                    break;
                }
            if (!slot) {
                slot = &thumps_[0];
                for (Thump& t : thumps_)
                    if (t.serial < slot->serial) slot = &t;
            }
            Thump& t = *slot;
            t = Thump{};
            // A duration of zero or less still claims the slot, but it stays silent.
            t.active = m.dur > 0;
            t.serial = ++thumpSerial_;
            t.dur = m.dur;
            t.f0 = m.f0;
            t.f1 = m.f1;
            t.amp = m.amp;
            const PanGains g = effectPanGains(std::clamp(static_cast<double>(m.pan), -100.0, 100.0));
            t.gainL = g.left;
            t.gainR = g.right;
            break;
        }
        case AudioMessageType::REVERB: {
            AudioGarbage g;
            // A null convolver clears the reverb, and the old one is retired.
            g.convolver = std::move(convolver_);
            convolver_ = std::move(m.convolver);
            if (g.convolver) retire(std::move(g));
            break;
        }
        case AudioMessageType::WET:
            if (m.cancel) wet_.cancelPending();
            // An `at` in the past, including 0, starts now; tau is converted from seconds to
            // frames.
            wet_.approach(std::max(m.at, frame_), static_cast<float>(m.target), m.tau * rate_);
            break;
        case AudioMessageType::MIX:
            if (m.cancel) mix_.cancelPending();
            mix_.approach(std::max(m.at, frame_), static_cast<float>(m.target), m.tau * rate_);
            break;
        case AudioMessageType::SEQUENCE_GAIN:
            if (m.cancel) sequenceGain_.cancelPending();
            sequenceGain_.approach(std::max(m.at, frame_), static_cast<float>(m.target), m.tau * rate_);
            break;
        case AudioMessageType::STOP_SEQUENCE:
            // Sequence clips are cut off from this frame on in renderBlock.
            stopSequenceAt_ = std::max(m.at, frame_);
            break;
        case AudioMessageType::CLIP: {
            // An unplayable clip is retired instead of being released here, so its last reference
            // never drops on the audio thread.
            if (!m.clip || m.clip->rate <= 0 || m.clip->frames() == 0) {
                AudioGarbage g;
                g.clip = std::move(m.clip);
                retire(std::move(g));
                break;
            }
            ClipVoice* slot = nullptr;
            // A free slot is one with no clip.
            for (ClipVoice& v : clips_)
                if (!v.clip) {
                    slot = &v;
                    break;
                }
            if (!slot) {  // every slot busy: the clip does not play
                AudioGarbage g;
                g.clip = std::move(m.clip);
                retire(std::move(g));
                break;
            }
            // A new sequence clip clears a stop that has already been reached, so a sequence
            // started after stopSequence() plays. A stop still in the future stays in place.
            if (m.sequence && stopSequenceAt_ <= frame_) stopSequenceAt_ = UINT64_MAX;
            slot->clip = std::move(m.clip);
            // The clip stays silent until its start frame.
            slot->start = std::max(m.at, frame_);
            slot->pos = 0;
            slot->step = static_cast<double>(slot->clip->rate) / rate_;
            slot->volume = static_cast<float>(std::clamp(m.clipVolume, 0.0, 1.0));
            slot->sequence = m.sequence;
            break;
        }
        case AudioMessageType::SONG: {
            if (!m.song || m.song->rate() <= 0) {
                AudioGarbage g;
                g.song = std::move(m.song);
                retire(std::move(g));
                break;
            }
            // The current song fades out over 30 ms. The new song's gain is reset to 0 and ramps
            // to target over tau seconds, with a negative tau treated as 0.
            stopSong();
            song_.reader.start(std::move(m.song), rate_);
            songGain_.set(0);
            songGain_.ramp(frame_, frame_ + static_cast<uint64_t>(std::max(0.0, m.tau) * rate_),
                           static_cast<float>(m.target));
            break;
        }
        case AudioMessageType::SONG_GAIN:
            // Drops any pending gain changes, then approaches the new target from now.
            songGain_.cancelPending();
            songGain_.approach(frame_, static_cast<float>(m.target), m.tau * rate_);
            break;
        case AudioMessageType::SONG_STOP:
            stopSong();
            break;
        case AudioMessageType::TRACK:
        case AudioMessageType::TRACK_SEEK:
        case AudioMessageType::TRACK_CUT:
        case AudioMessageType::TRACK_UNCUT:
        case AudioMessageType::TRACK_GAIN:
        case AudioMessageType::TRACK_STOP:
            handleTrack(m);
            break;
        case AudioMessageType::CAPTURE: {
            AudioGarbage g;
            g.capture = std::move(capture_);
            capture_ = std::move(m.capture);
            if (g.capture) retire(std::move(g));
            break;
        }
    }
}

// n counts frames. Output is interleaved with `channels` floats per frame: mono takes only the
// left side, and channels beyond the second are zeroed.
void AudioMixer::render(float* out, size_t n, int channels) {
    size_t done = 0;
    while (done < n) {
        // A piece is limited to kMaxBlock because outL_ and outR_ hold only that many frames.
        const size_t piece = std::min(kMaxBlock, n - done);
        renderStereo(outL_.data(), outR_.data(), piece);
        for (size_t i = 0; i < piece; ++i) {
            float* frame = out + (done + i) * static_cast<size_t>(channels);
            if (channels == 1) {
                frame[0] = outL_[i];
                continue;
            }
            frame[0] = outL_[i];
            frame[1] = outR_[i];
            for (int c = 2; c < channels; ++c) frame[c] = 0;
        }
        done += piece;
    }
}

// The order matters. Held garbage is flushed first to free queue room, then every queued message
// applies before any frame is drawn. The release store publishes frame_ only after the whole call.
void AudioMixer::renderStereo(float* left, float* right, size_t n) {
    flushRetired();
    AudioMessage m;
    while (messages_.pop(m)) {
        handle(m);
        m = AudioMessage{};  // anything left in it was moved out
    }
    size_t done = 0;
    while (done < n) {
        const size_t piece = std::min(kMaxBlock, n - done);
        renderBlock(left + done, right + done, piece);
        done += piece;
    }
    frames_.store(frame_, std::memory_order_release);
}

void AudioMixer::renderBlock(float* left, float* right, size_t n) {
    // Only the accumulators are cleared every block; the fade and wet buffers are cleared only
    // when they are used.
    std::fill_n(musicL_.data(), n, 0.0f);
    std::fill_n(musicR_.data(), n, 0.0f);
    std::fill_n(fxL_.data(), n, 0.0f);
    std::fill_n(fxR_.data(), n, 0.0f);

    // Music, and the previous player fading out over 30 ms.
    if (player_) player_->render(musicL_.data(), musicR_.data(), 0, n);
    if (fading_) {
        std::fill_n(fadeL_.data(), n, 0.0f);
        std::fill_n(fadeR_.data(), n, 0.0f);
        fading_->render(fadeL_.data(), fadeR_.data(), 0, n);
        // The old player still renders the whole block, but its gain drops by fadeStep_ each
        // frame. The loop stops adding it once the gain reaches 0.
        for (size_t i = 0; i < n && fadeGain_ > 0; ++i) {
            musicL_[i] += fadeL_[i] * fadeGain_;
            musicR_[i] += fadeR_[i] * fadeGain_;
            fadeGain_ -= fadeStep_;
        }
        if (fadeGain_ <= 0) retirePlayer(std::move(fading_));
    }

    // The player's own song, and the one it replaced fading out over 30 ms.
    if (song_.reader.stream && !renderSong(song_, n, false)) retireSong(song_);
    if (fadingSong_.reader.stream && !renderSong(fadingSong_, n, true)) retireSong(fadingSong_);

    // Effect channels: linear interpolation, pan smoothing, fades.
    const float fxVolume = static_cast<float>(soundVolume_);
    for (EffectChannel& c : fx_) {
        if (!c.active) continue;
        // Points into sounds_; this stays valid because a new bank resets every channel first.
        const std::vector<float>& s = *c.samples;
        const size_t len = s.size();
        for (size_t i = 0; i < n; ++i) {
            // The integer part picks the sample and the fraction interpolates linearly toward the
            // next one. The last sample interpolates with itself.
            const size_t k = static_cast<size_t>(c.pos);
            if (k >= len) {
                c.active = false;
                break;
            }
            const float a = s[k];
            const float b = k + 1 < len ? s[k + 1] : a;
            const float value = (a + (b - a) * static_cast<float>(c.pos - static_cast<double>(k))) *
                                c.volume * c.fade * fxVolume;
            // One-pole smoothing at 0.002 per frame gives a time constant of about 500 frames,
            // roughly 10 ms at 48000 Hz.
            c.gainL += (c.targetL - c.gainL) * 0.002f;
            c.gainR += (c.targetR - c.gainR) * 0.002f;
            fxL_[i] += value * c.gainL;
            fxR_[i] += value * c.gainR;
            c.pos += c.step;
            if (c.fadeDelta != 0) {
                c.fade += c.fadeDelta;
                // A fade-in stops at 1. A fade-out that reaches 0 ends the channel.
                if (c.fade >= 1) {
                    c.fade = 1;
                    c.fadeDelta = 0;
                } else if (c.fade <= 0) {
                    c.active = false;
                    break;
                }
            }
        }
    }

    // The reverb hears the effects only, without the thumps.
    std::copy_n(fxL_.data(), n, dryL_.data());
    std::copy_n(fxR_.data(), n, dryR_.data());

    const double dt = 1.0 / rate_;
    for (Thump& t : thumps_) {
        if (!t.active) continue;
        for (size_t i = 0; i < n; ++i) {
            // The envelope rises linearly over 4 ms, then decays with time constant 0.3·dur. The
            // pitch glides from f0 to f1 with time constant 0.22·dur, and the second harmonic
            // decays faster. At t = dur the envelope is e^(-3.33), about 0.036.
            const double env = std::min(1.0, t.t / 0.004) * std::exp(-t.t / (0.3 * t.dur));
            const double freq = t.f1 + (t.f0 - t.f1) * std::exp(-t.t / (0.22 * t.dur));
            t.phase += 2 * std::numbers::pi * freq / rate_;
            const double value =
                (std::sin(t.phase) + 0.3 * std::sin(2 * t.phase) * std::exp(-t.t / (0.15 * t.dur))) * env *
                t.amp * soundVolume_;
            fxL_[i] += static_cast<float>(value * t.gainL);
            fxR_[i] += static_cast<float>(value * t.gainR);
            t.t += dt;
            // A thump lasts exactly dur seconds of output frames.
            if (t.t >= t.dur) {
                t.active = false;
                break;
            }
        }
    }

    // The wet buffers are zeroed before the convolver writes into them.
    if (convolver_) {
        std::fill_n(wetL_.data(), n, 0.0f);
        std::fill_n(wetR_.data(), n, 0.0f);
        convolver_->process(dryL_.data(), dryR_.data(), wetL_.data(), wetR_.data(), n);
    }

    float* seqGain = dryL_.data();  // the reverb input is used up: its scratch holds the sequence gain
    for (size_t i = 0; i < n; ++i) {
        const uint64_t f = frame_ + i;
        // All three ramps advance every frame, even without a convolver, so scheduled wet and
        // sequence changes keep their timing.
        const float mixGain = mix_.next(f);
        const float wetGain = wet_.next(f);
        seqGain[i] = sequenceGain_.next(f);
        // Music plus effects pass through softClip before the mix gain. The wet signal is added
        // afterwards and is limited only by the final clamp.
        float l = softClip(musicL_[i] + fxL_[i]) * mixGain;
        float r = softClip(musicR_[i] + fxR_[i]) * mixGain;
        if (convolver_) {
            l += wetL_[i] * wetGain;
            r += wetR_[i] * wetGain;
        }
        left[i] = l;
        right[i] = r;
    }

    // Voice clips join after the mix bus, so ducking never touches them.
    for (ClipVoice& v : clips_) {
        if (!v.clip) continue;
        const AudioClip& c = *v.clip;
        // Frames before the clip's start are skipped. A start beyond this block skips the whole
        // block, and pos does not advance until the start.
        const size_t from =
            v.start > frame_ ? static_cast<size_t>(std::min<uint64_t>(v.start - frame_, n)) : 0;
        for (size_t i = from; i < n; ++i) {
            const size_t k = static_cast<size_t>(v.pos);
            // A clip ends at its last frame, or, for a sequence clip, at the sequence stop frame.
            if (k >= c.frames() || (v.sequence && frame_ + i >= stopSequenceAt_)) {
                AudioGarbage g;
                g.clip = std::move(v.clip);
                retire(std::move(g));
                break;
            }
            const size_t k1 = k + 1 < c.frames() ? k + 1 : k;
            const float x = static_cast<float>(v.pos - static_cast<double>(k));
            // Only sequence clips follow the sequence gain.
            const float gain = v.volume * (v.sequence ? seqGain[i] : 1.0f);
            left[i] += (c.left[k] + (c.left[k1] - c.left[k]) * x) * gain;
            right[i] += (c.right[k] + (c.right[k1] - c.right[k]) * x) * gain;
            v.pos += v.step;
        }
    }
    // The credits song is added after the voice clips and before the final clamp.
    if (track_.report) renderTrack(left, right, n);
    for (size_t i = 0; i < n; ++i) {
        // The output and the capture never see samples beyond ±1.
        left[i] = std::clamp(left[i], -1.0f, 1.0f);
        right[i] = std::clamp(right[i], -1.0f, 1.0f);
    }
    // The capture receives the final, clamped samples.
    if (capture_) capture_->write(left, right, n);
    // frame_ advances only here, after every stage of the block has used frame_ + i.
    frame_ += n;
}

// One AudioGarbage entry holds just one song, so the outgoing stream is retired in a second entry.
// Resetting the voice clears report, which stops renderTrack() from being called.
void AudioMixer::retireTrack() {
    TrackVoice& t = track_;
    AudioGarbage g;
    g.report = std::move(t.report);
    g.song = std::move(t.song.stream);
    g.clip = std::move(t.clip);
    retire(std::move(g));
    if (t.outgoing.stream) {
        AudioGarbage o;
        o.song = std::move(t.outgoing.stream);
        retire(std::move(o));
    }
    t = TrackVoice{};
}

// A splice that has not happened yet goes; a clip already sounding fades out.
void AudioMixer::dropCut(uint64_t at) {
    TrackVoice& t = track_;
    // Nothing is dropped without a pending cut, or once the splice has happened.
    if (!t.cut || t.spliced) return;
    t.cut = false;
    // A clip already sounding fades over crossfadeFrames_ from `at`; with cut now false,
    // renderTrack() frees it once that fade settles at 0.
    if (t.clipIn) {
        t.clipFade.cancelPending();
        t.clipFade.ramp(at, at + crossfadeFrames_, 0);
        return;
    }
    AudioGarbage g;
    g.clip = std::move(t.clip);
    retire(std::move(g));
}

// Gives the song time in seconds. After the splice it follows the clip: with a splice at 30 s,
// clipAtSplice 44100 at 44100 Hz and clipPos 66150, it returns 30.5. Before the splice it is
// songBase plus the frames taken divided by the stream rate.
double AudioMixer::trackTime() const {
    const TrackVoice& t = track_;
    if (t.spliced) return t.splice + (t.clipPos - t.clipAtSplice) / t.clipRate;
    if (!t.song.stream) return t.songBase;
    return t.songBase + static_cast<double>(t.song.taken) / t.song.stream->rate();
}

void AudioMixer::handleTrack(AudioMessage& m) {
    TrackVoice& t = track_;
    if (m.type == AudioMessageType::TRACK) {
        // The old voice is retired first, even when the new message turns out to be unplayable.
        if (t.report) retireTrack();
        if (!m.report || !m.song || m.song->rate() <= 0) {
            AudioGarbage g;
            g.report = std::move(m.report);
            g.song = std::move(m.song);
            retire(std::move(g));
            return;
        }
        t.report = std::move(m.report);
        t.generation = m.generation;
        t.song.start(std::move(m.song), rate_);
        t.songBase = m.songTime;
        t.ramp.set(0);
        // The linear ramp from 0 to target lasts at least 0.01 s.
        t.ramp.ramp(frame_, frame_ + static_cast<uint64_t>(std::max(0.01, m.tau) * rate_),
                    static_cast<float>(m.target));
        t.report->setPosition(t.generation, t.songBase);
        return;
    }
    if (!t.report) {  // released already: what the message carries goes back
        AudioGarbage g;
        g.song = std::move(m.song);
        g.clip = std::move(m.clip);
        retire(std::move(g));
        return;
    }
    switch (m.type) {
        case AudioMessageType::TRACK_SEEK: {
            if (!m.song || m.song->rate() <= 0) {
                AudioGarbage g;
                g.song = std::move(m.song);
                retire(std::move(g));
                break;
            }
            // A seek drops a pending cut that has not begun.
            dropCut(frame_);
            // The old stream fades out while the new one fades in.
            if (t.outgoing.stream) {
                AudioGarbage g;
                g.song = std::move(t.outgoing.stream);
                retire(std::move(g));
            }
            // The old stream fades from its current level, or 0 if it has ended, down to 0. The
            // new stream ramps from 0 to 1 over the same crossfadeFrames_.
            const float level = t.song.ended ? 0.0f : t.songFade.value();
            t.outgoing = std::move(t.song);
            t.outgoingFade.set(level);
            t.outgoingFade.ramp(frame_, frame_ + crossfadeFrames_, 0);
            t.song = SongReader{};
            t.song.start(std::move(m.song), rate_);
            t.songBase = m.songTime;
            t.spliced = false;
            t.songFade.set(0);
            t.songFade.ramp(frame_, frame_ + crossfadeFrames_, 1);
            t.generation = m.generation;
            t.report->setPosition(t.generation, t.songBase);
            break;
        }
        case AudioMessageType::TRACK_CUT: {
            // A cut is refused after the splice, while a clip is already fading in, or when the
            // clip is missing or has no rate.
            if (t.spliced || (t.cut && t.clipIn) || !m.clip || m.clip->rate <= 0) {
                AudioGarbage g;
                g.clip = std::move(m.clip);
                retire(std::move(g));
                break;
            }
            if (t.clip) {  // a cut not begun, or a dropped one still fading out
                AudioGarbage g;
                g.clip = std::move(t.clip);
                retire(std::move(g));
            }
            t.clipIn = false;
            t.clip = std::move(m.clip);
            t.cut = true;
            t.clipRate = t.clip->rate;
            t.clipStep = t.clipRate / rate_;
            // Lead is clamped to [0, clipPos], so the clip cannot enter before its own start. With
            // clipPos 2 s, lead 0.5 s and songTime 30 at 48000 Hz, entry is 29.5 and clipAtSplice
            // is 96000. The clip then starts at 72000, which is 1.5 s into it.
            const double lead = std::clamp(m.lead, 0.0, std::max(0.0, m.clipPos));
            t.splice = m.songTime;
            t.entry = m.songTime - lead;
            t.clipAtSplice = std::max(0.0, m.clipPos) * t.clipRate;
            t.clipPos = t.clipAtSplice - lead * t.clipRate;
            break;
        }
        case AudioMessageType::TRACK_UNCUT:
            // Only a cut that has not begun can be taken back.
            if (!t.clipIn) dropCut(frame_);
            break;
        case AudioMessageType::TRACK_GAIN:
            t.ramp.cancelPending();
            t.ramp.approach(frame_, static_cast<float>(m.target), m.tau * rate_);
            break;
        case AudioMessageType::TRACK_STOP: {
            // tau is converted to frames, at least 1. The own ramp falls to 0 over that time, and
            // release happens at the earlier of this end and any release already set.
            const uint64_t frames = std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(m.tau * rate_)));
            t.own.cancelPending();
            t.own.ramp(frame_, frame_ + frames, 0);
            t.releaseAt = std::min(t.releaseAt, frame_ + frames);
            break;
        }
        default:
            break;
    }
}

void AudioMixer::renderTrack(float* left, float* right, size_t n) {
    TrackVoice& t = track_;
    for (size_t i = 0; i < n; ++i) {
        const uint64_t f = frame_ + i;
        if (t.cut && !t.spliced) {
            const double now = trackTime();
            // The clip fades in once the song reaches the entry time, or when the song ends first.
            if (!t.clipIn && (now >= t.entry || t.song.ended)) {
                t.clipIn = true;
                t.clipFade.set(0);
                t.clipFade.ramp(f, f + crossfadeFrames_, 1);
            }
            // At the splice, or when the song ends, the song fades out. clipPos jumps to at least
            // clipAtSplice, so a clip that entered late still lines up with the splice point.
            if (now >= t.splice || t.song.ended) {
                t.spliced = true;
                t.songFade.cancelPending();
                t.songFade.ramp(f, f + crossfadeFrames_, 0);
                t.clipPos = std::max(t.clipPos, t.clipAtSplice);
            }
        }
        float l = 0, r = 0;
        // After the splice the song is let go once it has faded out.
        if (t.song.stream && !t.song.ended &&
            !(t.spliced && t.songFade.settled() && t.songFade.value() == 0)) {
            const float g = t.songFade.next(f);
            l += t.song.left() * g;
            r += t.song.right() * g;
            t.song.advance();
        }
        if (t.outgoing.stream) {
            const float g = t.outgoingFade.next(f);
            l += t.outgoing.left() * g;
            r += t.outgoing.right() * g;
            // The outgoing stream is released when it runs out or when its fade has settled at 0.
            if (!t.outgoing.advance() || (g <= 0 && t.outgoingFade.settled())) {
                AudioGarbage o;
                o.song = std::move(t.outgoing.stream);
                retire(std::move(o));
                t.outgoing = SongReader{};
            }
        }
        if (t.clipIn && t.clip) {
            const AudioClip& c = *t.clip;
            const float g = t.clipFade.next(f);
            const size_t k = static_cast<size_t>(std::max(0.0, t.clipPos));
            // The clip is freed at its end, or when a dropped cut's fade settles at 0. clipIn is
            // cleared only for a dropped cut.
            if (k >= c.frames() || (!t.cut && g <= 0 && t.clipFade.settled())) {
                AudioGarbage o;
                o.clip = std::move(t.clip);
                retire(std::move(o));
                if (!t.cut) t.clipIn = false;
            } else {
                const size_t k1 = k + 1 < c.frames() ? k + 1 : k;
                const float x = static_cast<float>(t.clipPos - static_cast<double>(k));
                l += (c.left[k] + (c.left[k1] - c.left[k]) * x) * g;
                r += (c.right[k] + (c.right[k1] - c.right[k]) * x) * g;
                t.clipPos += t.clipStep;
            }
        }
        // The stop fade applies before the analyser, so the analyser hears it; the volume ramp
        // applies after, so the analyser does not.
        const float own = t.own.next(f);
        l *= own;
        r *= own;
        t.report->analyser.push(0.5f * (l + r));
        const float volume = t.ramp.next(f);
        left[i] += l * volume;
        right[i] += r * volume;
        // Retiring the track clears report, so the rest of the block is skipped together with the
        // final setPosition.
        if (f + 1 >= t.releaseAt) {
            retireTrack();
            return;
        }
    }
    // The position reaches the report once per block, after the last frame.
    t.report->setPosition(t.generation, trackTime());
}

}  // namespace kst
