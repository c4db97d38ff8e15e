#include "host/platform_host_services.h"

namespace kst {

PlatformHostServices::PlatformHostServices() : pads_([this](const Json& reports) { emit("pads", reports); }) {
    routes_.add("pads_start", [this](const Json&) { return Json(pads_.start()); });
    routes_.add("pads_rumble", [this](const Json& args) {
        pads_.rumble(padRumbleArgs(args));
        return Json(nullptr);
    });
}

void PlatformHostServices::call(std::string_view command, const Json& args, Reply reply) {
    reply(routes_.answer(command, args));
}

void PlatformHostServices::update() {
    pads_.update();
}

}  // namespace kst
