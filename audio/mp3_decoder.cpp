#include "audio/mp3_decoder.h"

#include <mpg123.h>

#include <string>
#include <utility>

#include "core/error.h"

namespace kst {

namespace {

class Mp3Decoder : public SongDecoder {
  public:
    explicit Mp3Decoder(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
        int err = MPG123_OK;
        mh_ = mpg123_new(nullptr, &err);
        if (!mh_) throw Error(std::string("Audio file could not be read: ") + mpg123_plain_strerror(err));
        // Always stereo 32-bit float, whatever the stream's layout; no printouts.
        if (mpg123_param(mh_, MPG123_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT, 0) !=
                MPG123_OK ||
            mpg123_format_none(mh_) != MPG123_OK ||
            mpg123_format2(mh_, 0, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK ||
            mpg123_open_feed(mh_) != MPG123_OK || mpg123_feed(mh_, bytes_.data(), bytes_.size()) != MPG123_OK)
            fail();
        // Parse up to the first frame so the rate is known before any data is asked for.
        size_t done = 0;
        const int rc = mpg123_read(mh_, nullptr, 0, &done);
        if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) {
            mpg123_delete(mh_);
            throw Error("Audio file could not be read: no MP3 frames");
        }
        if (rc != MPG123_NEW_FORMAT && rc != MPG123_OK) fail();
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(mh_, &rate, &channels, &encoding) != MPG123_OK) fail();
        if (channels != 2 || encoding != MPG123_ENC_FLOAT_32 || rate < kMinRate || rate > kMaxRate) {
            mpg123_delete(mh_);
            throw Error("Audio file could not be read: unsupported MP3 format");
        }
        rate_ = static_cast<int>(rate);
    }
    ~Mp3Decoder() override { mpg123_delete(mh_); }
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    int rate() const override { return rate_; }

    size_t read(float* out, size_t frames) override {
        size_t got = 0;  // frames
        int idle = 0;    // calls that made no output: a stuck stream ends
        while (!ended_ && got < frames) {
            size_t done = 0;
            const int rc = mpg123_read(mh_, out + 2 * got, (frames - got) * 2 * sizeof(float), &done);
            got += done / (2 * sizeof(float));
            if (rc == MPG123_OK || rc == MPG123_NEW_FORMAT) {
                if (rc == MPG123_NEW_FORMAT) checkFormat();
                idle = done == 0 ? idle + 1 : 0;
                if (idle > kMaxIdleReads) ended_ = true;
                continue;
            }
            // All the bytes were fed at the start: wanting more is the end.
            if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) {
                ended_ = true;
                break;
            }
            throw Error(std::string("Audio file could not be read: ") + mpg123_strerror(mh_));
        }
        return got;
    }

    void seek(uint64_t frame) override {
        // Fed streams seek by telling where the input has to continue from;
        // the whole file is at hand, so it is fed again from there.
        off_t from = 0;
        const off_t at = mpg123_feedseek(mh_, static_cast<off_t>(frame), SEEK_SET, &from);
        if (at < 0 || from < 0 || static_cast<uint64_t>(from) > bytes_.size())
            throw Error(std::string("Audio file could not be read: ") + mpg123_strerror(mh_));
        ended_ = false;
        if (static_cast<uint64_t>(from) < bytes_.size() &&
            mpg123_feed(mh_, bytes_.data() + from, bytes_.size() - static_cast<size_t>(from)) != MPG123_OK)
            throw Error(std::string("Audio file could not be read: ") + mpg123_strerror(mh_));
    }

  private:
    [[noreturn]] void fail() {
        const std::string reason = mpg123_strerror(mh_);
        mpg123_delete(mh_);
        throw Error("Audio file could not be read: " + reason);
    }

    // A stream that changes its rate midway would play at the wrong speed.
    void checkFormat() {
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(mh_, &rate, &channels, &encoding) != MPG123_OK || rate != rate_ ||
            channels != 2 || encoding != MPG123_ENC_FLOAT_32)
            throw Error("Audio file could not be read: the MP3 format changes midway");
    }

    static constexpr int kMaxIdleReads = 64;

    std::vector<uint8_t> bytes_;  // kept for seeking
    mpg123_handle* mh_ = nullptr;
    int rate_ = 0;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<SongDecoder> openMp3Decoder(std::vector<uint8_t> bytes) {
    return std::make_unique<Mp3Decoder>(std::move(bytes));
}

}  // namespace kst
