/*
 * Parses a "new PSM" module held in memory into a PsmModule, throwing Error with a located message
 * on any malformed input. After the magic check, walkChunks splits the body into chunks, each with
 * a 4-byte id and a 32-bit little-endian length. Chunks are routed to parseSong, parsePattern and
 * parseSample, which read through Bytes and check their own lengths before each read. Samples are
 * then arranged by number, and each PLAY line's pattern id is resolved to a pattern index.
 */
#include "audio/psm_parser.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/error.h"

namespace kst {

namespace {

// The body always starts 8 bytes after the header, past the id and length.
struct Chunk {
    std::string id;
    size_t header = 0;  // offset of the chunk's id
    size_t body = 0;
    size_t length = 0;
};

// Reads are not bounds-checked here, so every caller checks the chunk length before reading.
class Bytes {
  public:
    explicit Bytes(std::span<const uint8_t> b) : b_(b) {}
    size_t size() const { return b_.size(); }
    uint8_t u8(size_t at) const { return b_[at]; }
    // Little-endian: bytes 0x34 0x12 give 0x1234.
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(b_[at] | (b_[at + 1] << 8)); }
    uint32_t u32(size_t at) const {
        return static_cast<uint32_t>(b_[at]) | (static_cast<uint32_t>(b_[at + 1]) << 8) |
               (static_cast<uint32_t>(b_[at + 2]) << 16) | (static_cast<uint32_t>(b_[at + 3]) << 24);
    }
    std::string raw(size_t at, size_t n) const {
        return std::string(reinterpret_cast<const char*>(&b_[at]), n);
    }
    // A text field: stops at the first 0 byte, trailing white space removed.
    std::string text(size_t at, size_t n) const {
        std::string s;
        for (size_t i = 0; i < n && b_[at + i] != 0; ++i) s.push_back(static_cast<char>(b_[at + i]));
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n' ||
                              s.back() == '\f' || s.back() == '\v'))
            s.pop_back();
        return s;
    }

  private:
    std::span<const uint8_t> b_;
};

