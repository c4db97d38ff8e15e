#pragma once
// A pad layer fed by a fake host: the test plugs pads in and out, holds their
// buttons, and sees the rumble the layer asks for.
#include <string>
#include <vector>

#include "core/host_services.h"
#include "core/pad_layer.h"

namespace kst::testing {

class FakePadHost : public HostServices {
  public:
    void call(std::string_view command, const Json& args, Reply reply) override {
        if (command == "pads_rumble") rumbles.push_back(args);
        reply({command == "pads_start" ? Json(true) : Json(nullptr), std::nullopt});
    }
    void send(const Json& payload) { emit("pads", payload); }
    std::vector<Json> rumbles;
};

struct FakePad {
    int64_t number = 0;
    std::string name;  // the identity, as the pad has no vendor or product
    std::vector<int> pressed;
};

class FakePads {
  public:
    FakePads() { pads.start(); }
    // The host reports exactly these pads.
    void report(const std::vector<FakePad>& connected) {
        Json payload = Json::array();
        for (const FakePad& p : connected) {
            uint32_t bits = 0;
            std::vector<double> buttons(16, 0.0);
            for (int b : p.pressed) {
                bits |= 1u << b;
                buttons[static_cast<size_t>(b)] = 1;
            }
            payload.push_back({{"number", p.number},
                               {"name", p.name},
                               {"vendor", nullptr},
                               {"product", nullptr},
                               {"buttons", buttons},
                               {"pressed", bits},
                               {"axes", {0, 0, 0, 0}}});
        }
        host.send(payload);
    }

    FakePadHost host;
    PadLayer pads{&host, [] { return 0.0; }};
};

}  // namespace kst::testing
