#pragma once
// Decoding of compressed audio from outside: the player's own songs and the
// announcer and news clips. WAV, FLAC and Ogg (Vorbis, Opus) go through
// libsndfile, MP3 through mpg123. Everything comes out as stereo floats at the
// file's own rate; mono is doubled, channels past the second are dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "audio/audio_clip.h"

namespace kst {

class SongDecoder {
  public:
    // Rates outside this range are refused before anything is decoded.
    static constexpr int kMinRate = 1000;
    static constexpr int kMaxRate = 384000;
    static constexpr int kMaxChannels = 16;

    virtual ~SongDecoder() = default;
    virtual int rate() const = 0;
    // Up to `frames` interleaved stereo frames into out; 0 at the end.
    // Throws kst::Error when the data is broken.
    virtual size_t read(float* out, size_t frames) = 0;
    // Moves to this frame of the song; a frame past the end leaves it at the
    // end. Throws kst::Error when the data is broken.
    virtual void seek(uint64_t frame) = 0;
};

class SongStream;

// Decodes up to `frames` frames into the stream's free room through a scratch
// buffer; at the song's end the stream is finished and false comes back.
// Throws what the decoder throws.
bool feedSongStream(SongDecoder& decoder, SongStream& stream, size_t frames, std::vector<float>& scratch);

// Opens the bytes by their leading magic ("RIFF", "RF64", "fLaC", "OggS" for
// libsndfile, anything else is tried as MP3). Throws kst::Error with the
// reason when the bytes are not audio the game can play.
std::unique_ptr<SongDecoder> openSongDecoder(std::vector<uint8_t> bytes);

// A whole short clip decoded at once (announcer, news); longer clips than
// kMaxClipSeconds are refused. Throws kst::Error like openSongDecoder.
inline constexpr int kMaxClipSeconds = 60;
std::shared_ptr<const AudioClip> decodeClip(std::span<const uint8_t> bytes);

}  // namespace kst
