#pragma once
// Screenshots: the file name from the local time, and a worker that encodes and saves
// off the game thread and hands results back through a queue the game thread polls.
#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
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
    // Names the folder the pictures go to; asked on the worker for every picture.
    using FolderFn = std::function<std::filesystem::path()>;
    explicit ScreenshotSaver(FolderFn folder);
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
