// Any stored settings text through the loader and through the merge of another
// window's change: both give a record that is held to the schema, whose own text
// reads back as itself, and neither lets an exception out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modes/settings_load.h"

namespace {

void checkValid(const kst::Settings& settings) {
    kst::SettingsReading again = kst::readSettingsText(settings.toText());
    if (again.damaged || !(again.settings == settings)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kst::SettingsReading reading = kst::readSettingsText(text);
    checkValid(reading.settings);

    kst::Settings live = reading.settings;
    kst::mergeSettingsText(live, text);
    checkValid(live);
    kst::Settings fresh;
    kst::mergeSettingsText(fresh, text);
    checkValid(fresh);
    return 0;
}
