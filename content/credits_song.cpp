/*
 * Produces the credits song as Ogg Vorbis bytes in memory. renderSong plays the module through
 * TrackerPlayer into two float buffers, cuts it at 90 seconds, fades it out and interleaves the
 * channels. buildCreditsSong feeds those frames to libsndfile, whose virtual I/O callbacks write
 * into a Sink. After the encoder is closed, setOggSerial walks the finished pages and gives each
 * the fixed serial and a fresh checksum.
 */
#include "content/credits_song.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "audio/mix_rules.h"
#include "audio/tracker_player.h"
#include "content/music_kit.h"
#include "core/error.h"

namespace kst::kit {

namespace {

constexpr double kLongest = 90;           // seconds: a song that has not ended by then is cut
constexpr double kFadeOut = 1.5;          // seconds of fade at the very end
constexpr double kQuality = 0.3;          // Vorbis quality 0..1: about 90 kbit/s
constexpr uint32_t kSerial = 0x4B535452;  // "KSTR"

// A growing memory file for libsndfile to write into.
struct Sink {
    std::vector<uint8_t> bytes;
    sf_count_t pos = 0;

    static Sink& of(void* u) { return *static_cast<Sink*>(u); }
    static sf_count_t length(void* u) { return static_cast<sf_count_t>(of(u).bytes.size()); }
    // Works like fseek: the offset is taken from the current position, from the end, or otherwise
    // from the start. A target before byte 0 fails with -1 and leaves pos unchanged.
    static sf_count_t seek(sf_count_t off, int whence, void* u) {
        Sink& s = of(u);
        const sf_count_t base = whence == SEEK_CUR ? s.pos : whence == SEEK_END ? length(u) : 0;
        if (base + off < 0) return -1;
        s.pos = base + off;
        return s.pos;
    }
    static sf_count_t read(void* out, sf_count_t n, void* u) {
        Sink& s = of(u);
        const sf_count_t take = std::min(n, length(u) - s.pos);
        if (take <= 0) return 0;
        std::memcpy(out, s.bytes.data() + s.pos, static_cast<size_t>(take));
        s.pos += take;
        return take;
    }
    static sf_count_t write(const void* in, sf_count_t n, void* u) {
        Sink& s = of(u);
        if (n <= 0) return 0;
        // Writing past the end, even after a seek beyond it, grows the buffer, and any skipped
        // bytes are zero.
        if (s.bytes.size() < static_cast<size_t>(s.pos + n)) s.bytes.resize(static_cast<size_t>(s.pos + n));
        std::memcpy(s.bytes.data() + s.pos, in, static_cast<size_t>(n));
        s.pos += n;
        return n;
    }
    static sf_count_t tell(void* u) { return of(u).pos; }
};

// Interleaved stereo frames of the whole song.
std::vector<float> renderSong() {
    TrackerPlayer player(std::make_shared<const PsmModule>(kitCreditsModule()), kCreditsSongRate);
    player.setVolume(1);
    player.setInterpolation(Interpolation::CUBIC);
    player.setLoop(false);
    std::vector<float> left, right;
    constexpr size_t kBlock = 1024;
    // At 44100 Hz the cap is 3,969,000 frames. Because whole 1024-frame blocks are rendered, the
    // output can run up to 1023 frames past it.
    const auto limit = static_cast<size_t>(kLongest * kCreditsSongRate);
    while (!player.ended() && left.size() < limit) {
        const size_t at = left.size();
        left.resize(at + kBlock, 0.0f);
        right.resize(at + kBlock, 0.0f);
        player.render(left.data(), right.data(), at, kBlock);
    }
    const size_t n = left.size();
    const auto fade = static_cast<size_t>(kFadeOut * kCreditsSongRate);
    std::vector<float> out(2 * n);
    for (size_t i = 0; i < n; ++i) {
        float g = 1;
        // Only the last 1.5 s (66150 frames) fade, linearly, so the final frame gets 1/66150 of
        // full gain. softClip is applied before the gain.
        if (n - i < fade) g = static_cast<float>(n - i) / static_cast<float>(fade);
        out[2 * i] = softClip(left[i]) * g;
        out[2 * i + 1] = softClip(right[i]) * g;
    }
    return out;
}

uint32_t oggCrc(const uint8_t* data, size_t n) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            // The checksum is table-driven and most significant bit first. It starts from zero and
            // has no final inversion, as Ogg page checksums require.
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

void putU32(uint8_t* p, uint32_t v) {
    for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}

}  // namespace

void setOggSerial(std::vector<uint8_t>& ogg, uint32_t serial) {
    constexpr size_t kHeader = 27;
    size_t at = 0;
    while (at < ogg.size()) {
        if (ogg.size() - at < kHeader || std::memcmp(ogg.data() + at, "OggS", 4) != 0)
            throw Error("Not an Ogg page at byte " + std::to_string(at));
        // Byte 26 holds the segment count. That many lacing bytes follow the 27-byte header, and
        // their sum is the body length.
        const size_t segments = ogg[at + 26];
        if (ogg.size() - at < kHeader + segments) throw Error("A cut Ogg page at byte " + std::to_string(at));
        size_t body = 0;
        for (size_t k = 0; k < segments; ++k) body += ogg[at + kHeader + k];
        const size_t size = kHeader + segments + body;
        if (ogg.size() - at < size) throw Error("A cut Ogg page at byte " + std::to_string(at));
        uint8_t* page = ogg.data() + at;
        putU32(page + 14, serial);
        // The checksum field must read zero while the whole page is summed; the result then goes
        // into that field.
        putU32(page + 22, 0);
        putU32(page + 22, oggCrc(page, size));
        at += size;
    }
}

std::vector<uint8_t> buildCreditsSong() {
    const std::vector<float> pcm = renderSong();
    Sink sink;
    SF_VIRTUAL_IO io{Sink::length, Sink::seek, Sink::read, Sink::write, Sink::tell};
    SF_INFO info{};
    info.samplerate = kCreditsSongRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    if (!f) throw Error(std::string("The credits song could not be encoded: ") + sf_strerror(nullptr));
    double quality = kQuality;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // In blocks: the Vorbis encoder takes a bounded buffer per call.
    const auto frames = static_cast<sf_count_t>(pcm.size() / 2);
    constexpr sf_count_t kBlock = 4096;
    sf_count_t written = 0;
    while (written < frames) {
        const sf_count_t n = std::min(kBlock, frames - written);
        const sf_count_t done = sf_writef_float(f, pcm.data() + 2 * written, n);
        written += done;
        if (done != n) break;
    }
    // The message is read before sf_close, because closing invalidates f.
    const std::string why = sf_strerror(f);
    sf_close(f);
    if (written != frames) throw Error("The credits song could not be encoded: " + why);
    // The serial is rewritten only after sf_close, since closing flushes the last pages into the
    // sink.
    setOggSerial(sink.bytes, kSerial);
    return sink.bytes;
}

}  // namespace kst::kit
