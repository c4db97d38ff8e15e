/*
 * Plays one song of a PsmModule, one tick per step() call. The first tick of each row reads that
 * row's events through processRow and applyEvent, and the other ticks continue the running effects
 * through otherTickEffects. When a row reaches the PLAY line's end row, or a pattern break is
 * raised, advancePlaylist consumes playlist lines up to the next PLAY, applying speed, tempo, pan,
 * volume and sample-map lines on the way. Period and volume changes are collected in a Pending
 * record that output turns into frequency and volume calls. Note starts and position resets go to
 * the PsmVoiceOutput directly, and state carried between rows lives in each PsmChannelState.
 */
#include "audio/psm_sequencer.h"

#include <algorithm>

#include "audio/psm_effects.h"
#include "core/error.h"

namespace kst {

namespace {
// Marks a Pending volume that must not be sent; output skips setVolume for it, and it equals
// Pending's default of 255.
constexpr int kNoVolume = 255;
}

// song_ is a reference, so the index is checked inside its initializer. song_ is declared before
// channels_, which reads song_.channels and clamps it to 0..kMaxChannels so that every ch_ index
// stays inside the array.
PsmSequencer::PsmSequencer(const PsmModule& module, int song, PsmVoiceOutput& out)
    : module_(module),
      song_([&]() -> const PsmSong& {
          if (song < 0 || static_cast<size_t>(song) >= module.songs.size())
              throw Error("VESK: song " + std::to_string(song) + " does not exist (module has " +
                          std::to_string(module.songs.size()) + ")");
          return module.songs[static_cast<size_t>(song)];
      }()),
      out_(out),
      channels_(std::clamp(song_.channels, 0, kMaxChannels)) {
    // advancePlaylist falls back to pattern 0 for an out-of-range PLAY index, so at least one
    // pattern must exist.
    if (module.patterns.empty()) throw Error("PSM: no patterns (PBOD chunks)");
    // Identity sample map: until a SAMPLE_MAP line runs, instrument n plays sample n.
    for (int i = 0; i < 256; ++i) map_[i] = static_cast<uint16_t>(i);
}

// Note 1 is semitone 0 of octave 0, and a note of 0 or below gives period 0. A c5 of 0 uses 8448,
// the same default loadInstrument uses for a missing sample. Since 135168 is 16 × 8448, at that
// speed the period is the semitone table entry times 16, halved for each octave, so note 13 gives
// entry 0 × 8.
int PsmSequencer::notePeriod(int note, uint32_t c5) {
    if (note <= 0) return 0;
    const int octave = (note - 1) / 12;
    const int semitone = (note - 1) % 12;
    const uint64_t speed = c5 == 0 ? 8448u : c5;
    // Octaves of 40 and up return 0; below that, the 128-bit denominator keeps speed << octave
    // from overflowing.
    if (octave >= 40) return 0;
    const uint64_t num = static_cast<uint64_t>(kPsmSemitonePeriods[semitone]) * 135168u;
    // trunc(p * 135168 / 2^o / c5): exact in integers since every term is positive.
    const unsigned __int128 den = static_cast<unsigned __int128>(speed) << octave;
    // Only the low 16 bits are kept, matching the 16-bit wrap of the other period arithmetic.
    return static_cast<int>(static_cast<uint64_t>(num / den) & 0xFFFF);
}

// On the first call rowLimit_ is 0, so step falls through to advancePlaylist and loads the first
// PLAY line. While speed_ is 0, as it is before any SPEED line or effect, every call is a row
// tick.
void PsmSequencer::step() {
    if (ended_) return;
    tick_ = (tick_ + 1) & 255;
    // Ticks below speed_ only continue effects; reaching speed_ starts the next row.
    if (tick_ < speed_) {
        otherTickEffects();
        return;
    }
    tick_ = 0;
    ++row_;
    // A pattern delay queued during the row takes over at this boundary. While the count stays
    // above zero, row_ is set back and processRow only continues effects. With p = 2 the delayed
    // row spans two rows of ticks; p = 1 adds nothing.
    if (pendingDelay_ != 0) {
        delayCount_ = pendingDelay_;
        pendingDelay_ = 0;
    }
    if (delayCount_ != 0) {
        --delayCount_;
        if (delayCount_ != 0) --row_;
    }
    // flow_ 1, set by patternLoop, returns to loopRow_ without checking rowLimit_.
    if (flow_ == 1) {
        flow_ = 0;
        // A loop row marked in a longer pattern would index past this one.
        row_ = loopRow_ < rowCount_ ? loopRow_ : 0;
        processRow();
        return;
    }
    // flow_ 2, set by a pattern break, ends the pattern at once. Otherwise the pattern ends when
    // row_ reaches the PLAY line's end row.
    const bool forced = flow_ == 2;
    if (!forced && row_ < rowLimit_) {
        processRow();
        return;
    }
    flow_ = 0;
    advancePlaylist();
    // A delay still counting from the old pattern is dropped, so the new pattern's first row is
    // read.
    delayCount_ = 0;
    if (!ended_) processRow();
}

// Reads lines from line_ until a PLAY line, which it loads and steps past. Settings lines are
// applied on the way, and END and the jumps redirect line_.
void PsmSequencer::advancePlaylist() {
    const auto& lines = song_.playlist;
    // Ends the song when jumps cycle without reaching a PLAY. For example, a lone jump to itself
    // with looping on stops after twice the line count plus 16 reads.
    const int limit = 2 * static_cast<int>(lines.size()) + 16;
    for (int read = 0;; ++read) {
        if (line_ < 0 || static_cast<size_t>(line_) >= lines.size() || read > limit) {
            ended_ = true;
            return;
        }
        const PsmLine& l = lines[static_cast<size_t>(line_)];
        const bool validChannel = l.channel >= 0 && l.channel < channels_;
        switch (l.op) {
            case PsmOp::END:
                if (!loop_) {
                    ended_ = true;
                    return;
                }
                line_ = 0;
                ++loopCount_;
                continue;
            case PsmOp::PLAY: {
                // An out-of-range pattern index plays pattern 0. Start and end rows are clamped to
                // the pattern's row count, so an end row past it plays to the pattern's end.
                pattern_ = l.pattern >= 0 && static_cast<size_t>(l.pattern) < module_.patterns.size()
                               ? l.pattern
                               : 0;
                rowCount_ = module_.patterns[static_cast<size_t>(pattern_)].rows;
                row_ = std::min(l.startRow, rowCount_);
                rowLimit_ = std::min(l.endRow, rowCount_);
                ++line_;
                return;
            }
            case PsmOp::JUMP_LOOP:
                jumpCounter_ = jumpCounter_ == 0 ? (l.count & 255) : ((jumpCounter_ - 1) & 255);
                [[fallthrough]];
            case PsmOp::JUMP:
                // A jump to the same line or an earlier one counts as a loop, and it ends the song
                // when looping is off. Forward jumps only move line_.
                if (l.target <= line_) {
                    ++loopCount_;
                    if (!loop_) {
                        ended_ = true;
                        return;
                    }
                }
                line_ = l.target;
                continue;
            case PsmOp::CHANNEL_FLIP:
                // The line's value replaces bit 0 of the channel flags; output skips setVolume
                // while that bit is set.
                if (validChannel) ch_[l.channel].flags = (ch_[l.channel].flags & ~1) | l.value;
                break;
            case PsmOp::SPEED:
                speed_ = l.value;
                break;
            case PsmOp::TEMPO:
                tempo_ = l.value;
                out_.setTempo(l.value);
                break;
            case PsmOp::SAMPLE_MAP: {
                int value = l.start;
                // Fills map entries first to last - 1 with start, start + step, and so on,
                // wrapping at 16 bits. For example, first 0, last 3, start 10 and step 2 give 10,
                // 12 and 14. Entries at 256 and above are skipped.
                for (int i = l.first; i < l.last && i < 256; ++i) {
                    map_[i] = static_cast<uint16_t>(value);
                    value = (value + l.step) & 0xFFFF;
                }
                break;
            }
            case PsmOp::PAN:
                if (validChannel) {
                    ch_[l.channel].pan = l.value;
                    // Bits 1 and 2 of the flags take the pan type; loadInstrument turns them into
                    // voice flags 1 and 2.
                    ch_[l.channel].flags = (ch_[l.channel].flags & ~6) | l.type;
                }
                break;
            case PsmOp::CHANNEL_VOLUME:
                if (validChannel) ch_[l.channel].chanVolume = l.value;
                break;
            case PsmOp::NOP:
                break;
        }
        ++line_;
    }
}

// Runs on each row tick. During a pattern delay it only continues effects and reads no events.
void PsmSequencer::processRow() {
    if (delayCount_ != 0) {
        otherTickEffects();
        return;
    }
    // Clearing note and effect stops the previous row's effect from running on this row's later
    // ticks in channels that have no event.
    for (int c = 0; c < channels_; ++c) {
        ch_[c].note = 0;
        ch_[c].effect = 0;
    }
    // A start row past its pattern plays as an empty row.
    if (row_ < 0 || row_ >= rowCount_) return;
    const PsmPattern& p = module_.patterns[static_cast<size_t>(pattern_)];
    // Events are stored flat per pattern, and rowStart[r] to rowStart[r + 1] bounds row r, so
    // rowStart needs rows + 1 entries. Events for channels beyond the song's count are ignored.
    for (uint32_t e = p.rowStart[row_]; e < p.rowStart[row_ + 1]; ++e) {
        if (p.channel[e] >= channels_) continue;
        applyEvent(p.channel[e], e);
    }
}

// Handles three cases. A note-off silences the channel. An empty note, or a tone portamento, only
// runs the row effect; the portamento aims at the new note's period. Any other note reloads the
// sample and starts it, unless a note delay holds it back.
void PsmSequencer::applyEvent(int c, uint32_t e) {
    const PsmPattern& p = module_.patterns[static_cast<size_t>(pattern_)];
    PsmChannelState& s = ch_[c];
    Pending out;
    const uint8_t mask = p.mask[e];
    const int32_t eventParam = p.param[e];
    bool loaded = false;
    // arpNote survives processRow's clearing of note, so an arpeggio on a later row without a note
    // still has a base note.
    if (mask & kPsmHasNote) s.note = s.arpNote = p.note[e];
    if (mask & kPsmHasInstrument) {
        s.instrument = p.instrument[e];
        loadInstrument(c, true, out);
        loaded = true;
    }
    if (mask & kPsmHasVolume) {
        s.volume = std::min<int>(p.volume[e], 127);
        out.volume = s.volume;
    }
    if (mask & kPsmHasEffect) {
        s.effect = p.effect[e];
        // A negative param marks an effect with no param bytes, and the channel keeps its previous
        // param.
        if (eventParam >= 0) s.param = eventParam & 255;
    }

    if (s.note == kPsmNoteOff) {
        s.note = s.arpNote = 0;
        s.volume = 0;
        rowEffect(c, eventParam, out);
    } else if (s.note == 0) {
        rowEffect(c, eventParam, out);
    } else if (s.effect == psmfx::TonePortamento || s.effect == psmfx::TonePortamentoVolumeSlideUp ||
               s.effect == psmfx::TonePortamentoVolumeSlideDown) {
        s.portaTarget = notePeriod(s.note, s.c5);
        rowEffect(c, eventParam, out);
    } else {
        if (s.effect == psmfx::SetFinetune) s.c5 = static_cast<uint32_t>(kPsmFinetuneC5[s.param & 15]);
        // loadInstrument zeroes offset, so it must run before the sample-offset effects below set
        // it.
        if (!loaded) loadInstrument(c, false, out);
        if (s.effect == psmfx::SampleOffsetRepeat) s.offset = s.offsetMem;
        if (s.effect == psmfx::SampleOffset)
            s.offset = s.offsetMem = static_cast<uint32_t>(std::max(eventParam, 0));
        s.period = notePeriod(s.note, s.c5);
        out.hasPeriod = true;
        out.period = s.period;
        if (s.effect == psmfx::NoteDelay) {
            noteDelay(c, out);
        } else {
            // Bit 2 of waveforms (vibrato) and bit 6 (tremolo) choose whether a new note restarts
            // the waveform position at 0 or at 1.
            s.vibPos = (s.waveforms & 4) ? 0 : 1;
            s.tremPos = (s.waveforms & 64) ? 0 : 1;
            out_.noteOn(c, s.sample, s.offset, s.pan, s.voiceFlags);
            rowEffect(c, eventParam, out);
        }
    }
    // Each event ends with one output call that sends the volume and period collected above.
    output(c, out);
}

// The map entry's low byte picks the sample, so map value 0x0103 gives sample 3. A sample index
// past the module's samples gives volume 0, speed 8448 and only the pan-type voice flags. The
// default volume and a cleared slide memory apply only when the event carried an instrument.
void PsmSequencer::loadInstrument(int c, bool withDefaultVolume, Pending& out) {
    PsmChannelState& s = ch_[c];
    s.sample = map_[s.instrument & 255] & 255;
    const PsmSample* smp = static_cast<size_t>(s.sample) < module_.samples.size()
                               ? &module_.samples[static_cast<size_t>(s.sample)]
                               : nullptr;
    s.voiceFlags = (smp ? smp->flags2 : 0) | ((s.flags & 2) ? 1 : 0) | ((s.flags & 4) ? 2 : 0);
    s.c5 = smp ? smp->c5Speed : 8448u;
    if (withDefaultVolume) {
        s.volSlideMem = 0;
        s.volume = smp ? smp->defaultVolume : 0;
    }
    out.volume = s.volume;
    s.offset = 0;
}

void PsmSequencer::output(int c, Pending& out) {
    const PsmChannelState& s = ch_[c];
    // A period of 0 or below has no frequency: the voice keeps its own.
    if (out.hasPeriod && out.period > 0) out_.setFrequency(c, 14462976 / out.period);
    // The volume is doubled to a byte, scaled by chanVolume/256, raised by one unless it is zero,
    // then halved. For example, volume 64 at chanVolume 255 gives 128 × 255 / 256 = 127, then 128,
    // then 64. Tremolo values over 127 wrap in the doubling.
    if (out.volume != kNoVolume && !(s.flags & 1)) {
        int x = ((2 * out.volume) & 255) * s.chanVolume / 256;
        if (x != 0) x = (x + 1) & 255;
        out_.setVolume(c, x / 2);
    }
}

// Row-tick part of each effect, run once when the row is read. Effects not listed resend the
// stored period, which restores the base pitch that vibrato and arpeggio only offset in Pending.
void PsmSequencer::rowEffect(int c, int32_t eventParam, Pending& out) {
    PsmChannelState& s = ch_[c];
    const int p = s.param;
    switch (s.effect) {
        case psmfx::FineVolumeSlideUp:
            volumeSlideUp(s, p, out);
            break;
        case psmfx::FineVolumeSlideDown:
            volumeSlideDown(s, p, out);
            break;
        case psmfx::FinePortamentoUp:
            // Fine slides wrap the period at 16 bits and clamp it to 452..3424, so period 460 slid
            // up by 10 gives 452.
            s.period = std::max((s.period - p) & 0xFFFF, 452);
            out.hasPeriod = true;
            out.period = s.period;
            break;
        case psmfx::FinePortamentoDown:
            s.period = std::min((s.period + p) & 0xFFFF, 3424);
            out.hasPeriod = true;
            out.period = s.period;
            break;
        case psmfx::VibratoWaveform:
            s.waveforms = (s.waveforms & 0xF0) | (p & 15);
            break;
        case psmfx::TremoloWaveform:
            s.waveforms = (s.waveforms & 0x0F) | ((p & 15) << 4);
            break;
        case psmfx::SetFinetune:
            s.c5 = static_cast<uint32_t>(kPsmFinetuneC5[p & 15]);
            break;
        case psmfx::SampleOffsetRepeat:
            s.offset = s.offsetMem;
            break;
        case psmfx::SampleOffset:
            s.offset = s.offsetMem = static_cast<uint32_t>(std::max(eventParam, 0));
            break;
        case psmfx::PatternBreak:
            flow_ = 2;
            break;
        case psmfx::Speed:
            // A speed of 0 is ignored.
            if (p != 0) {
                speed_ = p;
                tick_ = 0;
            }
            break;
        case psmfx::Tempo:
            tempo_ = p;
            out_.setTempo(p);
            break;
        case psmfx::PatternLoop:
            patternLoop(p);
            break;
        case psmfx::SetBalance:
            s.pan = static_cast<int8_t>(p);
            break;
        case psmfx::PatternDelay:
            // A delay is queued only when none is counting; step moves it into delayCount_ at the
            // next row boundary.
            if (delayCount_ == 0) pendingDelay_ = p;
            break;
        case psmfx::Retrigger:
            retrigger(c);
            break;
        case psmfx::NoteCut:
            noteCut(s, out);
            break;
        case psmfx::NoteDelay:
            noteDelay(c, out);
            break;
        default:
            out.hasPeriod = true;
            out.period = s.period;
            break;
    }
}

// Non-row ticks: each channel runs its continuing effect and gets its own output call.
void PsmSequencer::otherTickEffects() {
    for (int c = 0; c < channels_; ++c) {
        Pending out;
        otherTickEffect(c, out);
        output(c, out);
    }
}

void PsmSequencer::otherTickEffect(int c, Pending& out) {
    PsmChannelState& s = ch_[c];
    const int p = s.param;
    // Replaces only the nonzero nibbles of a memory, so memory 0x34 with value 0x05 becomes 0x35.
    auto nibbles = [](int& memory, int value) {
        if (value & 0xF0) memory = (memory & 0x0F) | (value & 0xF0);
        if (value & 0x0F) memory = (memory & 0xF0) | (value & 0x0F);
    };
    switch (s.effect) {
        case psmfx::Arpeggio: {
            // Without a note there is nothing to raise (the semitone index would be -1).
            if (s.arpNote <= 0 || s.arpNote == kPsmNoteOff) break;
            // Tick 1 adds the high nibble, tick 2 the low nibble and tick 3 nothing, then the
            // cycle repeats. With param 0x47 and note 49, the ticks give 53, 56 and 49.
            const int phase = tick_ % 3;
            const int raise = phase == 0 ? 0 : (phase == 1 ? (p >> 4) : (p & 15));
            out.hasPeriod = true;
            out.period = notePeriod(s.arpNote + raise, s.c5);
            break;
        }
        case psmfx::PortamentoUp:
            s.period = std::max((s.period - p) & 0xFFFF, 452);
            out.hasPeriod = true;
            out.period = s.period;
            break;
        case psmfx::PortamentoDown:
            s.period = std::min((s.period + p) & 0xFFFF, 3424);
            out.hasPeriod = true;
            out.period = s.period;
            break;
        case psmfx::TonePortamento:
            // A zero param keeps the previous portamento speed.
            if (p != 0) s.portaSpeed = p;
            tonePortamento(s, out);
            break;
        // The combined effects reuse the stored portamento speed and spend the param on the volume
        // slide.
        case psmfx::TonePortamentoVolumeSlideUp:
            tonePortamento(s, out);
            volumeSlideUp(s, p, out);
            break;
        case psmfx::TonePortamentoVolumeSlideDown:
            tonePortamento(s, out);
            volumeSlideDown(s, p, out);
            break;
        case psmfx::Vibrato:
            if (p != 0) nibbles(s.vibParam, p);
            vibrato(s, out);
            break;
        case psmfx::VibratoVolumeSlideUp:
            vibrato(s, out);
            volumeSlideUp(s, p, out);
            break;
        case psmfx::VibratoVolumeSlideDown:
            vibrato(s, out);
            volumeSlideDown(s, p, out);
            break;
        case psmfx::Retrigger:
            retrigger(c);
            break;
        case psmfx::NoteCut:
            noteCut(s, out);
            break;
        case psmfx::NoteDelay:
            noteDelay(c, out);
            break;
        case psmfx::Tremolo:
            if (p != 0) nibbles(s.tremParam, p);
            tremolo(s, out);
            break;
        case psmfx::VolumeSlideUp:
        case psmfx::VolumeSlideUpAlt:
            volumeSlideUp(s, p, out);
            break;
        case psmfx::VolumeSlideDown:
            volumeSlideDown(s, p, out);
            break;
        default:
            break;
    }
}

// A zero param repeats the last slide. Bit 7 of volSlideMem marks it as an up slide; otherwise it
// repeats as a down slide of the same size. The volume is capped at 127.
void PsmSequencer::volumeSlideUp(PsmChannelState& s, int p, Pending& out) {
    if (p == 0) {
        const int memory = s.volSlideMem;
        if (!(memory & 0x80)) {
            volumeSlideDown(s, memory & 0x7F, out);
            return;
        }
        p = memory & 0x7F;
    }
    s.volSlideMem = p | 0x80;
    s.volume = std::min(s.volume + p, 127);
    out.volume = s.volume;
}

void PsmSequencer::volumeSlideDown(PsmChannelState& s, int p, Pending& out) {
    // The subtraction wraps at 8 bits, and any result with bit 7 set becomes 0. Volume 5 slid down
    // by 10 gives 251, so 0.
    s.volSlideMem = p;
    int v = (s.volume - p) & 255;
    if (v & 0x80) v = 0;
    s.volume = v;
    out.volume = s.volume;
}

// Periods are compared as signed 16-bit values and move toward the target by portaSpeed without
// overshooting. For example, 500 toward 480 at speed 8 gives 492, 484, then 480.
void PsmSequencer::tonePortamento(PsmChannelState& s, Pending& out) {
    const int speed = s.portaSpeed;
    int current = static_cast<int16_t>(s.period);
    const int target = static_cast<int16_t>(s.portaTarget);
    if (current < target)
        current = std::min(current + speed, target);
    else if (current > target)
        current = std::max(current - speed, target);
    s.period = current & 0xFFFF;
    out.hasPeriod = true;
    out.period = s.period;
}

// Position q runs 0-255 over 32 table steps, using a sine table, a ramp or a square. The first
// half adds the depth and the second half subtracts it, and only Pending gets the offset period.
// With vibParam 0x43 and the square wave, the depth is 3 × 4 × 255 / 128 = 23 and the position
// steps 16 per tick.
void PsmSequencer::vibrato(PsmChannelState& s, Pending& out) {
    const int q = s.vibPos;
    const int i = (q / 4) % 32;
    int value;
    switch (s.waveforms & 3) {
        case 0:
            value = kPsmSine[i];
            break;
        case 1:
            value = q < 128 ? (8 * i) & 255 : 255 - ((8 * i) & 255);
            break;
        default:
            value = 255;
            break;
    }
    const int depth = ((s.vibParam & 15) * 4 * value) / 128;
    out.hasPeriod = true;
    out.period = q < 128 ? s.period + depth : s.period - depth;
    s.vibPos = (q + ((s.vibParam / 4) & 60)) & 255;
}

// Works like vibrato but on volume, with half the depth scale and a ramp that does not turn over
// in the second half. Results outside 0..255 become 0, and s.volume is left unchanged.
void PsmSequencer::tremolo(PsmChannelState& s, Pending& out) {
    const int q = s.tremPos;
    const int i = (q / 4) % 32;
    int value;
    switch ((s.waveforms >> 4) & 3) {
        case 0:
            value = kPsmSine[i];
            break;
        case 1:
            value = (8 * i) & 255;
            break;
        default:
            value = 255;
            break;
    }
    const int depth = ((s.tremParam & 15) * value) / 64;
    int v = q < 128 ? s.volume + depth : s.volume - depth;
    if (v < 0 || v > 255) v = 0;
    out.volume = v;
    s.tremPos = (q + ((s.tremParam / 4) & 60)) & 255;
}

void PsmSequencer::retrigger(int c) {
    const PsmChannelState& s = ch_[c];
    const int p = s.param;
    // Restarts the sample every param ticks. With param 3 at speed 6 it restarts on tick 3, and on
    // tick 0 only when the row has no note, since a note has already started the sample.
    if (p != 0 && tick_ % p == 0 && (tick_ != 0 || s.note == 0)) out_.setPosition(c, 0);
}

void PsmSequencer::noteCut(PsmChannelState& s, Pending& out) {
    // Cuts on the tick equal to param; param 0 cuts on the row tick itself.
    if (tick_ != s.param) return;
    s.volume = 0;
    out.volume = 0;
}

void PsmSequencer::noteDelay(int c, Pending& out) {
    const PsmChannelState& s = ch_[c];
    // On the tick equal to param, the sample restarts at 0 with the channel's volume. On every
    // other tick, kNoVolume keeps the voice's volume.
    if (tick_ == s.param && s.note != 0) {
        out_.setPosition(c, 0);
        out.volume = s.volume;
    } else {
        out.volume = kNoVolume;
    }
}

// Param 0 marks the loop row. A nonzero p jumps back p times: with 2, the first two hits jump back
// and the third moves on, so the section plays three times.
void PsmSequencer::patternLoop(int p) {
    if (p == 0) {
        loopRow_ = row_;
        return;
    }
    if (patternLoopCount_ == 0) {
        patternLoopCount_ = p;
    } else {
        --patternLoopCount_;
        if (patternLoopCount_ == 0) return;
    }
    flow_ = 1;
}

}  // namespace kst
