/*
 * Plays one song by converting the module's 8-bit samples once into padded float buffers, then
 * letting render alternate between sequencer ticks and mixing the frames up to the next tick. The
 * sequencer drives each channel's voice through the PsmVoiceOutput overrides. Every gain change is
 * ramped over a few frames rather than jumped. A note that restarts a channel first moves the old
 * voice to that channel's tail slot, where it fades to zero while the new one starts. When the
 * song ends, every voice is sent to its tail once.
 */
#include "audio/tracker_player.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"

namespace kst {

namespace {

// At least one frame, so the ramp deltas never divide by zero; 0.0005 s at 48000 Hz gives 24
// frames.
int rampFrames(double seconds, int rate) {
    return std::max(1, static_cast<int>(std::lround(seconds * rate)));
}

std::shared_ptr<const PsmModule> checkedModule(std::shared_ptr<const PsmModule> module, int rate) {
    if (rate <= 0) throw Error("TrackerPlayer: invalid sample rate " + std::to_string(rate));
    if (!module) throw Error("VESK: song 0 does not exist (module has 0)");
    return module;
}

}  // namespace

TrackerPlayer::TrackerPlayer(std::shared_ptr<const PsmModule> module, int rate, int song)
    : module_(checkedModule(std::move(module), rate)),
      rate_(rate),
      sequencer_(*module_, song, *this),
      rampIn_(rampFrames(0.0005, rate)),
      rampVolume_(rampFrames(0.0015, rate)),
      rampOut_(rampFrames(0.003, rate)),
      tickFrames_(rate * 2.5 / 125) {
    // Only sample numbers 0-255 can be reached through the sample map.
    const size_t count = std::min<size_t>(module_->samples.size(), 256);
    samples_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const PsmSample& s = module_->samples[i];
        SampleBuffer& b = samples_[i];
        // A loop counts only if it is non-empty and lies inside the data; otherwise the sample
        // plays once to its end.
        b.loops = s.loops && s.loopEnd > s.loopStart && s.loopEnd <= s.data.size();
        b.played = b.loops ? s.loopEnd : static_cast<uint32_t>(s.data.size());
        b.loopStart = b.loops ? s.loopStart : 0;
        // One guard slot before the played samples and three after, so cubic reads of buf[k]
        // through buf[k+3] stay inside for every k below played.
        b.data.assign(b.played + 4, 0.0f);
        for (uint32_t k = 0; k < b.played; ++k) b.data[k + 1] = s.data[k] / 128.0f;
        if (b.loops) {
            const uint32_t loopLen = b.played - b.loopStart;
            // Trailing guards repeat the loop's first samples so interpolation across the wrap
            // reads what plays next; g % loopLen covers loops shorter than three, e.g. loop 10-12
            // fills the guards with samples 10, 11, 10.
            for (uint32_t g = 0; g < 3; ++g) b.data[b.played + 1 + g] = b.data[1 + b.loopStart + g % loopLen];
        }
    }
    // One live voice and one fading tail per sequencer channel, sized once so rendering never
    // allocates.
    voices_.resize(static_cast<size_t>(sequencer_.channelCount()));
    tails_.resize(voices_.size());
}

TrackerPlayer::~TrackerPlayer() = default;

void TrackerPlayer::setInterpolation(std::string_view name) {
    if (name == "nearest")
        interpolation_ = Interpolation::NEAREST;
    else if (name == "linear")
        interpolation_ = Interpolation::LINEAR;
    else if (name == "cubic")
        interpolation_ = Interpolation::CUBIC;
}

// Active voices are re-targeted with the volume ramp so a change of master volume does not click.
void TrackerPlayer::setVolume(double v) {
    volume_ = std::clamp(v, 0.0, 1.0);
    for (Voice& voice : voices_)
        if (voice.active) applyVolume(voice, rampVolume_);
}

void TrackerPlayer::setMixGain(double gain) {
    mixGain_ = gain;
    for (Voice& voice : voices_)
        if (voice.active) applyVolume(voice, rampVolume_);
}

void TrackerPlayer::startRamp(Voice& v, int frames) {
    // With nothing to change, ramp 0 keeps mix from stepping the gains.
    if (v.gainL == v.targetL && v.gainR == v.targetR) {
        v.ramp = 0;
        return;
    }
    v.ramp = frames;
    v.deltaL = (v.targetL - v.gainL) / static_cast<float>(frames);
    v.deltaR = (v.targetR - v.gainR) / static_cast<float>(frames);
}

