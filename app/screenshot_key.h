#pragma once
// The screenshot of the game window: asked for by the screenshot keys (the
// window input's shell keys), it takes the next drawn frame as it shows in the
// window and saves it as a PNG into the Downloads folder, encoded off the game thread.
#include <SDL.h>

#include <functional>
#include <string>

#include "host/downloads_folder.h"
#include "host/sdl_window.h"
#include "render/gl/classic_renderer.h"
#include "render/screenshot.h"

namespace kst {

class ScreenshotKey {
  public:
    explicit ScreenshotKey(SdlWindowHost& host, ScreenshotSaver::FolderFn folder = gameSaveFolder);
    ScreenshotKey(const ScreenshotKey&) = delete;
    ScreenshotKey& operator=(const ScreenshotKey&) = delete;

    // The next drawn frame is saved.
    void request() { pending_ = true; }

    // Tells how a save went ("Screenshot saved", ...), in English.
    std::function<void(const std::string&)> onToast;

    // Call after the frame is drawn and before it is shown.
    void afterRender(const ClassicRenderer& renderer);

  private:
    SdlWindowHost& host_;
    ScreenshotSaver saver_;
    bool pending_ = false;
};

}  // namespace kst
