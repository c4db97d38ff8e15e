// Any stored text of the bundled packages' switches: the switches read from it
// are an object of true and false only, which reads back as itself, and no
// exception gets out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mods/bundled_mods.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json switches =
        kst::bundledModSwitches(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!switches.is_object()) __builtin_trap();
    for (const auto& [id, on] : switches.items())
        if (!on.is_boolean()) __builtin_trap();
    if (kst::bundledModSwitches(switches.dump()) != switches) __builtin_trap();
    return 0;
}
