#pragma once
// The desktop host's commands and events: SDL reads the pads, so `pads_start`
// answers true and pad reports arrive as `pads` events.
#include "core/host_services.h"
#include "host/gamepad_service.h"

namespace kst {

class PlatformHostServices : public HostServices {
  public:
    PlatformHostServices();
    void call(std::string_view command, const Json& args, Reply reply) override;
    void update() override;

  private:
    GamepadService pads_;
    HostRoutes routes_;
};

}  // namespace kst
