#pragma once
// The classic sound bank: unsigned 8-bit mono records by sound id.
#include <cstdint>
#include <span>
#include <vector>

namespace kst {

struct SoundRecord {
    std::vector<uint8_t> data;  // unsigned 8-bit PCM, silence at 128
    uint8_t freqKey = 0;        // 0 for an empty slot

    bool empty() const { return data.empty(); }
    bool operator==(const SoundRecord&) const = default;
};

struct SoundBank {
    std::vector<SoundRecord> sounds;  // index = sound id

    // The record of a sound id, or null for an id the bank does not have.
    const SoundRecord* find(int id) const {
        return id >= 0 && static_cast<size_t>(id) < sounds.size() ? &sounds[static_cast<size_t>(id)]
                                                                  : nullptr;
    }
};

SoundBank parseSoundsDat(std::span<const uint8_t> bytes);
std::vector<uint8_t> writeSoundsDat(const SoundBank& bank);

// Playback rate of a record: the sound card's time-constant rule.
int soundRate(uint8_t freqKey);

// A rate moved by a pitch value: +3 % per step up, -2 % per step down, floor -20 steps.
int adjustPitch(int rate, int pitch);

// Samples as floats (b - 128) / 128, as the mixer plays them.
std::vector<float> soundToFloat(const SoundRecord& record);

}  // namespace kst
