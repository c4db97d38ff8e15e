/*
 * Boot is a state machine that the loading screen's loop drives through advance(). Each call runs
 * one case of run() and moves stage_ to the next stage. The game files load on a std::async
 * worker, which reports progress through an atomic that status() reads only during LOAD_FILES;
 * every other stage shows a fixed fraction. Exceptions from any step, including the worker's
 * exception rethrown by get(), are caught in advance and turn the boot to FAILED, with the message
 * shown as the error status.
 */
#include "core/boot.h"

#include <chrono>
#include <exception>

namespace kst {

namespace {

// These fixed fractions follow the worker's 0 to 0.8 share of the bar.
constexpr double kImportedProgress = 0.8;
constexpr double kModsProgress = 0.82;
constexpr double kRendererProgress = 0.86;
constexpr double kArtworkProgress = 0.9;

}  // namespace

Boot::Boot(BootSteps& steps, BootOptions options) : steps_(steps), options_(options) {
    show(kBootLoadingData, 0);
}

Boot::~Boot() {
    // The worker uses the steps; it ends before they go.
    if (files_.valid()) files_.wait();
}

void Boot::show(const char* text, double progress) {
    // Also clears the error flag.
    status_ = {text, progress, false};
}

void Boot::fail(const std::string& message) {
    stage_ = Stage::FAILED;
    status_.text = message;
    status_.error = true;
}

BootStatus Boot::status() const {
    BootStatus s = status_;
    // The live worker value replaces the stored progress only while the files are loading.
    if (stage_ == Stage::LOAD_FILES) s.progress = fileProgress_.load();
    return s;
}

void Boot::advance() {
    if (ended()) return;
    try {
        run();
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

// Each step ends by showing what runs next, so the screen names the step that
// takes the time.
void Boot::run() {
    switch (stage_) {
        case Stage::PREPARE:
            steps_.prepare();
            show(kBootLoadingData, 0);
            // The worker touches this object only through steps_ and the atomic fileProgress_. The
            // destructor waits for it, so it never outlives the Boot.
            files_ = std::async(std::launch::async, [this] {
                return steps_.loadGameFiles([this](double p) { fileProgress_.store(p); });
            });
            stage_ = Stage::LOAD_FILES;
            return;
        case Stage::LOAD_FILES:
            // A zero timeout only polls, so advance never blocks a frame while the worker runs.
            if (files_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
            if (!files_.get()) {  // get() rethrows the worker's error
                steps_.openImport();
                // From here on, each call polls importDone() until the import finishes.
                stage_ = Stage::IMPORT;
                return;
            }
            show(kBootLoadingMods, kModsProgress);
            stage_ = Stage::MODS;
            return;
        case Stage::IMPORT:
            if (!steps_.importDone()) return;
            show(kBootLoadingData, kImportedProgress);
            stage_ = Stage::IMPORTED;
            return;
        case Stage::IMPORTED:
            // The mods text is shown one call before loadMods runs, so the screen can draw it
            // first.
            show(kBootLoadingMods, kModsProgress);
            stage_ = Stage::MODS;
            return;
        case Stage::MODS:
            steps_.loadMods();
            show(kBootStartingRenderer, kRendererProgress);
            stage_ = Stage::RENDERER;
            return;
        case Stage::RENDERER:
            // The viewer ends the boot, which skips audio, game and setup.
            if (options_.viewer) {
                steps_.startViewer();
                stage_ = Stage::VIEWER;
                return;
            }
            steps_.startRenderer();
            stage_ = Stage::AUDIO;
            return;
        case Stage::AUDIO:
            // With noaudio the engine is skipped, but the boot still goes on to GAME.
            if (!options_.noaudio) steps_.startAudio();
            stage_ = Stage::GAME;
            return;
        case Stage::GAME:
            steps_.startGame();
            // The classic look has no artwork to wait for.
            show(kBootLoadingArtwork, kArtworkProgress);
            stage_ = Stage::ARTWORK;
            return;
        case Stage::ARTWORK:
            show(kBootReady, 1);
            stage_ = Stage::READY;
            return;
        case Stage::READY:
            // Runs one call after READY is shown, so the ready screen can be drawn before any
            // setup panel opens.
            if (steps_.wantsSetup()) steps_.openSetup();
            stage_ = Stage::DONE;
            return;
        case Stage::DONE:
        case Stage::VIEWER:
        case Stage::FAILED:
            return;
    }
}

}  // namespace kst