std::string hex(unsigned v) {
    char buf[16];
    // At least two lower-case hex digits: 10 gives "0a".
    std::snprintf(buf, sizeof buf, "%02x", v);
    return buf;
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::vector<Chunk> walkChunks(const Bytes& b, size_t start, size_t end, const char* label) {
    std::vector<Chunk> chunks;
    size_t pos = start;
    // pos never passes end, because each chunk's length is checked against the remaining space.
    // Fewer than 8 trailing bytes are ignored.
    while (end - pos >= 8) {
        Chunk c;
        c.id = b.raw(pos, 4);
        c.header = pos;
        c.length = b.u32(pos + 4);
        c.body = pos + 8;
        // Comparing against end - body avoids overflowing body + length. For example, with end
        // 100, pos 90 and length 5, the body is at 98, and 5 > 2 throws.
        if (c.length > end - c.body) {
            const std::string_view l(label);
            // A label ending in '-' joins without a space, giving "SONG sub-chunk" but "top-level
            // chunk".
            throw Error("PSM: " + std::string(l) + (l.ends_with('-') ? "chunk " : " chunk ") + quoted(c.id) +
                        " at offset " + std::to_string(pos) + " (length " + std::to_string(c.length) +
                        ") extends past the end of its container (" + std::to_string(end) + ")");
        }
        chunks.push_back(c);
        pos = c.body + c.length;
    }
    return chunks;
}

std::vector<PsmLine> parsePlaylist(const Bytes& b, const Chunk& oplh) {
    if (oplh.length < 2) throw Error("PSM: OPLH sub-chunk is too short");
    const size_t end = oplh.body + oplh.length;
    const int declared = b.u16(oplh.body);
    size_t pos = oplh.body + 2;
    std::vector<PsmLine> lines;
    // Reading stops at the declared count or at the chunk's end, whichever comes first, so fewer
    // lines than declared are accepted.
    for (int n = 0; n < declared && pos < end; ++n) {
        const uint8_t code = b.u8(pos);
        const int size = psmOpcodeSize(code);
        if (size == 0)
            throw Error("PSM: playlist line " + std::to_string(n) + ": invalid opcode 0x" + hex(code) +
                        " (VESK would hang)");
        // The size includes the opcode byte, so this check covers all operands before any are
        // read.
        if (static_cast<size_t>(size) > end - pos)
            throw Error("PSM: playlist line " + std::to_string(n) + ": opcode 0x" + hex(code) +
                        " is truncated");
        PsmLine line;
        line.code = code;
        const size_t a = pos + 1;
        switch (code) {
            case 0:
                line.op = PsmOp::END;
                break;
            case 1:
                line.op = PsmOp::PLAY;
                line.patternId = b.raw(a, 4);
                line.startRow = 0;
                // Code 1 plays the whole pattern. 256 lies past any valid row, since patterns hold
                // at most 255.
                line.endRow = 256;
                break;
            case 2:
                line.op = PsmOp::PLAY;
                line.patternId = b.raw(a, 4);
                line.startRow = b.u8(a + 4);
                line.endRow = b.u8(a + 5);
                break;
            case 3:
                line.op = PsmOp::JUMP_LOOP;
                line.target = b.u16(a);
                line.count = b.u8(a + 2);
                break;
            case 4:
                line.op = PsmOp::JUMP;
                line.target = b.u16(a);
                break;
            case 5:
                line.op = PsmOp::CHANNEL_FLIP;
                line.channel = b.u8(a);
                line.value = b.u8(a + 1);
                break;
            case 7:
                line.op = PsmOp::SPEED;
                line.value = b.u8(a);
                break;
            case 8:
                line.op = PsmOp::TEMPO;
                line.value = b.u8(a);
                break;
            case 12:
                line.op = PsmOp::SAMPLE_MAP;
                line.first = b.u8(a);
                line.last = b.u8(a + 1);
                line.start = b.u16(a + 2);
                line.step = b.u16(a + 4);
                break;
            case 13:
                line.op = PsmOp::PAN;
                line.channel = b.u8(a);
                // The pan byte is sign-extended, so 0xFF becomes -1.
                line.value = static_cast<int8_t>(b.u8(a + 1));
                line.type = b.u8(a + 2);
                break;
            case 14:
                line.op = PsmOp::CHANNEL_VOLUME;
                line.channel = b.u8(a);
                line.value = b.u8(a + 1);
                break;
            // Codes 6, 9 and 11 become NOP but still skip their operand bytes (2, 2 and 4).
            default:
                line.op = PsmOp::NOP;
                break;
        }
        lines.push_back(std::move(line));
        pos += size;
    }
    // Targets are line indices, not byte offsets. They are checked only after all lines are read,
    // because jumps may point forward.
    for (size_t n = 0; n < lines.size(); ++n) {
        const PsmLine& l = lines[n];
        if ((l.op == PsmOp::JUMP || l.op == PsmOp::JUMP_LOOP) &&
            static_cast<size_t>(l.target) >= lines.size()) {
            throw Error("PSM: playlist line " + std::to_string(n) + " jumps to line " +
                        std::to_string(l.target) + ", but the playlist only has " +
                        std::to_string(lines.size()) + " lines");
        }
    }
    return lines;
}

PsmSong parseSong(const Bytes& b, const Chunk& c) {
    // The 11 header bytes are the 9-byte name, the compression byte and the channel count.
    if (c.length < 11) throw Error("PSM: SONG chunk too short");
    PsmSong song;
    song.name = b.text(c.body, 9);
    const int compression = b.u8(c.body + 9);
    if (compression != 1)
        throw Error("PSM: unsupported SONG compression " + std::to_string(compression) +
                    " (only 1 = uncompressed exists)");
    song.channels = b.u8(c.body + 10);
    if (song.channels == 0 || song.channels > 32)
        throw Error("PSM: invalid channel count " + std::to_string(song.channels));
    bool havePlaylist = false;
    for (const Chunk& sub : walkChunks(b, c.body + 11, c.body + c.length, "SONG sub-")) {
        // Only the first OPLH is used, a later DATE overwrites an earlier one, and other
        // sub-chunks are ignored.
        if (sub.id == "OPLH" && !havePlaylist) {
            song.playlist = parsePlaylist(b, sub);
            havePlaylist = true;
        } else if (sub.id == "DATE") {
            song.date = b.text(sub.body, sub.length);
        }
    }
    if (!havePlaylist) throw Error("PSM: SONG chunk has no OPLH (playlist) sub-chunk");
    return song;
}

PsmPattern parsePattern(const Bytes& b, const Chunk& c) {
    if (c.length < 10)
        throw Error("PSM: PBOD chunk at offset " + std::to_string(c.header) + " is too short (" +
                    std::to_string(c.length) + " bytes)");
    PsmPattern p;
    // Body bytes 0 to 3 are not read. The id is bytes 4 to 7 and the row count is bytes 8 and 9.
    p.id = b.raw(c.body + 4, 4);
    if (p.id == "PATT")
        throw Error("PSM: Quellor-style pattern ids (\"PATT0   \") are not supported (not a VESK v3.x file)");
    const int rows = b.u16(c.body + 8);
    if (rows == 0 || rows > 255)
        throw Error("PSM: pattern " + quoted(p.id) + " has an invalid row count " + std::to_string(rows));
    p.rows = rows;
    const size_t end = c.body + c.length;
    size_t pos = c.body + 10;
    const std::string prefix = "PSM: pattern " + quoted(p.id) + " row ";
    for (int r = 0; r < rows; ++r) {
        // Row r's events are the ones from rowStart[r] up to rowStart[r + 1]. The push after the
        // loop supplies the final bound.
        p.rowStart.push_back(static_cast<uint32_t>(p.channel.size()));
        if (end - pos < 2) throw Error(prefix + std::to_string(r) + " starts past the end of the chunk");
        const size_t size = b.u16(pos);
        // The size counts its own two bytes, so a size below 2 would leave pos stuck on the same
        // row.
        if (size < 2 || size > end - pos)
            throw Error(prefix + std::to_string(r) + " has an invalid size " + std::to_string(size));
        const size_t rowEnd = pos + size;
        size_t e = pos + 2;
        // This returns the Error instead of throwing, so each caller throws it.
        auto overrun = [&](size_t reach) {
            return Error(prefix + std::to_string(r) + ": event overruns the row (offset " +
                         std::to_string(reach) + ", row end " + std::to_string(rowEnd) + ")");
        };
        while (e < rowEnd) {
            if (rowEnd - e < 2)
                throw Error(prefix + std::to_string(r) + ": truncated event at offset " + std::to_string(e));
            const uint8_t flags = b.u8(e);
            const uint8_t channel = b.u8(e + 1);
            size_t at = e + 2;
            uint8_t note = 0, instrument = 0, volume = 0, effect = 0;
            int32_t param = -1;
            auto take = [&]() {
                // The offset reported is one past the byte that would have been read.
                if (at >= rowEnd) throw overrun(at + 1);
                return b.u8(at++);
            };
            // The optional fields always come in this order: note, instrument, volume, effect.
            if (flags & kPsmHasNote) note = psmNoteFromByte(take());
            if (flags & kPsmHasInstrument) instrument = take();
            if (flags & kPsmHasVolume) volume = take();
            if (flags & kPsmHasEffect) {
                effect = take();
                const int n = psmEffectParamBytes(effect);
                if (n < 0)
                    throw Error(prefix + std::to_string(r) + ": unknown effect command 0x" + hex(effect));
                if (static_cast<size_t>(n) > rowEnd - at) throw overrun(at + n);
                if (n == 1) param = b.u8(at);
                if (n == 3)
                    param = static_cast<int32_t>(b.u8(at) | (b.u8(at + 1) << 8) | (b.u8(at + 2) << 16));
                at += n;
            }
            p.channel.push_back(channel);
            // Only the four mask bits are kept, and the low bits of the flags byte are dropped.
            p.mask.push_back(flags & 0xF0);
            p.note.push_back(note);
            p.instrument.push_back(instrument);
            p.volume.push_back(volume);
            p.effect.push_back(effect);
            p.param.push_back(param);
            e = at;
        }
        pos = rowEnd;
    }
    p.rowStart.push_back(static_cast<uint32_t>(p.channel.size()));
    return p;
}

PsmSample parseSample(const Bytes& b, const Chunk& c) {
    if (c.length < 96)
        throw Error("PSM: DSMP chunk at offset " + std::to_string(c.header) + " is too short (" +
                    std::to_string(c.length) + " bytes)");
    const size_t o = c.body;
    PsmSample s;
    s.flags = b.u8(o);
    s.fileName = b.text(o + 1, 8);
    s.id = b.text(o + 9, 4);
    s.name = b.text(o + 13, 33);
    s.number = b.u16(o + 52);
    s.length = b.u32(o + 54);
    uint32_t loopStart = b.u32(o + 58);
    uint32_t loopEnd = b.u32(o + 62);
    s.flags2 = b.u8(o + 66);
    s.finetune = b.u8(o + 67);
    s.defaultVolume = b.u8(o + 68);
    s.c5Speed = b.u32(o + 73);
    // PCM follows the 96-byte header. Bytes beyond the sample's length are ignored.
    const size_t available = c.length - 96;
    if (s.length > available)
        throw Error("PSM: sample " + quoted(s.id) + " claims " + std::to_string(s.length) +
                    " bytes but its chunk only holds " + std::to_string(available));
    s.data.resize(s.length);
    uint8_t sum = 0;
    // The stored bytes are deltas summed modulo 256. For example, 10, 250, 5 decode to 10, 4, 9.
    for (uint32_t i = 0; i < s.length; ++i) {
        sum = static_cast<uint8_t>(sum + b.u8(o + 96 + i));
        s.data[i] = static_cast<int8_t>(sum);
    }
    s.loops = (s.flags & 0x80) != 0;
    if (s.loops) {
        // A loop end of all ones, or one past the data, is clamped to the length. An empty or
        // inverted loop turns looping off and leaves both loop points at 0.
        if (loopEnd == 0xFFFFFFFFu || loopEnd > s.length) loopEnd = s.length;
        if (loopStart >= loopEnd) s.loops = false;
    }
    if (s.loops) {
        s.loopStart = loopStart;
        s.loopEnd = loopEnd;
    }
    return s;
}

}  // namespace

