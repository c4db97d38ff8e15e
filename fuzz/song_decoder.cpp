// The player's own songs and the voice clips: any bytes through the decoders,
// streamed with a bounded read and decoded whole as a clip.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/song_decoder.h"
#include "core/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto decoder = kst::openSongDecoder(std::vector<uint8_t>(data, data + size));
        std::vector<float> out(2 * 1000);
        for (int i = 0; i < 200 && decoder->read(out.data(), 1 + static_cast<size_t>(i) * 7 % 1000) > 0;
             ++i) {
        }
    } catch (const kst::Error&) {
    }
    try {
        kst::decodeClip({data, size});
    } catch (const kst::Error&) {
    }
    return 0;
}
