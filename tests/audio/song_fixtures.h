#pragma once
// Small encoded songs for the decoder tests: a sine written through
// libsndfile's own encoders (FLAC, Ogg Vorbis, MP3) or the project's WAV writer.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "audio/wav_writer.h"

namespace kst::test {

// A growable memory file for libsndfile to write into.
struct SongSink {
    std::vector<uint8_t> bytes;
    sf_count_t pos = 0;

    static sf_count_t length(void* u) {
        return static_cast<sf_count_t>(static_cast<SongSink*>(u)->bytes.size());
    }
    static sf_count_t seek(sf_count_t off, int whence, void* u) {
        auto* s = static_cast<SongSink*>(u);
        const sf_count_t base = whence == SEEK_CUR ? s->pos : whence == SEEK_END ? length(u) : 0;
        if (base + off < 0) return -1;
        s->pos = base + off;
        return s->pos;
    }
    static sf_count_t read(void* out, sf_count_t n, void* u) {
        auto* s = static_cast<SongSink*>(u);
        const sf_count_t have = length(u) - s->pos;
        const sf_count_t take = n < have ? n : have;
        if (take <= 0) return 0;
        std::memcpy(out, s->bytes.data() + s->pos, static_cast<size_t>(take));
        s->pos += take;
        return take;
    }
    static sf_count_t write(const void* in, sf_count_t n, void* u) {
        auto* s = static_cast<SongSink*>(u);
        if (s->bytes.size() < static_cast<size_t>(s->pos + n))
            s->bytes.resize(static_cast<size_t>(s->pos + n));
        std::memcpy(s->bytes.data() + s->pos, in, static_cast<size_t>(n));
        s->pos += n;
        return n;
    }
    static sf_count_t tell(void* u) { return static_cast<SongSink*>(u)->pos; }
};

// A 440 Hz sine at half scale (left) and a quarter (right).
inline std::vector<float> sineFrames(int rate, int channels, int frames) {
    std::vector<float> pcm(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(std::sin(2 * 3.14159265358979 * 440 * i / rate));
        for (int c = 0; c < channels; ++c)
            pcm[static_cast<size_t>(i * channels + c)] = v * (c == 0 ? 0.5f : 0.25f);
    }
    return pcm;
}

// format: SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
// SF_FORMAT_OGG | SF_FORMAT_VORBIS, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III.
inline std::vector<uint8_t> encodeSong(int format, int rate, int channels, int frames) {
    SongSink sink;
    SF_VIRTUAL_IO io{SongSink::length, SongSink::seek, SongSink::read, SongSink::write, SongSink::tell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    if (!f) throw std::runtime_error(std::string("encoder: ") + sf_strerror(nullptr));
    const std::vector<float> pcm = sineFrames(rate, channels, frames);
    sf_writef_float(f, pcm.data(), frames);
    sf_close(f);
    return sink.bytes;
}

// The project's own WAV writer: 16-bit stereo.
inline std::vector<uint8_t> wavSong(int rate, int frames) {
    const std::vector<float> pcm = sineFrames(rate, 2, frames);
    std::vector<float> l(static_cast<size_t>(frames)), r(static_cast<size_t>(frames));
    for (size_t i = 0; i < l.size(); ++i) {
        l[i] = pcm[2 * i];
        r[i] = pcm[2 * i + 1];
    }
    return writeWavStereo16(l, r, rate);
}

}  // namespace kst::test
