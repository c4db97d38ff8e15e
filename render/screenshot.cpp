/*
 * Turns a key event into a screenshot request, names the file from the local time, and formats the
 * user's toast. ScreenshotSaver runs one worker thread that takes jobs from a mutex-guarded queue,
 * encodes and writes them, and pushes the results where poll() collects them. save() only queues
 * work. waitIdle() and the destructor wait for the queue to drain, and busy_ covers the job that
 * has been taken off the queue but is still being written.
 */
#include "render/screenshot.h"

#include <cstdio>
#include <utility>

#include "core/error.h"
#include "core/file_saver.h"
#include "formats/png.h"

namespace kst {

bool isScreenshotKey(std::string_view code, bool pressed, bool repeat) {
    if (repeat) return false;
    return (code == "F12" && pressed) || (code == "PrintScreen" && !pressed);
}

std::string screenshotFileName(const std::tm& t) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "KESTROM %04d-%02d-%02d %02d-%02d-%02d.png", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::tm localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    // The reentrant form fills our own tm, so the call does not share static storage with other
    // threads.
    localtime_r(&now, &t);
    return t;
}

std::string screenshotToast(const ScreenshotResult& r) {
    if (!r.ok) return "The screenshot could not be saved.";
    // A saved path equal to the bare name gives no useful location, so the path is left out of the
    // toast.
    if (r.where == r.name) return "Screenshot saved";
    return "Screenshot saved: " + r.where;
}

// worker_ is declared last, so the mutex, queues and flags already exist when run() starts on the
// new thread.
ScreenshotSaver::ScreenshotSaver(FolderFn folder) : folder_(std::move(folder)), worker_([this] { run(); }) {}

ScreenshotSaver::~ScreenshotSaver() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // run() returns only once stop_ is set and the queue is empty, so the join waits for every
    // queued picture to be written.
    worker_.join();
}

void ScreenshotSaver::save(RgbaImage picture, std::string name) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(picture), std::move(name)});
    }
    wake_.notify_one();
}

std::vector<ScreenshotResult> ScreenshotSaver::poll() {
    std::lock_guard lock(mutex_);
    // Swaps in an empty vector under the lock, so each result is handed out exactly once.
    return std::exchange(results_, {});
}

void ScreenshotSaver::waitIdle() {
    std::unique_lock lock(mutex_);
    // jobs_ being empty is not enough, because the worker pops a job before encoding it. busy_
    // stays true until that job's result is stored.
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void ScreenshotSaver::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            // Jobs are drained before the worker honours stop_.
            if (jobs_.empty()) return;  // stopping with nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        ScreenshotResult r;
        r.name = job.name;
        try {
            if (job.picture.px.size() != static_cast<size_t>(job.picture.w) * job.picture.h * 4)
                throw Error("PNG: the picture is incomplete");
            const auto png = encodePng(job.picture.px, job.picture.w, job.picture.h);
            // The folder is asked for on the worker for each picture, so a change of folder
            // applies to later pictures.
            r.where = saveFileAtomically(folder_(), job.name, png).string();
            r.ok = true;
        } catch (const std::exception& e) {
            r.error = e.what();
        }
        {
            std::lock_guard lock(mutex_);
            results_.push_back(std::move(r));
            busy_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace kst
