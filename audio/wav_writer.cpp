/*
 * Builds RIFF WAVE files in memory: a fixed 44-byte PCM header followed by the sample data. The
 * stereo writer converts floats to clamped 16-bit values, interleaving left and right. The mono
 * writer copies 8-bit bytes unchanged and pads odd lengths.
 */
#include "audio/wav_writer.h"

#include <algorithm>
#include <cmath>

#include "data/binary_writer.h"

namespace kst {

namespace {

void header(BinaryWriter& w, int rate, int channels, int bits, uint32_t dataBytes) {
    // Bytes per frame, e.g. 2 channels of 16 bits gives 4.
    const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
    for (char c : std::string_view("RIFF")) w.u8(static_cast<uint8_t>(c));
    // RIFF size counts everything after this field: the remaining 36 header bytes plus the data.
    w.u32(36 + dataBytes);
    for (char c : std::string_view("WAVEfmt ")) w.u8(static_cast<uint8_t>(c));
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(static_cast<uint32_t>(channels));
    w.u32(static_cast<uint32_t>(rate));
    w.u32(static_cast<uint32_t>(rate) * blockAlign);
    w.u16(blockAlign);
    w.u16(static_cast<uint32_t>(bits));
    for (char c : std::string_view("data")) w.u8(static_cast<uint8_t>(c));
    w.u32(dataBytes);
}

}  // namespace

std::vector<uint8_t> writeWavStereo16(std::span<const float> left, std::span<const float> right, int rate) {
    // Only frames present in both channels are written.
    const size_t frames = std::min(left.size(), right.size());
    BinaryWriter w(44 + frames * 4);
    header(w, rate, 2, 16, static_cast<uint32_t>(frames * 4));
    auto pcm = [](float v) {
        // Scaled by 32767, so -1 maps to -32767 and the range stays symmetric.
        return static_cast<int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    for (size_t i = 0; i < frames; ++i) {
        w.i16(pcm(left[i]));
        w.i16(pcm(right[i]));
    }
    return w.take();
}

std::vector<uint8_t> writeWavMono8(std::span<const uint8_t> samples, int rate) {
    BinaryWriter w(44 + samples.size() + 1);
    header(w, rate, 1, 8, static_cast<uint32_t>(samples.size()));
    w.bytes(samples);
    // The data chunk size in the header stays the unpadded length; the pad byte is the one
    // reserved in the capacity above.
    if (samples.size() % 2) w.u8(0);  // chunks are padded to an even length
    return w.take();
}

}  // namespace kst
