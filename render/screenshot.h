#pragma once
// Screenshots: the file name from the local time, the Downloads folder, a save that
// never leaves a half-written file, and a worker that encodes and saves off the game
// thread and hands results back through a queue the game thread polls.
#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "render/classic_reference.h"

namespace kst {

// Whether a key event asks for a screenshot: F12 when pressed, PrintScreen when
// released (the system often keeps its press to itself); auto-repeats never do.
// `code` is the physical key in the W3C naming.
bool isScreenshotKey(std::string_view code, bool pressed, bool repeat);

// "KESTROM 2024-03-05 14-07-09.png"
std::string screenshotFileName(const std::tm& local);
std::tm localTimeNow();

// The Downloads folder: what `xdg-user-dir DOWNLOAD` names (when it names a folder other
// than home itself), else home joined with "Downloads". `xdgAnswer` is the tool's output.
std::filesystem::path downloadsFolderFrom(const std::optional<std::string>& xdgAnswer,
                                          const std::string& home);
// Runs the tool directly (no shell) and applies the rule above.
std::filesystem::path downloadsFolder();
// The game's files go to a folder of their own inside Downloads.
inline constexpr const char* kSaveSubfolder = "KESTROM Remastered";
std::filesystem::path gameSaveFolder();

// Writes under a temporary name in the same folder, then renames over `name` (replacing
// a file of that name). Creates the folder when missing. Returns the full path; throws
// kst::Error with the system's text on failure.
std::filesystem::path saveFileAtomically(const std::filesystem::path& folder, const std::string& name,
                                         std::span<const uint8_t> bytes);

struct ScreenshotResult {
    bool ok = false;
    std::string name;   // the name asked for
    std::string where;  // full path of the written file
    std::string error;
};

// The toast for a finished screenshot.
std::string screenshotToast(const ScreenshotResult& r);

class ScreenshotSaver {
  public:
    using FolderFn = std::function<std::filesystem::path()>;
    explicit ScreenshotSaver(FolderFn folder = gameSaveFolder);
    // Finishes the screenshots already asked for, then stops the worker.
    ~ScreenshotSaver();
    ScreenshotSaver(const ScreenshotSaver&) = delete;
    ScreenshotSaver& operator=(const ScreenshotSaver&) = delete;

    // Queues encoding and saving of a picture under `name`; returns at once.
    void save(RgbaImage picture, std::string name);
    // Results that arrived since the last call, in the order they finished.
    std::vector<ScreenshotResult> poll();
    // Waits until every queued screenshot is done (for tests and shutdown).
    void waitIdle();

  private:
    struct Job {
        RgbaImage picture;
        std::string name;
    };
    void run();

    FolderFn folder_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<ScreenshotResult> results_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace kst