PsmModule parsePsm(std::span<const uint8_t> data) {
    const Bytes b(data);
    // The 12 header bytes are the magic, 4 unread bytes and "FILE".
    if (b.size() < 12) throw Error("PSM: file too short (" + std::to_string(b.size()) + " bytes)");
    const std::string magic = b.raw(0, 4);
    if (magic == "PSM\xFE")
        throw Error("PSM: this is an old-style \"PSM16\" module (Pinmarble), not a VESK \"new PSM\" file");
    if (magic == "QUP$") throw Error("PSM: encrypted PSM files (CONVERT.EXE /K) are not supported");
    if (magic != "PSM " || b.raw(8, 4) != "FILE") {
        std::string shown = magic;
        // Non-printable bytes are shown as '?' so the message stays readable.
        for (char& ch : shown)
            if (static_cast<uint8_t>(ch) < 0x20 || static_cast<uint8_t>(ch) > 0x7E) ch = '?';
        throw Error("PSM: bad magic \"" + shown + "\" (expected \"PSM \" ... \"FILE\")");
    }

    std::vector<Chunk> chunks = walkChunks(b, 12, b.size(), "top-level");
    const Chunk* sdft = nullptr;
    const Chunk* titl = nullptr;
    std::vector<const Chunk*> songs, pbods, dsmps;
    // The first SDFT and TITL win, while every SONG, PBOD and DSMP is kept in file order. The
    // pointers stay valid because chunks is not changed afterwards.
    for (const Chunk& c : chunks) {
        if (c.id == "SDFT" && !sdft)
            sdft = &c;
        else if (c.id == "TITL" && !titl)
            titl = &c;
        else if (c.id == "SONG")
            songs.push_back(&c);
        else if (c.id == "PBOD")
            pbods.push_back(&c);
        else if (c.id == "DSMP")
            dsmps.push_back(&c);
    }
    if (!sdft || sdft->length < 8 || b.raw(sdft->body, 8) != "MAINSONG")
        throw Error("PSM: missing or invalid SDFT chunk (expected \"MAINSONG\")");
    if (songs.empty()) throw Error("PSM: no SONG chunk");

    PsmModule m;
    if (titl) m.title = b.text(titl->body, titl->length);
    for (const Chunk* c : songs) {
        m.songs.push_back(parseSong(b, *c));
        m.channels = std::max(m.channels, m.songs.back().channels);
    }
    // Patterns are checked after the songs, so song errors are reported first.
    if (pbods.empty()) throw Error("PSM: no patterns (PBOD chunks)");
    for (const Chunk* c : pbods) m.patterns.push_back(parsePattern(b, *c));

    std::vector<PsmSample> read;
    int largest = -1;
    for (const Chunk* c : dsmps) {
        read.push_back(parseSample(b, *c));
        largest = std::max<int>(largest, read.back().number);
    }
    // The table is sized by the largest sample number. Numbers without a DSMP chunk stay default
    // samples, and no DSMP at all leaves it empty.
    m.samples.resize(static_cast<size_t>(largest + 1));
    std::vector<bool> taken(m.samples.size(), false);
    for (PsmSample& s : read) {
        if (taken[s.number]) continue;  // the first sample of a number wins
        taken[s.number] = true;
        m.samples[s.number] = std::move(s);
    }
    // Renumbering gives the default slots their own index as well.
    for (size_t i = 0; i < m.samples.size(); ++i) m.samples[i].number = static_cast<uint16_t>(i);

    for (PsmSong& song : m.songs) {
        bool stopped = false;
        for (PsmLine& line : song.playlist) {
            if (line.op == PsmOp::PLAY) {
                // An id that matches no pattern maps to pattern 0.
                line.pattern = 0;
                for (size_t i = 0; i < m.patterns.size(); ++i) {
                    if (m.patterns[i].id == line.patternId) {
                        line.pattern = static_cast<int>(i);
                        break;
                    }
                }
                // Patterns are collected only up to the first END, JUMP or JUMP_LOOP. Later PLAY
                // lines still get their index resolved.
                if (!stopped) song.patterns.push_back(line.pattern);
            } else if (line.op == PsmOp::END || line.op == PsmOp::JUMP || line.op == PsmOp::JUMP_LOOP) {
                stopped = true;
            }
        }
        // A song that plays no pattern before its first stop is rejected.
        if (song.patterns.empty()) throw Error("PSM: the playlist does not play any pattern");
    }
    return m;
}

}  // namespace kst
