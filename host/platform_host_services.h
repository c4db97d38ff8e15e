#pragma once
// The desktop host's commands and events: SDL reads the pads, so `pads_start`
// answers true and pad reports arrive as `pads` events; files are saved into the
// user's Downloads folder; the system's languages come from SDL and the locale.
#include "core/file_saver.h"
#include "core/host_services.h"
#include "host/downloads_folder.h"
#include "host/gamepad_service.h"

namespace kst {

class PlatformHostServices : public HostServices {
  public:
    // `downloads` names the Downloads folder the game's own folder goes in.
    explicit PlatformHostServices(FileSaver::DownloadsFn downloads = downloadsFolder);
    void call(std::string_view command, const Json& args, Reply reply) override;
    void saveFile(std::string name, std::vector<uint8_t> bytes, Reply reply) override;
    void update() override;

  private:
    GamepadService pads_;
    FileSaver saver_;
    HostRoutes routes_;
};

}  // namespace kst
