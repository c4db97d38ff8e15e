#pragma once
// Limits on what a frame's numbers may ask of playback. Strings come from files
// and mods, and a number is anything in -32768..32767; these rules keep a frame
// from spawning thousands of objects, asking the random source for a negative
// range, or reading outside an object's sound table.
#include <cstdint>
#include <span>

#include "formats/anim_script.h"

namespace kst {

// More spawns from one frame entry than any shipped string asks for by far, and
// few enough that a frame looping on itself cannot flood the object list.
inline constexpr int kMaxSpawnsPerEntry = 128;

// How many objects a frame's `m` spawns: `mi`, or 1 when `mi` is absent or 0; a
// negative `mi` spawns none; at most kMaxSpawnsPerEntry.
int spawnCount(const AnimationFrame& frame);

// The range of the random offset of `mrx` (axis MRX) or `mry` (axis MRY):
// 320 - 2m, m being the `mm` value or else the axis tag's own; never below 0, so
// a wide margin places every spawn at the tag's value instead of asking the
// random source for a negative range.
int spawnRandomSpan(const AnimationFrame& frame, AnimTag axis);

// The sound an `s` value plays through an object's sound table (which holds
// sound id + 1, 0 for none): -1 when the entry is 0 or outside the table.
int soundIdForEntry(std::span<const uint8_t> table, int entry);

}  // namespace kst
