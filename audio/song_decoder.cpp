/*
 * Chooses a decoder for a byte buffer by its leading magic and offers two ways to use it.
 * feedSongStream decodes into a SongStream ring in chunks limited by the request, the ring's free
 * room and the scratch size. decodeClip decodes a whole file at once into an AudioClip and refuses
 * anything longer than kMaxClipSeconds.
 */
#include "audio/song_decoder.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "audio/mp3_decoder.h"
#include "audio/sndfile_decoder.h"
#include "audio/song_stream.h"
#include "core/error.h"

namespace kst {

namespace {

// A magic longer than the buffer never matches.
bool startsWith(const std::vector<uint8_t>& bytes, const char* magic) {
    const size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

}  // namespace

std::unique_ptr<SongDecoder> openSongDecoder(std::vector<uint8_t> bytes) {
    if (bytes.empty()) throw Error("Audio file could not be read: empty file");
    // Containers libsndfile reads; everything else can only be MP3.
    for (const char* magic : {"RIFF", "RF64", "fLaC", "OggS"})
        if (startsWith(bytes, magic)) return openSndfileDecoder(std::move(bytes));
    // Bytes with no known magic, broken data included, go to the MP3 decoder, which reports any
    // error itself.
    return openMp3Decoder(std::move(bytes));
}

bool feedSongStream(SongDecoder& decoder, SongStream& stream, size_t frames, std::vector<float>& scratch) {
    constexpr size_t kChunkFrames = 4096;
    scratch.resize(2 * kChunkFrames);
    while (frames > 0) {
        // For example, frames 10000 with room 6000 decodes 4096, then 1904, then stops with true
        // once the ring is full.
        const size_t want = std::min({frames, stream.room(), kChunkFrames});
        // A full ring returns true with frames still left; the caller feeds again later.
        if (want == 0) return true;
        const size_t got = decoder.read(scratch.data(), want);
        // A read of 0 means the end of the song, by SongDecoder's contract.
        if (got == 0) {
            stream.finish();
            return false;
        }
        stream.write(scratch.data(), got);
        frames -= got;
    }
    return true;
}

std::shared_ptr<const AudioClip> decodeClip(std::span<const uint8_t> bytes) {
    auto decoder = openSongDecoder(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    auto clip = std::make_shared<AudioClip>();
    clip->rate = decoder->rate();
    // For example, 44100 Hz gives 2,646,000 frames.
    const size_t limit = static_cast<size_t>(kMaxClipSeconds) * static_cast<size_t>(clip->rate);
    std::vector<float> chunk(2 * 4096);
    for (;;) {
        const size_t got = decoder->read(chunk.data(), 4096);
        if (got == 0) break;
        // The length is checked before appending, so a clip of exactly the limit is still
        // accepted.
        if (clip->left.size() + got > limit)
            throw Error("Audio file could not be read: longer than " + std::to_string(kMaxClipSeconds) +
                        " s");
        for (size_t i = 0; i < got; ++i) {
            clip->left.push_back(chunk[2 * i]);
            clip->right.push_back(chunk[2 * i + 1]);
        }
    }
    // A file that decodes to nothing is refused instead of returning an empty clip.
    if (clip->left.empty()) throw Error("Audio file could not be read: no samples");
    return clip;
}

}  // namespace kst
