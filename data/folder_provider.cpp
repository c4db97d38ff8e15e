/*
 * Serves files from a folder by relative path. resolve splits the path on '/', refuses unsafe
 * parts, and walks down one folder at a time, matching each part exactly or else without regard to
 * case. read and has resolve first and serve only regular files, so a folder or a missing path
 * yields none rather than an error. list walks at most four levels without following symlinked
 * folders. The whole-file helpers report failures as kst::Error with the caller's label.
 */
#include "data/folder_provider.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/error.h"
#include "data/file_name.h"

namespace kst {

namespace fs = std::filesystem;

namespace {

constexpr int kListDepth = 4;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Every separator yields a part: "a//b" gives "a", "", "b", and "/x" starts with an empty part,
// which safeComponent then refuses.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A backslash is refused so that one part cannot name a nested path.
bool safeComponent(std::string_view part) {
    return !part.empty() && part != "." && part != ".." && part.find('\\') == std::string_view::npos &&
           part.find('\0') == std::string_view::npos;
}

// The entry of dir named like part: the exact name first, else one that differs only in case.
std::optional<fs::path> findInFolder(const fs::path& dir, std::string_view part) {
    std::error_code ec;
    fs::path exact = dir / fs::path(std::string(part));
    // The exact name is tried first so the common case skips scanning the folder.
    if (fs::exists(exact, ec)) return exact;
    std::string wanted = upperName(part);
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    for (const auto& entry : it) {
        // When several entries differ only in case, the first one the iteration meets wins.
        if (upperName(entry.path().filename().string()) == wanted) return entry.path();
    }
    return std::nullopt;
}

void listInto(const fs::path& dir, const std::string& prefix, int depth, std::vector<std::string>& out) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return;
    for (const auto& entry : it) {
        std::string name = prefix + entry.path().filename().string();
        // Symlinked folders are not entered. Depth 0 is the root, so four levels are listed in
        // all.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            if (depth + 1 < kListDepth) listInto(entry.path(), name + "/", depth + 1, out);
        } else if (entry.is_regular_file(ec)) {
            out.push_back(name);
        }
    }
}

}  // namespace

std::vector<uint8_t> readWholeFile(const fs::path& file, const std::string& what) {
    // The closer runs on every exit, the throws included.
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) throw Error(what + ": " + std::strerror(errno));
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read ends the loop at end of file or on an error; ferror below tells the two
        // apart.
        if (got < sizeof chunk) break;
    }
    if (std::ferror(f.get())) throw Error(what + ": " + std::strerror(errno));
    return bytes;
}

void writeWholeFile(const fs::path& file, std::span<const uint8_t> bytes, const std::string& what) {
    fs::path temp = file;
    temp += ".part";
    {
        std::unique_ptr<std::FILE, FileCloser> f(std::fopen(temp.c_str(), "wb"));
        if (!f) throw Error(what + ": " + std::strerror(errno));
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
        // release hands the file to fclose so the closer does not close it twice. A failed close
        // can hold a write error that was only buffered before.
        const bool closed = std::fclose(f.release()) == 0;
        if (!written || !closed) {
            // errno is saved before remove can change it.
            const int cause = errno;
            std::error_code ec;
            fs::remove(temp, ec);
            throw Error(what + ": " + std::strerror(cause));
        }
    }
    std::error_code ec;
    // The rename replaces an existing file, so the target holds either its old bytes or all the
    // new ones.
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw Error(what + ": " + ec.message());
    }
}

std::optional<fs::path> FolderProvider::resolve(std::string_view path) const {
    fs::path at = root_;
    for (std::string_view part : splitPath(path)) {
        if (!safeComponent(part)) return std::nullopt;
        auto next = findInFolder(at, part);
        if (!next) return std::nullopt;
        at = *next;
    }
    return at;
}

std::optional<std::vector<uint8_t>> FolderProvider::read(std::string_view path) const {
    auto file = resolve(path);
    std::error_code ec;
    // A path that resolves to a folder reads as absent, like a missing one.
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    return readWholeFile(*file, std::string(path));
}

bool FolderProvider::has(std::string_view path) const {
    auto file = resolve(path);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

std::vector<std::string> FolderProvider::list() const {
    std::vector<std::string> out;
    listInto(root_, "", 0, out);
    return out;
}

}  // namespace kst
