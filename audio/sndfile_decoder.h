#pragma once
// WAV, FLAC and Ogg (Vorbis, Opus) through libsndfile, read from memory.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/song_decoder.h"

namespace kst {

std::unique_ptr<SongDecoder> openSndfileDecoder(std::vector<uint8_t> bytes);

}  // namespace kst
