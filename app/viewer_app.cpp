/*
 * Runs the asset viewer in the game window. A text context that reads from the game files lets the
 * classic fonts load for captions, and fresh key presses go to the viewer scene. Each pass of the
 * loop pumps events, ticks the scene at a fixed step and records its draw list. It then renders
 * the list with the classic renderer, gives the screenshot key its frame and presents.
 */
#include "app/viewer_app.h"

#include <algorithm>
#include <string>

#include "app/screenshot_key.h"
#include "core/engine.h"
#include "core/log.h"
#include "host/key_codes.h"
#include "render/draw_list.h"
#include "render/draw_list_target.h"
#include "render/gl/classic_renderer.h"
#include "text/game_text.h"
#include "text/text_context.h"
#include "ui/viewer_scene.h"

namespace kst {

int runViewer(SdlWindowHost& host, GameFiles& files) {
    // A fetch that finds no file or throws completes with nullopt, so a missing file means no text
    // rather than an exception.
    TextContext text([&files](const std::string& path, FetchDone done) {
        try {
            auto bytes = files.readData(path);
            done(bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end()))
                       : std::nullopt);
        } catch (const std::exception&) {
            done(std::nullopt);
        }
    });
    if (std::string why = loadClassicFonts(files, text); !why.empty()) {
        logLine("viewer", "no caption without the classic fonts: " + why);
    }
    ViewerScene viewer(files, &text);
    host.onKey = [&viewer](const SDL_KeyboardEvent& e) {
        // Only new presses count; key repeats and releases are ignored.
        if (e.type == SDL_KEYDOWN && !e.repeat) viewer.keyDown(keyCodeFromScancode(e.keysym.scancode));
    };

    ClassicRenderer renderer;
    ScreenshotKey shots(host);
    DrawList drawList;
    DrawListTarget target(drawList);
    RenderOptions options;
    double last = host.now();
    double owed = 0;
    while (host.pumpEvents()) {
        const double now = host.now();
        // After a stall the viewer skips ahead rather than racing to catch up.
        owed = std::min(owed + (now - last), kStaticTickMs * kMaxPasses);
        last = now;
        for (; owed >= kStaticTickMs; owed -= kStaticTickMs) viewer.tick();

        drawList.begin();
        viewer.render(target);
        // The renderer's atlas is rebuilt when the scene reports that the files changed.
        if (viewer.takeFilesChanged()) renderer.resetAtlas();
        const Vga& vga = viewer.vga();
        PaletteInput in{&vga.current(), &vga.undarkened(), vga.paletteVersion(), &vga.remaps(),
                        vga.remapVersion()};
        renderer.render(drawList, in, options, host.drawableWidth(), host.drawableHeight());
        shots.afterRender(renderer);
        host.present();
    }
    return 0;
}

}  // namespace kst
