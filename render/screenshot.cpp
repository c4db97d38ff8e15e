#include "render/screenshot.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "core/error.h"
#include "formats/png.h"

extern char** environ;

namespace kst {

namespace fs = std::filesystem;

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
    localtime_r(&now, &t);
    return t;
}

namespace {

// "/home/ada/" and "/home/ada" name the same folder.
fs::path folderForm(const std::string& s) {
    fs::path p = fs::path(s).lexically_normal();
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

}  // namespace

fs::path downloadsFolderFrom(const std::optional<std::string>& xdgAnswer, const std::string& home) {
    if (xdgAnswer) {
        std::string a = *xdgAnswer;
        while (!a.empty() && (a.back() == '\n' || a.back() == '\r')) a.pop_back();
        // The tool answers home itself when no Downloads folder is configured.
        if (!a.empty() && a.front() == '/' && folderForm(a) != folderForm(home)) return fs::path(a);
    }
    return fs::path(home) / "Downloads";
}

namespace {

std::string homeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// The first line of `xdg-user-dir DOWNLOAD`, run without a shell; nothing when it fails.
std::optional<std::string> askXdgUserDir() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char tool[] = "xdg-user-dir";
    char which[] = "DOWNLOAD";
    char* argv[] = {tool, which, nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, tool, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    std::string out;
    char buf[512];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (out.size() < 4096) out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    if (auto nl = out.find('\n'); nl != std::string::npos) out.resize(nl);
    return out;
}

std::string systemText(int err) {
    return std::system_category().message(err);
}

}  // namespace

fs::path downloadsFolder() {
    return downloadsFolderFrom(askXdgUserDir(), homeFolder());
}

fs::path gameSaveFolder() {
    return downloadsFolder() / kSaveSubfolder;
}

fs::path saveFileAtomically(const fs::path& folder, const std::string& name, std::span<const uint8_t> bytes) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw Error("missing file name");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw Error(ec.message());
    static std::atomic<unsigned> counter{0};
    const fs::path target = folder / name;
    const fs::path temp =
        folder / ("." + name + ".part-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw Error(systemText(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            close(fd);
            unlink(temp.c_str());
            throw Error(systemText(err));
        }
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        throw Error(systemText(err));
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        throw Error(systemText(err));
    }
    return target;
}

std::string screenshotToast(const ScreenshotResult& r) {
    if (!r.ok) return "The screenshot could not be saved.";
    if (r.where == r.name) return "Screenshot saved";
    return "Screenshot saved: " + r.where;
}

ScreenshotSaver::ScreenshotSaver(FolderFn folder) : folder_(std::move(folder)), worker_([this] { run(); }) {}

ScreenshotSaver::~ScreenshotSaver() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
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
    return std::exchange(results_, {});
}

void ScreenshotSaver::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void ScreenshotSaver::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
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
