/*
 * Saves player files without blocking the game thread. save queues a job under mutex_. The single
 * worker in run takes jobs one at a time and writes each through saveFileAtomically into the
 * kSaveSubfolder of the folder that downloads_ names, then queues the answer in done_. deliver, on
 * the game thread, takes done_ under the lock and runs the replies outside it, so a reply may call
 * save again. busy_ marks a job taken off the queue but not yet answered, so waitIdle also waits
 * for the write in progress.
 */
#include "core/file_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "core/error.h"
#include "core/save_file_name.h"

namespace kst {

namespace fs = std::filesystem;

namespace {

std::string systemText(int err) {
    return std::system_category().message(err);
}

}  // namespace

fs::path saveFileAtomically(const fs::path& folder, const std::string& name, std::span<const uint8_t> bytes) {
    // Refuses empty names, names with a slash, and "." or "..", so the target always lies directly
    // inside folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw Error("missing file name");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw Error(ec.message());
    // Shared by every call and thread; together with the process id it keeps temporary names
    // apart.
    static std::atomic<unsigned> counter{0};
    const fs::path target = folder / name;
    // Short and apart from the name, so a name near the system's length limit still fits.
    const fs::path temp =
        folder / (".kestrom-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part");
    // O_EXCL makes open fail rather than write into a file that already has the temporary name.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw Error(systemText(errno));
    size_t done = 0;
    // write may store fewer bytes than asked, so the loop resumes at done until all are out; an
    // empty span writes an empty file.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO supplies the error text.
            const int err = n < 0 ? errno : EIO;
            close(fd);
            // Each failure path removes the temporary file, so nothing partial stays behind and
            // target is untouched.
            unlink(temp.c_str());
            throw Error(systemText(err));
        }
        done += static_cast<size_t>(n);
    }
    // Flushing before the rename keeps a crash from leaving target renamed but only partly
    // written.
    if (fsync(fd) != 0) {
        const int err = errno;
        close(fd);
        unlink(temp.c_str());
        throw Error(systemText(err));
    }
    // close can report a deferred write error, so its result is checked as well.
    if (close(fd) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        throw Error(systemText(err));
    }
    // rename replaces target in one step; when it fails, the old file keeps its contents.
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        throw Error(systemText(err));
    }
    return target;
}

// worker_ is the last member declared, so all the others exist before the thread enters run.
FileSaver::FileSaver(DownloadsFn downloads) : downloads_(std::move(downloads)), worker_([this] { run(); }) {}

FileSaver::~FileSaver() {
    {
        std::lock_guard lock(mutex_);
        // Setting stop_ under the lock keeps the worker from missing the wake between testing its
        // predicate and waiting.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void FileSaver::save(std::string wanted, std::vector<uint8_t> bytes, HostServices::Reply reply) {
    std::lock_guard lock(mutex_);
    try {
        jobs_.push_back({saveFileName(wanted), std::move(bytes), std::move(reply)});
    } catch (const Error& e) {
        // A refused name is answered like any other: from `deliver`, never inside this call.
        done_.push_back({{nullptr, std::string(e.what())}, std::move(reply)});
        return;
    }
    wake_.notify_one();
}

void FileSaver::deliver() {
    std::vector<Done> ready;
    {
        std::lock_guard lock(mutex_);
        // Replies run after the lock is released, so the worker is not held up and a reply can
        // queue another save.
        ready = std::exchange(done_, {});
    }
    for (Done& d : ready) {
        if (d.reply) d.reply(d.answer);
    }
}

void FileSaver::waitIdle() {
    std::unique_lock lock(mutex_);
    // Checking only jobs_ is not enough: a job the worker has popped is no longer in jobs_ while
    // it is being written.
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void FileSaver::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            // The worker returns only when stop_ is set and the queue is empty, so queued saves
            // are still written on shutdown.
            if (jobs_.empty()) return;  // stopping with nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        HostAnswer answer;
        try {
            // downloads_ is called once for each job, on the worker.
            answer.result = saveFileAtomically(downloads_() / kSaveSubfolder, job.name, job.bytes).string();
        } catch (const std::exception& e) {
            answer = {nullptr, std::string(e.what())};
        }
        {
            std::lock_guard lock(mutex_);
            done_.push_back({std::move(answer), std::move(job.reply)});
            // busy_ is cleared in the same locked step that publishes the answer, so once waitIdle
            // returns, the answer is already in done_.
            busy_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace kst
