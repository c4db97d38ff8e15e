/*
 * Answers platform commands through named routes for languages and pads, saves files through
 * FileSaver, and on each update delivers finished saves and polls pads, whose changes go out as
 * the "pads" event.
 */
#include "host/platform_host_services.h"

#include <utility>

#include "core/error.h"
#include "host/os_languages.h"

namespace kst {

PlatformHostServices::PlatformHostServices(FileSaver::DownloadsFn downloads)
    : pads_([this](const Json& reports) { emit("pads", reports); }), saver_(std::move(downloads)) {
    // Saving needs raw bytes, which come through saveFile; save_file sent as a JSON command always
    // fails with kSaveFileNeedsBytes.
    routes_.add("save_file", [](const Json&) -> Json { throw Error(kSaveFileNeedsBytes); });
    routes_.add("os_languages", [](const Json&) { return Json(osLanguages()); });
    routes_.add("pads_start", [this](const Json&) { return Json(pads_.start()); });
    routes_.add("pads_rumble", [this](const Json& args) {
        pads_.rumble(padRumbleArgs(args));
        return Json(nullptr);
    });
}

void PlatformHostServices::call(std::string_view command, const Json& args, Reply reply) {
    reply(routes_.answer(command, args));
}

void PlatformHostServices::saveFile(std::string name, std::vector<uint8_t> bytes, Reply reply) {
    saver_.save(std::move(name), std::move(bytes), std::move(reply));
}

void PlatformHostServices::update() {
    saver_.deliver();
    pads_.update();
}

}  // namespace kst
