#pragma once
// The fight checksum both peers of a LAN game compare, replays verify and the
// headless runner prints: 32-bit FNV-1a over whole words of the fight state.
#include <cstdint>

namespace kst {

class GameState;

class FightHash {
  public:
    void word(uint32_t w) { h_ = (h_ ^ w) * 16777619u; }
    // A number as the two halves of its 64-bit floating-point form, low half first.
    void number(double v);
    uint32_t value() const { return h_; }

  private:
    uint32_t h_ = 2166136261u;
};

// The game tick and the random source's state, then per player the fighter's
// position, velocity, health and endurance as numbers and its state, move and
// facing as words (all ones for a missing fighter).
uint32_t fightChecksum(const GameState& gs);

}  // namespace kst
