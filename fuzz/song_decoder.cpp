// The player's own songs and the voice clips: any bytes through the decoders,
// streamed with a bounded read and a seek, and decoded whole as a clip.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/song_decoder.h"
#include "core/error.h"

// libsndfile 1.2.0 leaves libvorbis's stream info behind when an Ogg Vorbis
// header is broken (sf_open fails, so there is nothing to close): a small
// leak inside the library, not ours to mend.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto decoder = kst::openSongDecoder(std::vector<uint8_t>(data, data + size));
        std::vector<float> out(2 * 1000);
        for (int i = 0; i < 200 && decoder->read(out.data(), 1 + static_cast<size_t>(i) * 7 % 1000) > 0;
             ++i) {
        }
        // Jumping about a stream, as the credits song's seek does.
        decoder->seek(size % 200000);
        decoder->read(out.data(), 500);
    } catch (const kst::Error&) {
    }
    try {
        kst::decodeClip({data, size});
    } catch (const kst::Error&) {
    }
    return 0;
}
