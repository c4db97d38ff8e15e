#pragma once
// The boot: brings up settings and language, the game files (or the import
// screen when they cannot be found), mods, the renderer, audio and the first
// scene, one step per call so that the loading screen keeps drawing between
// them; the file loading itself runs on a worker. Any error stops the boot and
// becomes the loading screen's status text in its error style.
#include <atomic>
#include <functional>
#include <future>
#include <string>

namespace kst {

// What each step brings up. The game implements it over its subsystems; tests
// use fakes. A step that cannot finish throws, with the message to show.
class BootSteps {
  public:
    virtual ~BootSteps() = default;
    // 1: settings, the interface language, the version label.
    virtual void prepare() = 0;
    // 2: runs on the boot's worker; `progress` takes 0 to 0.8. False when neither
    // the shipped files nor a stored import could be read.
    virtual bool loadGameFiles(const std::function<void(double)>& progress) = 0;
    // 2: neither shipped nor imported files: the import screen takes over until
    // importDone() says the player's files are in the store.
    virtual void openImport() = 0;
    virtual bool importDone() = 0;
    // 3: the enabled mods (and the one under test).
    virtual void loadMods() = 0;
    // 4: the renderer; the asset viewer starts instead and ends the boot.
    virtual void startRenderer() = 0;
    virtual void startViewer() = 0;
    // 5: the audio engine and the announcer, with the volumes of the settings.
    virtual void startAudio() = 0;
    // 6: the scenes, the game state and the first scene the launch asks for.
    virtual void startGame() = 0;
    // 8: the first-run setup, when its gate lets it run.
    virtual bool wantsSetup() = 0;
    virtual void openSetup() = 0;
};

struct BootOptions {
    bool viewer = false;   // the asset viewer instead of the game
    bool noaudio = false;  // no audio engine
};

// What the loading screen shows; `text` is an interface text.
struct BootStatus {
    std::string text;
    double progress = 0;  // 0..1
    bool error = false;
};

// The loading screen's texts, in the order the boot shows them.
inline constexpr const char* kBootLoadingData = "LOADING GAME DATA";
inline constexpr const char* kBootLoadingMods = "LOADING THE MODS";
inline constexpr const char* kBootStartingRenderer = "STARTING THE RENDERER";
inline constexpr const char* kBootLoadingArtwork = "LOADING ARTWORK";
inline constexpr const char* kBootReady = "READY";

class Boot {
  public:
    enum class Stage {
        PREPARE,
        LOAD_FILES,  // the worker reads the game files
        IMPORT,      // the import screen is open
        IMPORTED,    // back at 80 % after the import
        MODS,
        RENDERER,
        AUDIO,
        GAME,
        ARTWORK,
        READY,
        DONE,    // the game runs (or the setup panel over it)
        VIEWER,  // the asset viewer runs
        FAILED,
    };

    Boot(BootSteps& steps, BootOptions options);
    ~Boot();
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    // Runs the next step, or looks whether the worker or the import screen has
    // finished. Does nothing once the boot has ended.
    void advance();

    Stage stage() const { return stage_; }
    bool ended() const { return stage_ == Stage::DONE || stage_ == Stage::VIEWER || stage_ == Stage::FAILED; }
    bool failed() const { return stage_ == Stage::FAILED; }
    // The import screen is shown in place of the loading screen.
    bool importing() const { return stage_ == Stage::IMPORT; }
    BootStatus status() const;

  private:
    void run();
    void fail(const std::string& message);
    void show(const char* text, double progress);

    BootSteps& steps_;
    BootOptions options_;
    Stage stage_ = Stage::PREPARE;
    BootStatus status_;
    std::atomic<double> fileProgress_{0};
    std::future<bool> files_;
};

}  // namespace kst