void TrackerPlayer::applyVolume(Voice& v, int frames) {
    // Channel volume 127 is full scale: volume 127, mix gain 0.3, master 1.0 gives g = 0.3 before
    // panning.
    const double g = v.volume / 127.0 * mixGain_ * volume_;
    v.targetL = static_cast<float>(g * v.panL);
    v.targetR = static_cast<float>(g * v.panR);
    startRamp(v, frames);
}

// The tail copy keeps playing from the same position and fades from its current gain to zero over
// rampOut_ frames. Any earlier tail on this channel is overwritten, and a voice already at zero
// gain is simply dropped.
void TrackerPlayer::moveToTail(int c) {
    Voice& v = voices_[static_cast<size_t>(c)];
    if (!v.active) return;
    v.active = false;
    if (v.gainL == 0 && v.gainR == 0 && v.targetL == 0 && v.targetR == 0) return;
    Voice& t = tails_[static_cast<size_t>(c)];
    t = v;
    t.active = true;
    t.targetL = 0;
    t.targetR = 0;
    t.ramp = rampOut_;
    t.deltaL = -t.gainL / static_cast<float>(rampOut_);
    t.deltaR = -t.gainR / static_cast<float>(rampOut_);
}

// Gains start at zero; the first setVolume afterwards sees fresh and ramps in over the short
// rampIn_.
void TrackerPlayer::noteOn(int c, int sample, uint32_t offset, int pan, int flags) {
    moveToTail(c);
    Voice& v = voices_[static_cast<size_t>(c)];
    v.sample =
        static_cast<size_t>(sample) < samples_.size() ? &samples_[static_cast<size_t>(sample)] : nullptr;
    v.volume = 0;
    v.gainL = v.gainR = v.targetL = v.targetR = 0;
    v.ramp = 0;
    v.fresh = true;
    if (flags & 1) {
        v.panL = 1;
        v.panR = -1;  // the right side phase-inverted
    } else if (flags & 2) {
        v.panL = v.panR = 1;
    } else {
        // Pan is scaled by stereo separation first, e.g. pan 64 at separation 0.5 becomes 32.
        const int p = separation_ == 1.0 ? pan : static_cast<int>(std::lround(pan * separation_));
        if (p <= -127) {
            v.panL = 1;
            v.panR = 0;
        } else if (p >= 127) {
            v.panL = 0;
            v.panR = 1;
        } else if (p <= 0) {
            v.panL = 1;
            v.panR = (p + 127) / 128.0f;
        } else {
            // Away from the edges the far side is attenuated linearly: p = 64 gives left 65/128,
            // right 1; p = -64 gives right 63/128.
            v.panL = (129 - p) / 128.0f;
            v.panR = 1;
        }
    }
    v.active = false;
    if (!v.sample) return;
    // An offset past the played part restarts a looping sample at its loop start; a one-shot
    // sample stays silent.
    if (offset < v.sample->played) {
        v.pos = static_cast<uint64_t>(offset) << 32;
        v.active = true;
    } else if (v.sample->loops) {
        v.pos = static_cast<uint64_t>(v.sample->loopStart) << 32;
        v.active = true;
    }
}

void TrackerPlayer::setPosition(int c, uint32_t position) {
    moveToTail(c);
    Voice& v = voices_[static_cast<size_t>(c)];
    // Restarts the voice at position with gain ramping up from zero to its current targets.
    if (!v.sample || position >= v.sample->played) return;
    v.gainL = v.gainR = 0;
    v.pos = static_cast<uint64_t>(position) << 32;
    v.active = true;
    startRamp(v, rampIn_);
}

void TrackerPlayer::setVolume(int c, int volume) {
    Voice& v = voices_[static_cast<size_t>(c)];
    v.volume = volume;
    applyVolume(v, v.fresh ? rampIn_ : rampVolume_);
    v.fresh = false;
}

// Step is hz / rate in 32.32 fixed point, e.g. 24000 Hz at 48000 Hz gives 0x80000000, half a
// sample per output frame.
void TrackerPlayer::setFrequency(int c, int hz) {
    // Fixed point keeps the position exact over long loops and cheap to split.
    voices_[static_cast<size_t>(c)].step =
        static_cast<uint64_t>(std::llround(static_cast<double>(hz) / rate_ * 4294967296.0));
}

