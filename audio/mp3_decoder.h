#pragma once
// MP3 through mpg123, fed from memory.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/song_decoder.h"

namespace kst {

std::unique_ptr<SongDecoder> openMp3Decoder(std::vector<uint8_t> bytes);

}  // namespace kst
