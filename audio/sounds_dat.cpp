#include "audio/sounds_dat.h"

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"

namespace kst {

SoundBank parseSoundsDat(std::span<const uint8_t> bytes) {
    BinaryReader r(bytes);
    if (r.u32() != 0) throw Error("SOUNDS.DAT: bad header");
    const uint32_t table = r.u32();
    // The table holds at least its own two words; anything smaller would make
    // the record count negative, anything past the file a count it cannot hold.
    if (table < 8 || table > bytes.size()) throw Error("SOUNDS.DAT: bad header");
    const size_t count = table / 4 - 1;
    // Each record takes at least its two length bytes: check before allocating.
    if (count > (bytes.size() - table) / 2) {
        throw Error("SOUNDS.DAT: " + std::to_string(count) + " records do not fit in " +
                    std::to_string(bytes.size()) + " bytes");
    }
    r.seek(table);
    SoundBank bank;
    bank.sounds.resize(count);
    for (SoundRecord& rec : bank.sounds) {
        const uint16_t length = r.u16();
        if (length == 0) continue;
        rec.freqKey = r.u8();
        auto data = r.bytes(length);
        rec.data.assign(data.begin(), data.end());
    }
    return bank;
}

std::vector<uint8_t> writeSoundsDat(const SoundBank& bank) {
    // At least one record: the table always has its first two words.
    const size_t count = bank.sounds.empty() ? 1 : bank.sounds.size();
    const uint32_t table = static_cast<uint32_t>(4 * (count + 1));
    BinaryWriter w(table + 1024);
    w.u32(0);
    uint32_t offset = table;
    for (size_t i = 0; i < count; ++i) {
        w.u32(offset);
        const SoundRecord* rec = i < bank.sounds.size() ? &bank.sounds[i] : nullptr;
        offset += rec && !rec->empty() ? static_cast<uint32_t>(3 + rec->data.size()) : 2u;
    }
    for (size_t i = 0; i < count; ++i) {
        const SoundRecord* rec = i < bank.sounds.size() ? &bank.sounds[i] : nullptr;
        if (!rec || rec->empty()) {
            w.u16(0);
            continue;
        }
        if (rec->data.size() > 0xFFFF) throw Error("SOUNDS.DAT: sound " + std::to_string(i) + " is too long");
        w.u16(static_cast<uint32_t>(rec->data.size()));
        w.u8(rec->freqKey);
        w.bytes(rec->data);
    }
    return w.take();
}

int soundRate(uint8_t freqKey) {
    return 1000000 / (256 - freqKey);
}

int adjustPitch(int rate, int pitch) {
    if (pitch < -20) pitch = -20;
    const int64_t r = rate;
    if (pitch > 0) return static_cast<int>(r + r * pitch * 3 / 100);
    if (pitch < 0) return static_cast<int>(r + r * pitch * 2 / 100);
    return rate;
}

std::vector<float> soundToFloat(const SoundRecord& record) {
    std::vector<float> out(record.data.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = (static_cast<int>(record.data[i]) - 128) / 128.0f;
    return out;
}

}  // namespace kst
