/*
 * Carries out screenshot requests. After a frame is drawn, a pending request reads the window's
 * pixels and hands them to the saver with a file name built from the local time. Each finished
 * save that poll reports is logged on failure and passed to onToast.
 */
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
    for (const ScreenshotResult& r : saver_.poll()) {
        if (!r.ok) logLine("engine", screenshotToast(r) + " (" + r.error + ")");
        if (onToast) onToast(screenshotToast(r));
    }
}

}  // namespace kst
