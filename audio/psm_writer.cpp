/*
 * Serializes a PsmModule into chunks that each hold a four-byte id and a 32-bit length, which is
 * written as 0 and patched once the body is done, so each chunk must be closed right after its
 * last byte, inner chunks before outer ones. PsmComposer builds a module in memory. Samples and
 * patterns get sequential numbers, playlist helpers append lines to the single song, and events
 * stay unsorted per pattern until module() turns them into the row-indexed arrays that writePsm
 * and the sequencer read.
 */
#include "audio/psm_writer.h"

#include <algorithm>

#include "core/error.h"
#include "data/binary_writer.h"

namespace kst {

namespace {

// Writes exactly four bytes, cut or space-padded, so a three-letter id gets a trailing space and
// longer ids lose their tail.
void id4(BinaryWriter& w, const std::string& id) {
    std::string s = id.substr(0, 4);
    s.resize(4, ' ');
    w.bytes({reinterpret_cast<const uint8_t*>(s.data()), 4});
}

// Opens a chunk; returns the offset of its length field.
size_t openChunk(BinaryWriter& w, const char* id) {
    id4(w, id);
    size_t at = w.position();
    w.u32(0);
    return at;
}

void closeChunk(BinaryWriter& w, size_t lengthAt) {
    // The length counts only the body, not the id or the length field itself.
    w.patchU32(lengthAt, static_cast<uint32_t>(w.position() - lengthAt - 4));
}

// A text field of n bytes, zero-padded, with no terminator when it is full.
void text(BinaryWriter& w, const std::string& s, size_t n) {
    const size_t keep = std::min(s.size(), n);
    w.bytes({reinterpret_cast<const uint8_t*>(s.data()), keep});
    w.fill(0, n - keep);
}

void writeLine(BinaryWriter& w, const PsmLine& l) {
    // The line code, not op, chooses the byte layout. Codes 1 and 2 both play a pattern by id, and
    // 2 adds start and end rows.
    w.u8(l.code);
    switch (l.code) {
        case 0:
            break;
        case 1:
            id4(w, l.patternId);
            break;
        case 2:
            id4(w, l.patternId);
            w.u8(l.startRow);
            w.u8(l.endRow);
            break;
        case 3:
            w.u16(l.target);
            w.u8(l.count);
            break;
        case 4:
            w.u16(l.target);
            break;
        case 5:
        case 14:
            w.u8(l.channel);
            w.u8(l.value);
            break;
        case 7:
        case 8:
            w.u8(l.value);
            break;
        case 12:
            w.u8(l.first);
            w.u8(l.last);
            w.u16(l.start);
            w.u16(l.step);
            break;
        case 13:
            w.u8(l.channel);
            w.i8(l.value);
            w.u8(l.type);
            break;
        default:
            // Other codes get zero bytes, so the line still spans psmOpcodeSize bytes, the code
            // byte included.
            w.fill(0, static_cast<size_t>(psmOpcodeSize(l.code) - 1));
            break;
    }
}

// Inside the chunk, the first u32 counts itself and everything after it, unlike the chunk length.
// Each row begins with a u16 count of its own bytes, that count included, so a row with one
// note-only event is 2 + 3 = 5 bytes.
void writePattern(BinaryWriter& w, const PsmPattern& p) {
    size_t at = openChunk(w, "PBOD");
    size_t inner = w.position();
    w.u32(0);
    id4(w, p.id);
    w.u16(p.rows);
    for (int r = 0; r < p.rows; ++r) {
        size_t rowAt = w.position();
        w.u16(0);
        for (uint32_t e = p.rowStart[r]; e < p.rowStart[r + 1]; ++e) {
            const uint8_t mask = p.mask[e];
            w.u8(mask);
            w.u8(p.channel[e]);
            if (mask & kPsmHasNote) w.u8(psmNoteToByte(p.note[e]));
            if (mask & kPsmHasInstrument) w.u8(p.instrument[e]);
            if (mask & kPsmHasVolume) w.u8(p.volume[e]);
            if (mask & kPsmHasEffect) {
                w.u8(p.effect[e]);
                // The param is written little-endian in as many bytes as the effect takes; a
                // negative param writes zeros.
                const int n = psmEffectParamBytes(p.effect[e]);
                const uint32_t param = p.param[e] < 0 ? 0u : static_cast<uint32_t>(p.param[e]);
                for (int i = 0; i < n; ++i) w.u8(param >> (8 * i));
            }
        }
        w.patchU16(rowAt, static_cast<uint32_t>(w.position() - rowAt));
    }
    w.patchU32(inner, static_cast<uint32_t>(w.position() - inner));
    closeChunk(w, at);
}

void writeSample(BinaryWriter& w, const PsmSample& s) {
    size_t at = openChunk(w, "DSMP");
    // Bit 7 of flags follows loops, and loop bounds are written as 0 when the sample does not
    // loop.
    w.u8(s.loops ? (s.flags | 0x80) : (s.flags & 0x7F));
    text(w, s.fileName, 8);
    text(w, s.id, 4);
    text(w, s.name, 33);
    w.fill(0, 6);
    w.u16(s.number);
    w.u32(static_cast<uint32_t>(s.data.size()));
    w.u32(s.loops ? s.loopStart : 0);
    w.u32(s.loops ? s.loopEnd : 0);
    w.u8(s.flags2);
    w.u8(s.finetune);
    w.u8(s.defaultVolume);
    w.fill(0, 4);
    w.u32(s.c5Speed);
    w.fill(0, 19);
    // Samples are delta-coded modulo 256, so 10, 12, 5 are written as 10, 2, 249.
    uint8_t previous = 0;
    for (int8_t v : s.data) {
        uint8_t cur = static_cast<uint8_t>(v);
        w.u8(static_cast<uint8_t>(cur - previous));
        previous = cur;
    }
    closeChunk(w, at);
}

}  // namespace

// Lays out the header, an SDFT chunk naming MAINSONG, the title, each song with its playlist, then
// every pattern and sample. The u32 after the PSM id is patched last with the file size minus 8
// bytes.
std::vector<uint8_t> writePsm(const PsmModule& m) {
    BinaryWriter w(4096);
    id4(w, "PSM ");
    w.u32(0);
    id4(w, "FILE");
    size_t at = openChunk(w, "SDFT");
    text(w, "MAINSONG", 8);
    closeChunk(w, at);
    at = openChunk(w, "TITL");
    // The title field is exactly as long as the title, with no padding or terminator.
    text(w, m.title, m.title.size());
    closeChunk(w, at);
    for (const PsmSong& song : m.songs) {
        at = openChunk(w, "SONG");
        text(w, song.name, 9);
        w.u8(1);
        w.u8(song.channels);
        size_t sub = openChunk(w, "OPLH");
        w.u16(static_cast<uint32_t>(song.playlist.size()));
        for (const PsmLine& l : song.playlist) writeLine(w, l);
        closeChunk(w, sub);
        if (!song.date.empty()) {
            sub = openChunk(w, "DATE");
            text(w, song.date, song.date.size());
            closeChunk(w, sub);
        }
        closeChunk(w, at);
    }
    for (const PsmPattern& p : m.patterns) writePattern(w, p);
    for (const PsmSample& s : m.samples) writeSample(w, s);
    w.patchU32(4, static_cast<uint32_t>(w.position() - 8));
    return w.take();
}

// Channels must be 1..32, the sequencer's limit. The module gets one song, and every playlist
// helper appends to it.
PsmComposer::PsmComposer(std::string title, int channels) {
    if (channels < 1 || channels > 32) throw Error("PSM: invalid channel count " + std::to_string(channels));
    m_.title = std::move(title);
    m_.channels = channels;
    PsmSong song;
    song.name = "MAINSONG";
    song.channels = channels;
    m_.songs.push_back(std::move(song));
}

// Sample numbers and ids follow insertion order, so the third sample is number 2 with id S2.
int PsmComposer::addSample(std::span<const int8_t> pcm, int defaultVolume, uint32_t c5Speed,
                           uint32_t loopStart, uint32_t loopEnd, const std::string& name) {
    PsmSample s;
    s.number = static_cast<uint16_t>(m_.samples.size());
    s.id = "S" + std::to_string(s.number);
    s.fileName = s.id;
    s.name = name;
    s.data.assign(pcm.begin(), pcm.end());
    s.length = static_cast<uint32_t>(pcm.size());
    s.defaultVolume = static_cast<uint8_t>(defaultVolume);
    s.c5Speed = c5Speed;
    // The loop is kept only when its end is nonzero, after its start and within the data;
    // otherwise the sample does not loop.
    if (loopEnd > 0 && loopStart < loopEnd && loopEnd <= s.length) {
        s.loops = true;
        s.flags = 0x80;
        s.loopStart = loopStart;
        s.loopEnd = loopEnd;
    }
    m_.samples.push_back(std::move(s));
    return static_cast<int>(m_.samples.size() - 1);
}

int PsmComposer::addPattern(int rows, std::vector<PsmEvent> events) {
    // Rows must be 1..255. Events go into events_, parallel to patterns, and become row arrays
    // only in module().
    if (rows < 1 || rows > 255) throw Error("PSM: pattern has an invalid row count " + std::to_string(rows));
    PsmPattern p;
    // Ids are P plus the index, space-padded to four bytes, so pattern 7 is P7 followed by two
    // spaces.
    p.id = "P" + std::to_string(m_.patterns.size());
    p.id.resize(4, ' ');
    p.rows = rows;
    m_.patterns.push_back(std::move(p));
    events_.push_back(std::move(events));
    return static_cast<int>(m_.patterns.size() - 1);
}

void PsmComposer::addEvent(int pattern, const PsmEvent& event) {
    // at throws for an unknown pattern index.
    events_.at(static_cast<size_t>(pattern)).push_back(event);
}

// Returns the line's index, which jump and jumpLoop take as a target.
int PsmComposer::line(const PsmLine& l) {
    m_.songs[0].playlist.push_back(l);
    return static_cast<int>(m_.songs[0].playlist.size() - 1);
}

int PsmComposer::play(int pattern) {
    PsmLine l;
    l.op = PsmOp::PLAY;
    l.code = 1;
    l.pattern = pattern;
    l.patternId = m_.patterns.at(static_cast<size_t>(pattern)).id;
    return line(l);
}

int PsmComposer::playRows(int pattern, int startRow, int endRow) {
    PsmLine l;
    l.op = PsmOp::PLAY;
    l.code = 2;
    l.pattern = pattern;
    l.patternId = m_.patterns.at(static_cast<size_t>(pattern)).id;
    l.startRow = startRow;
    l.endRow = endRow;
    return line(l);
}

int PsmComposer::speed(int ticksPerRow) {
    PsmLine l;
    l.op = PsmOp::SPEED;
    l.code = 7;
    l.value = ticksPerRow;
    return line(l);
}

int PsmComposer::tempo(int bpm) {
    PsmLine l;
    l.op = PsmOp::TEMPO;
    l.code = 8;
    l.value = bpm;
    return line(l);
}

int PsmComposer::pan(int channel, int pan, int type) {
    PsmLine l;
    l.op = PsmOp::PAN;
    l.code = 13;
    l.channel = channel;
    l.value = pan;
    l.type = type;
    return line(l);
}

int PsmComposer::channelVolume(int channel, int volume) {
    PsmLine l;
    l.op = PsmOp::CHANNEL_VOLUME;
    l.code = 14;
    l.channel = channel;
    l.value = volume;
    return line(l);
}

int PsmComposer::channelFlip(int channel, int value) {
    PsmLine l;
    l.op = PsmOp::CHANNEL_FLIP;
    l.code = 5;
    l.channel = channel;
    l.value = value;
    return line(l);
}

int PsmComposer::sampleMap(int first, int last, int start, int step) {
    PsmLine l;
    l.op = PsmOp::SAMPLE_MAP;
    l.code = 12;
    l.first = first;
    l.last = last;
    l.start = start;
    l.step = step;
    return line(l);
}

int PsmComposer::jump(int target) {
    PsmLine l;
    l.op = PsmOp::JUMP;
    l.code = 4;
    l.target = target;
    return line(l);
}

int PsmComposer::jumpLoop(int target, int count) {
    PsmLine l;
    l.op = PsmOp::JUMP_LOOP;
    l.code = 3;
    l.target = target;
    l.count = count;
    return line(l);
}

int PsmComposer::end() {
    PsmLine l;
    l.op = PsmOp::END;
    l.code = 0;
    return line(l);
}

// Builds and returns a copy, so the composer stays editable; each call flattens every pattern's
// events again.
PsmModule PsmComposer::module() const {
    PsmModule m = m_;
    for (size_t i = 0; i < m.patterns.size(); ++i) {
        PsmPattern& p = m.patterns[i];
        std::vector<PsmEvent> events = events_[i];
        // stable_sort keeps the events of one row in insertion order, so a later event for the
        // same channel applies after an earlier one.
        std::stable_sort(events.begin(), events.end(),
                         [](const PsmEvent& a, const PsmEvent& b) { return a.row < b.row; });
        size_t e = 0;
        while (e < events.size() && events[e].row < 0) ++e;  // rows the pattern does not have are left out
        // Events at or past the row count are left out because the loop stops at p.rows. The extra
        // rowStart entry pushed after the loop lets row r span rowStart[r] to rowStart[r + 1].
        for (int r = 0; r < p.rows; ++r) {
            p.rowStart.push_back(static_cast<uint32_t>(p.channel.size()));
            for (; e < events.size() && events[e].row == r; ++e) {
                const PsmEvent& ev = events[e];
                uint8_t mask = 0;
                // A negative field means absent: its mask bit stays clear and it is stored as 0.
                if (ev.note >= 0) mask |= kPsmHasNote;
                if (ev.instrument >= 0) mask |= kPsmHasInstrument;
                if (ev.volume >= 0) mask |= kPsmHasVolume;
                if (ev.effect >= 0) mask |= kPsmHasEffect;
                p.channel.push_back(static_cast<uint8_t>(ev.channel));
                p.mask.push_back(mask);
                p.note.push_back(static_cast<uint8_t>(std::max(ev.note, 0)));
                p.instrument.push_back(static_cast<uint8_t>(std::max(ev.instrument, 0)));
                p.volume.push_back(static_cast<uint8_t>(std::max(ev.volume, 0)));
                p.effect.push_back(static_cast<uint8_t>(std::max(ev.effect, 0)));
                const int bytes = ev.effect >= 0 ? psmEffectParamBytes(static_cast<uint8_t>(ev.effect)) : 0;
                // The param is masked to the effect's byte width, so 0x1234 with one byte becomes
                // 0x34. It is -1 when there is no effect or the effect takes no param bytes, and
                // the sequencer then keeps its previous param.
                p.param.push_back(bytes > 0 ? std::max(ev.param, 0) & ((1 << (8 * bytes)) - 1) : -1);
            }
        }
        p.rowStart.push_back(static_cast<uint32_t>(p.channel.size()));
    }
    // The list of patterns the song plays before its first end or jump.
    for (PsmSong& song : m.songs) {
        song.patterns.clear();
        for (const PsmLine& l : song.playlist) {
            if (l.op == PsmOp::END || l.op == PsmOp::JUMP || l.op == PsmOp::JUMP_LOOP) break;
            if (l.op == PsmOp::PLAY) song.patterns.push_back(l.pattern);
        }
    }
    return m;
}

}  // namespace kst
