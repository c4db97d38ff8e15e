#pragma once
// Reads a "new PSM" module of the VESK driver. Every failure is a kst::Error
// whose message starts with "PSM: ".
#include <cstdint>
#include <span>

#include "audio/psm_module.h"

namespace kst {

PsmModule parsePsm(std::span<const uint8_t> bytes);

}  // namespace kst
