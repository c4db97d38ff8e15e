// Pad reports from untrusted JSON text (device names come from the devices
// themselves): the pad layer takes any payload, and every slot it lists reads
// in both layouts, names itself and rumbles without leaving the layer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/host_services.h"
#include "core/pad_layer.h"

namespace {

// A host whose pads are whatever the input says.
class FuzzHost : public kst::NullHostServices {
  public:
    void call(std::string_view command, const kst::Json& args, Reply reply) override {
        if (command == "pads_start") {
            reply({true, std::nullopt});
        } else {
            NullHostServices::call(command, args, std::move(reply));
        }
    }
    void send(const kst::Json& payload) { emit("pads", payload); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    // Each line is one report, so slots come and go between them.
    FuzzHost host;
    PadLayer pads(&host, [] { return 0.0; });
    pads.start();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const Json payload = Json::parse(text.substr(0, end), nullptr, false);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (payload.is_discarded()) continue;
        host.send(payload);
        for (int i : pads.connectedIndices()) {
            if (pads.identity(i).empty() && !pads.list()[static_cast<size_t>(i)]->id.empty())
                __builtin_trap();
            pads.displayName(i);
            pads.family(i);
            if (!pads.state(i, PadLayout::modern) || !pads.state(i, PadLayout::classic)) __builtin_trap();
            pads.rumble(i, 0.5, 100);
        }
    }
    return 0;
}
