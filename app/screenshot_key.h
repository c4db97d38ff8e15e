#pragma once
// The screenshot key of the game window: F12 or PrintScreen takes the next drawn
// frame as it shows in the window and saves it as a PNG into the Downloads folder,
// encoded off the game thread.
#include <SDL.h>

#include "host/downloads_folder.h"
#include "host/sdl_window.h"
#include "render/gl/classic_renderer.h"
#include "render/screenshot.h"

namespace kst {

class ScreenshotKey {
  public:
    // Takes the window's key events first and passes on every other key to the
    // handler installed before it.
    explicit ScreenshotKey(SdlWindowHost& host, ScreenshotSaver::FolderFn folder = gameSaveFolder);
    ScreenshotKey(const ScreenshotKey&) = delete;
    ScreenshotKey& operator=(const ScreenshotKey&) = delete;

    // Call after the frame is drawn and before it is shown.
    void afterRender(const ClassicRenderer& renderer);

  private:
    SdlWindowHost& host_;
    ScreenshotSaver saver_;
    bool pending_ = false;
};

}  // namespace kst
