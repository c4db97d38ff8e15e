#pragma once
// The match as bytes: everything a fight tick reads or writes (clocks, slow
// motion, hit pause, shake, rules, both generators, the object list with its
// id counter, the fighters, the arena's flow and the scores). It is saved
// between ticks and put back into the runtime of the same fight, so the sync
// test, replays' seeking and the training lab can go back in time. The
// presentation (bars, palette, sounds) is derived again after a restore.
#include <cstdint>
#include <span>
#include <vector>

#include "core/state_io.h"

namespace kst {

class FightRuntime;

inline constexpr uint32_t kMatchStateMagic = 0x5354534Bu;  // "KSTS"
inline constexpr uint16_t kMatchStateVersion = 1;

// Saves the running fight into `out` (cleared first). With `layout`, also the
// name and place of every field. Throws when no fight is running.
void saveMatchState(FightRuntime& rt, std::vector<uint8_t>& out, std::vector<StateField>* layout = nullptr);
// Puts a saved state back. Throws, leaving the fight as it was, when the bytes
// are damaged (the state's own hash says so) or come from another fight; a
// state whose hash holds yet whose values cannot be right is refused too, but
// may have been put back in part by then.
void loadMatchState(FightRuntime& rt, std::span<const uint8_t> bytes);
// The full-state hash a saved state ends with: a 64-bit FNV-1a of the rest.
uint64_t matchStateHash(std::span<const uint8_t> state);
// The hash of a state's bytes without that ending.
uint64_t stateBodyHash(std::span<const uint8_t> body);

}  // namespace kst
