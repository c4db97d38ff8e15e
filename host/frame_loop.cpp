/*
 * Starts the engine at the host's clock, runs one engine frame and one present per pass until
 * stopped, then stops it.
 */
#include "core/engine.h"
#include "host/host.h"

namespace kst {

int64_t runFrames(Host& host, Engine& engine, int64_t maxFrames) {
    engine.start(host.now());
    int64_t shown = 0;
    while (engine.running && host.pumpEvents()) {
        engine.frame(host.now());
        host.present();
        ++shown;
        if (maxFrames > 0 && shown >= maxFrames) break;
    }
    engine.stop();
    return shown;
}

}  // namespace kst
