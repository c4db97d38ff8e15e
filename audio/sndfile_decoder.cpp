/*
 * Decodes audio with libsndfile from a byte buffer held in memory. The decoder owns a heap
 * MemoryFile, so the pointer given to sf_open_virtual stays valid while the decoder lives, and the
 * vio callbacks read and seek through that buffer. The constructor opens the file and refuses
 * channel counts and rates outside SongDecoder's limits. After that, read returns interleaved
 * stereo and seek jumps to a frame; both keep ended_, which makes later reads return 0.
 */
#include "audio/sndfile_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/error.h"

namespace kst {

namespace {

// The file's bytes as libsndfile's virtual file.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    // Current read position; it stays between 0 and size().
    sf_count_t pos = 0;

    sf_count_t size() const { return static_cast<sf_count_t>(bytes.size()); }
};

sf_count_t vioLength(void* user) {
    return static_cast<MemoryFile*>(user)->size();
}

// SEEK_SET keeps base 0. With size 100, SEEK_END with -10 gives 90 and with +1 is refused; a
// position equal to the size is allowed.
sf_count_t vioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) base = f->pos;
    if (whence == SEEK_END) base = f->size();
    // Positions outside the file are refused rather than clamped silently.
    if (offset < -base || offset > f->size() - base) return -1;
    f->pos = base + offset;
    return f->pos;
}

// Reads stop at the end of the buffer and return 0 there.
sf_count_t vioRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    if (count <= 0) return 0;
    const sf_count_t n = std::min(count, f->size() - f->pos);
    if (n <= 0) return 0;
    std::memcpy(out, f->bytes.data() + f->pos, static_cast<size_t>(n));
    f->pos += n;
    return n;
}

// The file is only opened for reading, so writes report zero bytes.
sf_count_t vioWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t vioTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

class SndfileDecoder : public SongDecoder {
  public:
    explicit SndfileDecoder(std::vector<uint8_t> bytes) : file_(std::make_unique<MemoryFile>()) {
        file_->bytes = std::move(bytes);
        SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
        SF_INFO info{};
        snd_ = sf_open_virtual(&io, SFM_READ, &info, file_.get());
        // With a null handle, sf_strerror reports the error of the failed open.
        if (!snd_) throw Error(std::string("Audio file could not be read: ") + sf_strerror(nullptr));
        // The handle is closed before each throw because the destructor does not run when a
        // constructor throws.
        if (info.channels < 1 || info.channels > kMaxChannels) {
            sf_close(snd_);
            throw Error("Audio file could not be read: " + std::to_string(info.channels) + " channels");
        }
        if (info.samplerate < kMinRate || info.samplerate > kMaxRate) {
            sf_close(snd_);
            throw Error("Audio file could not be read: rate " + std::to_string(info.samplerate));
        }
        channels_ = info.channels;
        rate_ = info.samplerate;
        frames_ = info.frames;
    }
    ~SndfileDecoder() override { sf_close(snd_); }
    SndfileDecoder(const SndfileDecoder&) = delete;
    SndfileDecoder& operator=(const SndfileDecoder&) = delete;

    int rate() const override { return rate_; }

    // Stereo data already has the output layout and is read straight into out. Other layouts read
    // at most 4096 frames per call, so callers may get fewer frames than they asked for without
    // the song being over.
    size_t read(float* out, size_t frames) override {
        if (ended_ || frames == 0) return 0;
        const size_t ch = static_cast<size_t>(channels_);
        if (ch == 2) return check(sf_readf_float(snd_, out, static_cast<sf_count_t>(frames)), frames);
        // Other layouts go through a scratch buffer of one chunk at a time.
        const size_t chunk = std::min<size_t>(frames, 4096);
        scratch_.resize(chunk * ch);
        const size_t got =
            check(sf_readf_float(snd_, scratch_.data(), static_cast<sf_count_t>(chunk)), chunk);
        for (size_t i = 0; i < got; ++i) {
            out[2 * i] = scratch_[i * ch];
            // With one channel both sides take scratch_[i]; with six channels frame i takes
            // scratch_[6i] and scratch_[6i + 1].
            out[2 * i + 1] = scratch_[i * ch + (ch > 1 ? 1 : 0)];
        }
        return got;
    }

    void seek(uint64_t frame) override {
        // libsndfile refuses positions past the end; there the song is simply over.
        const sf_count_t to =
            frames_ >= 0 && frame > static_cast<uint64_t>(frames_) ? frames_ : static_cast<sf_count_t>(frame);
        if (sf_seek(snd_, to, SEEK_SET) < 0)
            throw Error(std::string("Audio file could not be read: ") + sf_strerror(snd_));
        // Seeking back before the end clears ended_, so reading can go on.
        ended_ = frames_ >= 0 && to >= frames_;
    }

  private:
    // Throws on a negative count or a libsndfile error state. A count below what was asked sets
    // ended_, so the next read returns 0 without calling libsndfile.
    size_t check(sf_count_t got, size_t asked) {
        if (got < 0 || sf_error(snd_) != SF_ERR_NO_ERROR)
            throw Error(std::string("Audio file could not be read: ") + sf_strerror(snd_));
        if (static_cast<size_t>(got) < asked) ended_ = true;
        return static_cast<size_t>(got);
    }

    std::unique_ptr<MemoryFile> file_;  // libsndfile keeps a pointer to it
    SNDFILE* snd_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    sf_count_t frames_ = -1;
    bool ended_ = false;
    std::vector<float> scratch_;
};

}  // namespace

std::unique_ptr<SongDecoder> openSndfileDecoder(std::vector<uint8_t> bytes) {
    return std::make_unique<SndfileDecoder>(std::move(bytes));
}

}  // namespace kst
