#pragma once
// Turns the sound tags of an animation frame into a sound request. The frame
// and object types belong to the animation code; this takes the tag values it
// read, so the rule stays in one place and is testable on its own.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/sound_params.h"

namespace kst {

// Size of the sound translation table of AF and BK files.
inline constexpr int kSoundTableSize = 30;

struct SoundTagValues {
    std::optional<int> s;   // `S`: slot in the translation table
    std::optional<int> l;   // `L`: volume / 2
    std::optional<int> sb;  // `SB`: fixed balance
    std::optional<int> sf;  // `SF`: pitch
    std::optional<int> sp;  // `SP`: priority
    std::optional<int> sc;  // `SC`: channel
    bool sd = false;        // `SD`: skip duplicate
    bool sa = false;        // `SA`: follow the object
    std::optional<int> sl;  // `SL`: pan sweep end (wins over `SE`)
    std::optional<int> se;  // `SE`
};

struct SoundRequest {
    int id = -1;
    SoundParams params;
};

// The sound id of a translation-table slot: table[slot] - 1, -1 for none. A
// slot outside the table plays nothing.
int soundIdForSlot(std::span<const uint8_t> table, int slot);

// The request of a frame entered by an object at x (native pixels) with the
// given id; nothing when the frame has no `S` or its slot plays nothing.
std::optional<SoundRequest> soundRequestFromTags(const SoundTagValues& tags, std::span<const uint8_t> table,
                                                 double objectX, uint32_t objectId);

// `SMO` n > 0: the module it plays (n past the list gives the first).
std::string_view musicForTag(int n);

}  // namespace kst
