#include "app/screenshot_key.h"

#include <utility>

#include "core/log.h"

namespace kst {

ScreenshotKey::ScreenshotKey(SdlWindowHost& host, ScreenshotSaver::FolderFn folder)
    : host_(host), saver_(std::move(folder)) {}

void ScreenshotKey::afterRender(const ClassicRenderer& renderer) {
    if (pending_) {
        pending_ = false;
        saver_.save(renderer.readWindow(host_.drawableWidth(), host_.drawableHeight()),
                    screenshotFileName(localTimeNow()));
    }
    // The toasts are reported on the console until the game has an overlay for them.
    for (const ScreenshotResult& r : saver_.poll()) {
        logLine("engine", r.ok ? screenshotToast(r) : screenshotToast(r) + " (" + r.error + ")");
    }
}

}  // namespace kst
