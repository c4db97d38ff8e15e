/*
 * Finds the user's Downloads folder. askXdgUserDir runs xdg-user-dir through posix_spawnp and
 * keeps its first output line, homeFolder finds home, and downloadsFolderFrom picks the tool's
 * answer or home plus "Downloads".
 */
#include "host/downloads_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/file_saver.h"

extern char** environ;

namespace kst {

namespace fs = std::filesystem;

namespace {

// "/home/ada/" and "/home/ada" name the same folder.
fs::path folderForm(const std::string& s) {
    fs::path p = fs::path(s).lexically_normal();
    // The root path has no relative part and is kept as it is.
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

std::string homeFolder() {
    // HOME first, then the password database, then /tmp.
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// The first line of `xdg-user-dir DOWNLOAD`, run without a shell; nothing when it fails.
std::optional<std::string> askXdgUserDir() {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child except as its duplicated stdout.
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
    // Closing the parent's write end lets read see end of file once the child exits.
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
        // Output past about 4096 bytes is dropped but still read, so the child never blocks on a
        // full pipe.
        if (out.size() < 4096) out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A tool that failed or was killed counts as no answer.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    if (auto nl = out.find('\n'); nl != std::string::npos) out.resize(nl);
    return out;
}

}  // namespace

fs::path downloadsFolderFrom(const std::optional<std::string>& xdgAnswer, const std::string& home) {
    if (xdgAnswer) {
        // Only an absolute path counts: the answer "/home/u" with home "/home/u/" is home itself,
        // giving "/home/u/Downloads".
        std::string a = *xdgAnswer;
        while (!a.empty() && (a.back() == '\n' || a.back() == '\r')) a.pop_back();
        // The tool answers home itself when no Downloads folder is configured.
        if (!a.empty() && a.front() == '/' && folderForm(a) != folderForm(home)) return fs::path(a);
    }
    return fs::path(home) / "Downloads";
}

fs::path downloadsFolder() {
    return downloadsFolderFrom(askXdgUserDir(), homeFolder());
}

fs::path gameSaveFolder() {
    return downloadsFolder() / kSaveSubfolder;
}

}  // namespace kst