void TrackerPlayer::setTempo(int tempo) {
    // Non-positive tempos are ignored; at 48000 Hz tempo 125 gives 960 frames per tick.
    if (tempo > 0) tickFrames_ = rate_ * 2.5 / tempo;
}

template <Interpolation M>
void TrackerPlayer::mix(Voice& v, float* left, float* right, size_t n, bool tail) {
    const float* buf = v.sample->data.data();
    const uint64_t played = static_cast<uint64_t>(v.sample->played) << 32;
    const uint64_t loopStart = static_cast<uint64_t>(v.sample->loopStart) << 32;
    const uint64_t loopLen = played - loopStart;
    constexpr float kFraction = 1.0f / 4294967296.0f;
    for (size_t i = 0; i < n; ++i) {
        // Integer part of the position; buf[k + 1] is sample k because of the leading guard.
        const size_t k = static_cast<size_t>(v.pos >> 32);
        const float x = static_cast<float>(static_cast<uint32_t>(v.pos)) * kFraction;
        float value;
        if constexpr (M == Interpolation::NEAREST) {
            value = buf[k + 1];
        } else if constexpr (M == Interpolation::LINEAR) {
            value = buf[k + 1] + (buf[k + 2] - buf[k + 1]) * x;
        } else {
            const float a = buf[k], b = buf[k + 1], c = buf[k + 2], e = buf[k + 3];
            // Four-point Catmull-Rom spline through samples k-1 to k+2.
            value = b + 0.5f * x * (c - a + x * (2 * a - 5 * b + 4 * c - e + x * (3 * (b - c) + e - a)));
        }
        if (v.ramp > 0) {
            // On the last ramp frame the gain is set to the exact target, so float rounding in the
            // deltas does not accumulate.
            if (--v.ramp == 0) {
                v.gainL = v.targetL;
                v.gainR = v.targetR;
            } else {
                v.gainL += v.deltaL;
                v.gainR += v.deltaR;
            }
        }
        left[i] += value * v.gainL;
        right[i] += value * v.gainR;
        // A tail is finished once its fade-out ramp reaches zero.
        if (tail && v.ramp == 0) {
            v.active = false;
            return;
        }
        v.pos += v.step;
        if (v.pos >= played) {
            if (!v.sample->loops) {
                v.active = false;
                return;
            }
            // The modulo also covers steps longer than the loop itself.
            v.pos = loopStart + (v.pos - loopStart) % loopLen;  // back by whole loop lengths
        }
    }
}

void TrackerPlayer::render(float* left, float* right, size_t start, size_t count) {
    size_t i = start;
    const size_t end = start + count;
    while (i < end) {
        // Ticks due at this frame run before any mixing; continue re-checks, since a short tick
        // length may make the next one due at once.
        if (!sequencer_.ended() && static_cast<double>(frame_) >= nextTick_) {
            sequencer_.step();
            nextTick_ += tickFrames_;
            continue;
        }
        if (sequencer_.ended() && !cut_) {
            for (int c = 0; c < static_cast<int>(voices_.size()); ++c) moveToTail(c);
            cut_ = true;
        }
        size_t piece = end - i;
        if (!sequencer_.ended()) {
            // The piece ends at the next tick boundary, at least one frame; nextTick_ 960.4 with
            // frame_ 900 gives 61 frames.
            const double left = std::ceil(nextTick_ - static_cast<double>(frame_));
            piece = std::min(piece, static_cast<size_t>(std::max(1.0, left)));
        }
        auto mixAll = [&](std::vector<Voice>& list, bool tail) {
            for (Voice& v : list) {
                if (!v.active || !v.sample) continue;
                switch (interpolation_) {
                    case Interpolation::NEAREST:
                        mix<Interpolation::NEAREST>(v, left + i, right + i, piece, tail);
                        break;
                    case Interpolation::LINEAR:
                        mix<Interpolation::LINEAR>(v, left + i, right + i, piece, tail);
                        break;
                    case Interpolation::CUBIC:
                        mix<Interpolation::CUBIC>(v, left + i, right + i, piece, tail);
                        break;
                }
            }
        };
        // Tails and live voices both add into the same output range.
        mixAll(tails_, true);
        mixAll(voices_, false);
        i += piece;
        frame_ += piece;
    }
}

}  // namespace kst
