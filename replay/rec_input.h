#pragma once
// The input byte of REC move records: bit 0 punch, bit 1 kick, bits 4-7 a
// direction code (1 up, then clockwise to 8 up-left). Escape and neutral have
// no bits.
#include <cstdint>

#include "core/action_bits.h"

namespace kst {

uint8_t inputByte(ActionBits value);
// Byte 0, and a byte that names nothing, is neutral.
ActionBits actionFromInputByte(uint8_t byte);

}  // namespace kst
